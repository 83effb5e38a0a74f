// Which way the primitives face: every face winds counter-clockwise seen from outside and
// every normal points out of the body; the end discs of cylinders and cones sit at their
// ends facing away from the body; the sphere's caps close its cut on their own side.
//
// The normals sent with the vertices are read back through the lighting: three directional
// lights, red along +x, green along +y and blue along +z, on a white, purely diffuse
// material with no ambient light, make each colour channel the positive part of one normal
// component; a second pass with the lights reversed gives the negative parts.
#include "GlFeedback.h"

#include "scene/Cone.h"
#include "scene/Cylinder.h"
#include "scene/CylinderBase.h"
#include "scene/ObjectTypes.h"
#include "scene/Sphere.h"

#include "support/GlTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TVec = std::array<float, 3>;

TVec operator-(const TVec& a, const TVec& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
float Dot(const TVec& a, const TVec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
float Length(const TVec& a) {
    return std::sqrt(Dot(a, a));
}
std::string Text(const TVec& a) {
    std::ostringstream s;
    s << "(" << a[0] << ", " << a[1] << ", " << a[2] << ")";
    return s.str();
}

// One drawn polygon in the object's frame: its corners in winding order and the normal
// sent with each.
struct TLitFace {
    std::vector<TVec> P, N;

    // The side the corners wind counter-clockwise about (Newell's method), not normalised.
    TVec Winding() const {
        TVec g{0, 0, 0};
        for (size_t i = 0; i < P.size(); ++i) {
            const TVec& a = P[i];
            const TVec& b = P[(i + 1) % P.size()];
            g[0] += (a[1] - b[1]) * (a[2] + b[2]);
            g[1] += (a[2] - b[2]) * (a[0] + b[0]);
            g[2] += (a[0] - b[0]) * (a[1] + b[1]);
        }
        return g;
    }
};

constexpr float Half = 3; // the view shows -3..3 in x and y, -10..10 in depth

class OrientationTest : public testing::Test {
protected:
    OrientationTest() {
        glViewport(0, 0, Ctx.Width(), Ctx.Height());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-Half, Half, -Half, Half, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glFrontFace(GL_CCW);
    }

    // Draws the object tilted, so that no face is seen edge-on (feedback leaves those out),
    // and returns its faces turned back into the object's own frame.
    std::vector<TLitFace> DrawLit(TBaseObject& object) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glEnable(GL_LIGHTING);
        glEnable(GL_NORMALIZE);
        const GLfloat none[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
        const FeedbackResult positive = Pass(object, 1);
        const FeedbackResult negative = Pass(object, -1);
        glPopAttrib();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_FALSE(positive.Overflow);
        EXPECT_EQ(positive.Faces.size(), negative.Faces.size());

        std::vector<TLitFace> faces;
        for (size_t f = 0; f < positive.Faces.size() && f < negative.Faces.size(); ++f) {
            TLitFace face;
            for (size_t v = 0; v < positive.Faces[f].size(); ++v) {
                const FeedbackVertex& a = positive.Faces[f][v];
                const FeedbackVertex& b = negative.Faces[f][v];
                const TVec eye = {a.X / float(Ctx.Width()) * 2 * Half - Half,
                                  a.Y / float(Ctx.Height()) * 2 * Half - Half, -10 * (2 * a.Z - 1)};
                face.P.push_back(Untilt(eye));
                face.N.push_back(Untilt({a.R - b.R, a.G - b.G, a.B - b.B}));
            }
            faces.push_back(face);
        }
        return faces;
    }

private:
    FeedbackResult Pass(TBaseObject& object, float sign) {
        for (int k = 0; k < 3; ++k) {
            const GLenum light = GL_LIGHT0 + GLenum(k);
            GLfloat direction[4] = {0, 0, 0, 0}, colour[4] = {0, 0, 0, 1};
            direction[k] = sign;
            colour[k] = 1;
            glEnable(light);
            glLightfv(light, GL_POSITION, direction); // under the identity: an eye direction
            glLightfv(light, GL_DIFFUSE, colour);
            const GLfloat none[4] = {0, 0, 0, 1};
            glLightfv(light, GL_AMBIENT, none);
            glLightfv(light, GL_SPECULAR, none);
        }
        glPushMatrix();
        glMultMatrixf(Tilt.data());
        const FeedbackResult result =
            CaptureFeedback([&] { object.DrawGeometry(); }, size_t(1) << 22);
        glPopMatrix();
        return result;
    }

    // The tilt is a rotation, so its transpose turns eye vectors back.
    TVec Untilt(const TVec& e) const {
        // Column-major: column c is (Tilt[4c], Tilt[4c + 1], Tilt[4c + 2]).
        return {Tilt[0] * e[0] + Tilt[1] * e[1] + Tilt[2] * e[2],
                Tilt[4] * e[0] + Tilt[5] * e[1] + Tilt[6] * e[2],
                Tilt[8] * e[0] + Tilt[9] * e[1] + Tilt[10] * e[2]};
    }

    static std::array<float, 16> MakeTilt() {
        // About an axis off every coordinate plane, by an angle that leaves no face of the
        // primitives parallel to the view.
        const float angle = 0.6f, x = 0.8f, y = 0.5f, z = 0.33f;
        const float n = std::sqrt(x * x + y * y + z * z);
        const float u = x / n, v = y / n, w = z / n;
        const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
        return {t * u * u + c,
                t * u * v + s * w,
                t * u * w - s * v,
                0,
                t * u * v - s * w,
                t * v * v + c,
                t * v * w + s * u,
                0,
                t * u * w + s * v,
                t * v * w - s * u,
                t * w * w + c,
                0,
                0,
                0,
                0,
                1};
    }

    GlTestContext Ctx;
    const std::array<float, 16> Tilt = MakeTilt();
};

// Counts the corners whose normal disagrees with the winding of its face or points into
// the body, given a point inside the body near each corner; describes the first of each.
struct TOrientationCheck {
    int Faces = 0, AgainstWinding = 0, Inward = 0, Missing = 0;
    std::string FirstAgainstWinding, FirstInward;

    TOrientationCheck(const std::vector<TLitFace>& faces,
                      const std::function<TVec(const TVec&)>& inside) {
        for (const TLitFace& face : faces) {
            const TVec g = face.Winding();
            if (face.P.size() < 3 || Length(g) < 1e-7f)
                continue; // a sliver that winds no way
            ++Faces;
            for (size_t i = 0; i < face.P.size(); ++i) {
                const TVec& p = face.P[i];
                const TVec& n = face.N[i];
                if (Length(n) < 0.5f) {
                    ++Missing;
                    continue;
                }
                if (Dot(g, n) <= 0 && AgainstWinding++ == 0)
                    FirstAgainstWinding =
                        "at " + Text(p) + " normal " + Text(n) + " but winding about " + Text(g);
                if (Dot(n, p - inside(p)) <= 0 && Inward++ == 0)
                    FirstInward = "at " + Text(p) + " normal " + Text(n);
            }
        }
    }
};

struct TOrientationCase {
    const char* Name;
    int TypeId;
    std::function<void(TBaseObject&)> Shape; // shape fields other than the defaults
    std::function<TVec(const TVec&)> Inside; // a point inside the body near a surface point
};

void PrintTo(const TOrientationCase& c, std::ostream* os) {
    *os << c.Name;
}

std::function<TVec(const TVec&)> Centre(float x, float y, float z) {
    return [=](const TVec&) { return TVec{x, y, z}; };
}
// Below a flat shape lying in z = 0 and facing +z.
TVec Below(const TVec& p) {
    return {p[0], p[1], p[2] - 1};
}
// The torus: the point of its centre circle (radius 0.5 in z = 0) nearest to p.
TVec OnCentreCircle(const TVec& p) {
    const float r = std::hypot(p[0], p[1]);
    return {0.5f * p[0] / r, 0.5f * p[1] / r, 0};
}

template <class T> std::function<void(TBaseObject&)> Fields(std::function<void(T&)> f) {
    return [f](TBaseObject& o) { f(static_cast<T&>(o)); };
}
const auto Defaults = [](TBaseObject&) {};

class FacesOutward : public OrientationTest,
                     public testing::WithParamInterface<TOrientationCase> {};

TEST_P(FacesOutward, EveryFaceWindsCounterClockwiseSeenFromOutsideAndNormalsPointOut) {
    const TOrientationCase& c = GetParam();
    auto object = NewObjectOfType(c.TypeId);
    c.Shape(*object);
    const TOrientationCheck check(DrawLit(*object), c.Inside);
    EXPECT_GT(check.Faces, 0);
    EXPECT_EQ(check.Missing, 0) << "corners drawn without a normal";
    EXPECT_EQ(check.AgainstWinding, 0) << check.FirstAgainstWinding;
    EXPECT_EQ(check.Inward, 0) << check.FirstInward;
}

// The sphere's caps close a body cut at 30 degrees north or 45 south; the solid lies on the
// other side of the sphere's centre, so a point a quarter of the radius beyond it is inside
// near every surface point, also on a cap fanned to the centre. GLUT's teapot is not here:
// GLUT winds it clockwise seen from outside, and it has no inside point that sees every
// surface point.
INSTANTIATE_TEST_SUITE_P(
    AllClasses, FacesOutward,
    testing::Values(TOrientationCase{"Cube", TypeCube, Defaults, Centre(0, 0, 0.5f)},
                    TOrientationCase{"Sphere", TypeSphere, Defaults, Centre(0, 0, 0)},
                    TOrientationCase{"SphereTopFan", TypeSphere, Fields<TSphere>([](auto& s) {
                                         s.TopAngle = 30;
                                         s.TopCapKind = 1;
                                     }),
                                     Centre(0, -0.125f, 0)},
                    TOrientationCase{"SphereTopDisc", TypeSphere, Fields<TSphere>([](auto& s) {
                                         s.TopAngle = 30;
                                         s.TopCapKind = 2;
                                     }),
                                     Centre(0, -0.125f, 0)},
                    TOrientationCase{"SphereBottomFan", TypeSphere, Fields<TSphere>([](auto& s) {
                                         s.BottomAngle = -45;
                                         s.BottomCapKind = 1;
                                     }),
                                     Centre(0, 0.125f, 0)},
                    TOrientationCase{"SphereBottomDisc", TypeSphere, Fields<TSphere>([](auto& s) {
                                         s.BottomAngle = -45;
                                         s.BottomCapKind = 2;
                                     }),
                                     Centre(0, 0.125f, 0)},
                    TOrientationCase{"Cone", TypeCone, Defaults, Centre(0, 0, 0.25f)},
                    TOrientationCase{"Cylinder", TypeCylinder, Defaults, Centre(0, 0, 0.5f)},
                    TOrientationCase{"Torus", TypeTorus, Defaults, OnCentreCircle},
                    TOrientationCase{"Disc", TypeDisc, Defaults, Below},
                    TOrientationCase{"Icosahedron", TypeIcosahedron, Defaults, Centre(0, 0, 0)},
                    TOrientationCase{"Octahedron", TypeOctahedron, Defaults, Centre(0, 0, 0)},
                    TOrientationCase{"Pyramid", TypePyramid, Defaults, Centre(0, 0, 0)},
                    TOrientationCase{"Dodecahedron", TypeDodecahedron, Defaults, Centre(0, 0, 0)},
                    TOrientationCase{"Plane", TypePlane, Defaults, Below}),
    [](const auto& info) { return std::string(info.param.Name); });

// A cylinder 2 high, 0.7 wide at the bottom and 0.3 at the top, and a cone of the same
// height and base, each drawn with one end disc alone.
TEST_F(OrientationTest, EndDiscsSitAtTheirEndsFacingAwayFromTheBody) {
    struct TEndCase {
        const char* Name;
        int TypeId;
        uint8_t Sections;
        float Z, Radius, Facing;
    };
    for (const TEndCase c :
         {TEndCase{"cylinder top", TypeCylinder, TCylinder::TopSection, 2, 0.3f, 1},
          TEndCase{"cylinder bottom", TypeCylinder, TCylinder::BottomSection, 0, 0.7f, -1},
          TEndCase{"cone bottom", TypeCone, TCone::BottomSection, 0, 0.7f, -1}}) {
        SCOPED_TRACE(c.Name);
        auto object = NewObjectOfType(c.TypeId);
        auto& body = static_cast<TCylinderBase&>(*object);
        body.CylinderHeight = 2;
        body.BottomRadius = 0.7f;
        if (auto* cylinder = dynamic_cast<TCylinder*>(object.get())) {
            cylinder->TopRadius = 0.3f;
            cylinder->Sections = c.Sections;
        } else {
            static_cast<TCone&>(*object).Sections = c.Sections;
        }
        const std::vector<TLitFace> faces = DrawLit(*object);
        ASSERT_FALSE(faces.empty());
        float widest = 0;
        int away = 0, corners = 0;
        for (const TLitFace& face : faces) {
            const bool windsAway = face.Winding()[2] * c.Facing > 0;
            for (size_t i = 0; i < face.P.size(); ++i) {
                const TVec& p = face.P[i];
                ++corners;
                EXPECT_NEAR(p[2], c.Z, 1e-4) << Text(p);
                widest = std::max(widest, std::hypot(p[0], p[1]));
                if (windsAway && face.N[i][2] * c.Facing > 0.999f)
                    ++away;
            }
        }
        EXPECT_NEAR(widest, c.Radius, 1e-4);
        EXPECT_EQ(away, corners) << "normals along the axis, away from the body, and the faces "
                                    "wound counter-clockwise seen from that side";
    }
}

// A cap closes the cut at its own angle, on its own side: the body lies wholly on the far
// side of the cut, the rim of every cap face lies in the cut, and the cap's centre is the
// middle of the cut (a flat cap) or the sphere's centre (a fan).
TEST_F(OrientationTest, SphereCapsCloseTheCutOnTheirOwnSide) {
    struct TCapCase {
        bool Top;
        int8_t Angle;
        uint8_t Kind;
    };
    const float r = 0.5f;
    for (const TCapCase c : {TCapCase{true, 30, 2}, TCapCase{true, 30, 1}, TCapCase{false, -45, 2},
                             TCapCase{false, -45, 1}}) {
        SCOPED_TRACE(std::string(c.Top ? "top" : "bottom") + " cap of kind " +
                     std::to_string(c.Kind));
        TSphere sphere;
        (c.Top ? sphere.TopAngle : sphere.BottomAngle) = c.Angle;
        (c.Top ? sphere.TopCapKind : sphere.BottomCapKind) = c.Kind;
        const float cutY = r * std::sin(float(c.Angle) * float(M_PI) / 180);
        const TVec centre = {0, c.Kind == 2 ? cutY : 0, 0};
        int capFaces = 0;
        for (const TLitFace& face : DrawLit(sphere)) {
            bool cap = false;
            for (const TVec& p : face.P) {
                EXPECT_TRUE(c.Top ? p[1] <= cutY + 1e-4f : p[1] >= cutY - 1e-4f) << Text(p);
                cap |= Length(p) < r - 1e-3f;
            }
            if (!cap)
                continue;
            ++capFaces;
            for (const TVec& p : face.P) {
                if (Length(p) < r - 1e-3f)
                    EXPECT_LT(Length(p - centre), 1e-4f) << "centre at " << Text(p);
                else
                    EXPECT_NEAR(p[1], cutY, 1e-4f) << "rim at " << Text(p);
            }
        }
        EXPECT_EQ(capFaces, sphere.Slices);
    }
}

} // namespace
