// The camera loaded into the projection: viewport, orthographic box and the viewpoint
// of each view, read back from the context.
#include "render/ApplyView.h"
#include "editing/ViewCommands.h"
#include "support/GlTestContext.h"

#include <array>
#include <cmath>
#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {
using TMatrix = std::array<double, 16>; // column-major, as OpenGL stores it
using TVec3 = std::array<double, 3>;

// Column-major product: element (row r, column c) sits at c * 4 + r and sums a's row r times b's
// column c. So Multiply(a, b) applies b first, as glMultMatrix does when b is multiplied onto a.
TMatrix Multiply(const TMatrix& a, const TMatrix& b) {
    TMatrix m{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                m[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
    return m;
}

// The matrix glOrtho builds, in column-major order: 2 / (r - l), 2 / (t - b) and -2 / (f - n) on
// the diagonal and the offsets in elements 12 to 14. For a box of -100 to 100, element 0 is 0.01.
TMatrix Ortho(double l, double r, double b, double t, double n, double f) {
    return {2 / (r - l),
            0,
            0,
            0,
            0,
            2 / (t - b),
            0,
            0,
            0,
            0,
            -2 / (f - n),
            0,
            -(r + l) / (r - l),
            -(t + b) / (t - b),
            -(f + n) / (f - n),
            1};
}

TVec3 Normalised(TVec3 v) {
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / len, v[1] / len, v[2] / len};
}

TVec3 Cross(const TVec3& a, const TVec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const TVec3& a, const TVec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The gluLookAt matrix: f points from eye to centre, s = f x up and u = s x f, laid out as rows s,
// u and -f, with the eye moved to the origin. If f is parallel to up, the cross product is zero
// and Normalised divides by zero, which is why the Top case offsets its centre by 0.01 in Y.
TMatrix LookAt(const TVec3& eye, const TVec3& centre, const TVec3& up) {
    const TVec3 f = Normalised({centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]});
    const TVec3 s = Normalised(Cross(f, up));
    const TVec3 u = Cross(s, f);
    return {s[0], u[0], -f[0], 0, s[1],         u[1],         -f[1],       0,
            s[2], u[2], -f[2], 0, -Dot(s, eye), -Dot(u, eye), Dot(f, eye), 1};
}

// Where a scene point lands in normalised device coordinates.
TVec3 Project(const TMatrix& m, const TVec3& p) {
    // Clip coordinates, then divided by w; for the orthographic matrices here w stays 1.
    double out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

// One view's expected camera: Eye and Centre go to LookAt, and ScreenRight and ScreenUp are
// checked after projection.
struct TViewCase {
    const char* Name;
    int View;
    TVec3 Eye, Centre;
    TVec3 ScreenRight, ScreenUp; // scene directions that run right and up on the screen
};

// Lets gtest print a failing parameter by its Name.
void PrintTo(const TViewCase& c, std::ostream* os) {
    *os << c.Name;
}

const float A = 99.6f, B = 93.9f;

class ApplyViewCamera : public testing::TestWithParam<TViewCase> {
protected:
    GlTestContext Gl{64, 64};

    // Starts the projection from identity so the matrix read back is only what ApplyView loaded
    // for this size, then switches back to modelview mode.
    TMatrix Loaded(const TEditorState& s, int width, int height) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        ApplyView(s, width, height);
        GLdouble m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        glMatrixMode(GL_MODELVIEW);
        TMatrix out;
        std::copy(m, m + 16, out.begin());
        return out;
    }
};

TEST_P(ApplyViewCamera, LoadsTheBoxAndTheTabledViewpoint) {
    const TViewCase& c = GetParam();
    TEditorState s;
    SetView(s, c.View);
    // The zoom-outs add up: the second pass runs three on the state left by the first, and the
    // expected box takes its half-size from ViewRight either way.
    for (int zoomOuts : {0, 3}) {
        for (int i = 0; i < zoomOuts; ++i)
            ZoomOut(s);
        const TMatrix got = Loaded(s, 200, 120);
        const double half = s.ViewRight;
        // The box is square, with half-size ViewRight both ways although the viewport is 200 by
        // 120, and depth runs from -1000 to 1000.
        const TMatrix want = Multiply(Ortho(-half, half, -half, half, -1000, 1000),
                                      LookAt(c.Eye, c.Centre, {0, 0, 1}));
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(got[i], want[i], 1e-5) << "element " << i << ", half-size " << half;

        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], 200);
        EXPECT_EQ(viewport[3], 120);

        // The centre of the view lies in the middle; the tabled directions run right and up.
        const TVec3 mid = Project(got, c.Centre);
        EXPECT_NEAR(mid[0], 0, 1e-5);
        EXPECT_NEAR(mid[1], 0, 1e-5);
        // One unit along each tabled direction from the centre must land right of, or above, the
        // middle without moving along the other axis.
        const TVec3 right =
            Project(got, {c.Centre[0] + c.ScreenRight[0], c.Centre[1] + c.ScreenRight[1],
                          c.Centre[2] + c.ScreenRight[2]});
        const TVec3 up = Project(got, {c.Centre[0] + c.ScreenUp[0], c.Centre[1] + c.ScreenUp[1],
                                       c.Centre[2] + c.ScreenUp[2]});
        EXPECT_GT(right[0], 1e-4);
        EXPECT_NEAR(right[1], 0, 1e-4);
        EXPECT_GT(up[1], 1e-4);
        EXPECT_NEAR(up[0], 0, 1e-4);
    }
}

// The lambda names each instance by its case, so results read as Top, Front, Side or Duvu.
INSTANTIATE_TEST_SUITE_P(
    Views, ApplyViewCamera,
    testing::Values(TViewCase{"Top", ViewTop, {A, B, 120}, {A, B + 0.01f, 0}, {1, 0, 0}, {0, 1, 0}},
                    TViewCase{"Front", ViewFront, {120, A, B}, {0, A, B}, {0, 1, 0}, {0, 0, 1}},
                    TViewCase{
                        "Side", ViewSide, {97.5f, A, B}, {97.5f, 0, B}, {-1, 0, 0}, {0, 0, 1}},
                    TViewCase{"Duvu", ViewDuvu, {120, 120, 100}, {0, 0, 0}, {-1, 1, 0}, {0, 0, 1}}),
    [](const testing::TestParamInfo<TViewCase>& info) { return info.param.Name; });

TEST(ApplyView, TheBoxStaysSquareWhateverTheViewportShape) {
    GlTestContext gl(64, 64);
    TEditorState s;
    SetView(s, ViewTop);
    for (auto [w, h] : {std::pair{300, 100}, std::pair{100, 300}}) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        ApplyView(s, w, h);
        GLdouble m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        // Elements 0 and 5 are both 2 / 200, a half-size of 100 from a default state, for a wide
        // and a tall viewport alike.
        EXPECT_NEAR(m[0], 2.0 / 200, 1e-9) << w << " x " << h;
        EXPECT_NEAR(m[5], 2.0 / 200, 1e-6) << w << " x " << h;
    }
    glMatrixMode(GL_MODELVIEW);
}
} // namespace
