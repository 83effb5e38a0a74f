// Geometry of the twelve primitives in a real GL context: no errors, the matrix and front
// face they leave, what they emit, and foreign field values that must not break drawing.
#include "GlFeedback.h"

#include "scene/Cone.h"
#include "scene/Cube.h"
#include "scene/Cylinder.h"
#include "scene/Disc.h"
#include "scene/GeometryBounds.h"
#include "scene/GeometryFeedback.h"
#include "scene/MeshLimits.h"
#include "scene/ObjectTypes.h"
#include "scene/Plane.h"
#include "scene/Sphere.h"
#include "scene/Torus.h"

#include "support/GlTestContext.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Non-finite field values for the foreign-value cases below.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Unit space from -1 to 1 fills the 64 x 64 view, looking down -z; depth -10..10.
class GeometryTest : public testing::Test {
protected:
    // A white colour with lighting off makes a covered pixel's red channel 255, which DrawAllTest
    // compares against 200. The front face starts as CCW because the tests check that DrawGeometry
    // leaves it that way.
    void SetUp() override {
        glViewport(0, 0, Ctx.Width(), Ctx.Height());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glFrontFace(GL_CCW);
    }

    // Column-major, as OpenGL stores it, so elements 12 to 14 hold the translation.
    static std::array<float, 16> ModelView() {
        std::array<float, 16> m{};
        glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
        return m;
    }
    static GLint FrontFace() {
        GLint face = 0;
        glGetIntegerv(GL_FRONT_FACE, &face);
        return face;
    }
    // Unit-space point of a feedback vertex under the identity model-view.
    static std::array<float, 3> UnitPoint(const FeedbackVertex& v) {
        // Window x and y run from 0 to 64 across unit -1 to 1, hence x / 32 - 1. With glOrtho near
        // -10 and far 10 and depth range 0 to 1, a window depth z gives -10 x (2z - 1). For
        // example, depth 0.45 gives z = 1.
        return {v.X / 32 - 1, v.Y / 32 - 1, -10 * (2 * v.Z - 1)};
    }

    GlTestContext Ctx;
};

struct TDrawCase {
    int TypeId;
    // The model-view that DrawGeometry must leave behind, column-major.
    std::array<float, 16> Matrix;
    int ProbeX, ProbeY; // a pixel the shape covers
};

void PrintTo(const TDrawCase& c, std::ostream* os) {
    *os << TypeName(c.TypeId);
}

constexpr std::array<float, 16> Identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// CubeShift's -0.5 at elements 12 and 13 is a translation by (-0.5, -0.5, 0). HalfScale scales
// each axis by 0.5.
constexpr std::array<float, 16> CubeShift = {1, 0, 0, 0, 0,     1,     0, 0,
                                             0, 0, 1, 0, -0.5f, -0.5f, 0, 1};
constexpr std::array<float, 16> HalfScale = {0.5f, 0, 0,    0, 0, 0.5f, 0, 0,
                                             0,    0, 0.5f, 0, 0, 0,    0, 1};

class DrawAllTest : public GeometryTest, public testing::WithParamInterface<TDrawCase> {};

TEST_P(DrawAllTest, DrawsWithoutErrorLeavingDocumentedMatrixAndFrontFace) {
    const TDrawCase c = GetParam();
    auto object = NewObjectOfType(c.TypeId);
    ASSERT_TRUE(object);
    // Drawn outside feedback, so the shape is rasterised into Ctx and the probe pixel can be read
    // afterwards.
    object->DrawGeometry();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(FrontFace(), GL_CCW);
    const auto m = ModelView();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[size_t(i)], c.Matrix[size_t(i)], 1e-6) << "matrix element " << i;
    EXPECT_GT(Ctx.PixelAt(c.ProbeX, c.ProbeY).red(), 200) << "the shape was drawn";
}

// The torus probe is at pixel 48, which is unit x 0.5, on the tube; its centre at pixel 32 is the
// hole.
INSTANTIATE_TEST_SUITE_P(
    AllClasses, DrawAllTest,
    testing::Values(
        TDrawCase{TypeCube, CubeShift, 32, 32}, TDrawCase{TypeSphere, HalfScale, 32, 32},
        TDrawCase{TypeCone, Identity, 32, 32}, TDrawCase{TypeCylinder, Identity, 32, 32},
        TDrawCase{TypeTorus, Identity, 48, 32}, TDrawCase{TypeDisc, Identity, 32, 32},
        TDrawCase{TypeIcosahedron, Identity, 32, 32}, TDrawCase{TypeOctahedron, Identity, 32, 32},
        TDrawCase{TypePyramid, Identity, 32, 32}, TDrawCase{TypeDodecahedron, Identity, 32, 32},
        TDrawCase{TypePlane, Identity, 32, 32}, TDrawCase{TypeTeapot, Identity, 32, 32}),
    [](const auto& info) { return TypeName(info.param.TypeId); });

TEST_F(GeometryTest, CubeTopFaceTilesItsTextureByHorzAndVertTiling) {
    TCube cube;
    cube.Data.HorzTiling = 2;
    cube.Data.VertTiling = 3;
    // The default back-face culling with CCW front faces keeps only the faces that wind toward +z.
    glEnable(GL_CULL_FACE); // seen from +z only the top face faces the viewer
    const FeedbackResult f = CaptureFeedback([&] { cube.DrawGeometry(); });
    glDisable(GL_CULL_FACE);
    ASSERT_FALSE(f.Vertices.empty());
    for (const FeedbackVertex& v : f.Vertices) {
        const auto p = UnitPoint(v);
        EXPECT_NEAR(p[2], 1, 1e-3) << "top face at z = 1";
        // s reaches HorzTiling (2) on the +x edge and t reaches VertTiling (3) on the +y edge; the
        // opposite edges stay at 0.
        EXPECT_FLOAT_EQ(v.S, p[0] > 0 ? 2 : 0);
        EXPECT_FLOAT_EQ(v.T, p[1] > 0 ? 3 : 0);
    }
}

// Width and height each from its own field; the offsets move only the far texture edges.
TEST_F(GeometryTest, PlaneTakesEachSizeAndTextureEdgeFromItsOwnField) {
    TPlane plane;
    plane.PlaneWidth = 1.6f;
    plane.PlaneHeight = 0.6f;
    plane.TexRepeatS = 1;
    plane.TexOffsetS = 0.5f;
    plane.TexRepeatT = 3;
    plane.TexOffsetT = 0.25f;
    const FeedbackResult f = CaptureFeedback([&] { plane.DrawGeometry(); });
    // Feedback gives the quad as two three-vertex polygons, so six vertices.
    ASSERT_EQ(f.Vertices.size(), 6u) << "one quad, as two triangles";
    for (const FeedbackVertex& v : f.Vertices) {
        const auto p = UnitPoint(v);
        EXPECT_NEAR(std::abs(p[0]), 0.8f, 1e-4);
        EXPECT_NEAR(std::abs(p[1]), 0.3f, 1e-4);
        // A width of 1.6 puts x at ±0.8 and a height of 0.6 puts y at ±0.3. The far s edge is
        // repeat + offset = 1 + 0.5 = 1.5, and the far t edge is 3 + 0.25 = 3.25.
        EXPECT_FLOAT_EQ(v.S, p[0] > 0 ? 1.5f : 0);
        EXPECT_FLOAT_EQ(v.T, p[1] > 0 ? 3.25f : 0);
    }
}

TEST_F(GeometryTest, SphereVerticesLieOnTheRadiusFromPoleToPole) {
    TSphere sphere;
    const FeedbackResult f = CaptureFeedback([&] { sphere.DrawGeometry(); });
    ASSERT_FALSE(f.Vertices.empty());
    float minY = 1, maxY = -1;
    for (const FeedbackVertex& v : f.Vertices) {
        const auto p = UnitPoint(v);
        // The three-argument std::hypot is the distance from the origin, which must equal the
        // default radius 0.5.
        EXPECT_NEAR(std::hypot(p[0], p[1], p[2]), 0.5f, 2e-3);
        minY = std::min(minY, p[1]);
        maxY = std::max(maxY, p[1]);
    }
    EXPECT_NEAR(minY, -0.5f, 1e-3);
    EXPECT_NEAR(maxY, 0.5f, 1e-3);
}

// The body's s runs with the longitude from 0 at StartAngle to 1 at StopAngle; its t with
// the latitude from 0 at the top to Stacks / (Stacks - 1) at the bottom.
TEST_F(GeometryTest, SphereTextureCoordinatesRunOverTheirRange) {
    TSphere sphere;
    sphere.Slices = 12;
    sphere.Stacks = 8;
    sphere.StartAngle = 90;
    sphere.StopAngle = 270;
    const FeedbackResult f = CaptureFeedback([&] { sphere.DrawGeometry(); });
    ASSERT_FALSE(f.Vertices.empty());
    const double pi = M_PI, bottom = 8.0 / 7;
    double minS = 1, maxS = 0, minT = 1, maxT = 0;
    for (const FeedbackVertex& v : f.Vertices) {
        const auto p = UnitPoint(v);
        const double latitude = std::asin(std::clamp(p[1] / 0.5, -1.0, 1.0));
        // With 8 stacks latitude falls in steps of pi/8, and t is the step count over 7. The top
        // pole gives 0, the equator 4/7 and the bottom pole 8/7, which is bottom.
        const double t = (pi / 2 - latitude) / (pi / 8) / 7;
        EXPECT_NEAR(v.T, t, 2e-3) << p[0] << "," << p[1] << "," << p[2];
        if (std::hypot(p[0], p[2]) > 1e-3) { // the poles have no longitude
            // Longitude is measured from +z toward +x and wrapped into 0 to 2pi. The sweep from
            // 90° to 270° is pi, so pi/2 gives s = 0 and 3pi/2 gives s = 1.
            double longitude = std::atan2(p[0], p[2]);
            if (longitude < 0)
                longitude += 2 * pi;
            EXPECT_NEAR(v.S, (longitude - pi / 2) / pi, 2e-3) << p[0] << "," << p[2];
        }
        minS = std::min(minS, double(v.S));
        maxS = std::max(maxS, double(v.S));
        minT = std::min(minT, double(v.T));
        maxT = std::max(maxT, double(v.T));
    }
    EXPECT_FLOAT_EQ(minS, 0);
    EXPECT_FLOAT_EQ(maxS, 1);
    EXPECT_FLOAT_EQ(minT, 0);
    EXPECT_NEAR(maxT, bottom, 1e-6);
}

TEST_F(GeometryTest, TorusVerticesLieOnTheTube) {
    TTorus torus;
    const FeedbackResult f = CaptureFeedback([&] { torus.DrawGeometry(); });
    ASSERT_FALSE(f.Vertices.empty());
    for (const FeedbackVertex& v : f.Vertices) {
        const auto p = UnitPoint(v);
        // The distance from the z axis minus the major radius 0.5, combined with z, is the
        // distance from the tube's centre circle, and it must equal the minor radius 0.2.
        EXPECT_NEAR(std::hypot(std::hypot(p[0], p[1]) - 0.5f, p[2]), 0.2f, 2e-3);
    }
}

// The bottom disc has Stacks / CylinderHeight x BottomRadius loops, ties to even.
TEST_F(GeometryTest, ConeBottomDiscLoopCountRoundsHalfToEven) {
    struct TLoops {
        int Stacks;
        float Height, Radius;
        int Loops;
    };
    // 16 x 0.5 gives 8. 17 x 0.5 = 8.5 and 15 x 0.5 = 7.5 both round to 8, 19 x 0.5 = 9.5 rounds
    // to 10, and 16 / 2 x 0.5 gives 4.
    for (const TLoops c : {TLoops{16, 1, 0.5f, 8}, TLoops{17, 1, 0.5f, 8}, TLoops{15, 1, 0.5f, 8},
                           TLoops{19, 1, 0.5f, 10}, TLoops{16, 2, 0.5f, 4}}) {
        SCOPED_TRACE(c.Stacks);
        TCone cone;
        cone.Sections = TCone::BottomSection;
        cone.Stacks = c.Stacks;
        cone.CylinderHeight = c.Height;
        cone.BottomRadius = c.Radius;
        const FeedbackResult drawn = CaptureFeedback([&] { cone.DrawGeometry(); });
        // A GLU reference disc with GLU_INSIDE orientation, the cone's Slices and the expected
        // loop count. Only vertex and polygon counts are compared, so its placement does not
        // matter.
        const FeedbackResult expected = CaptureFeedback([&] {
            GLUquadric* q = gluNewQuadric();
            gluQuadricOrientation(q, GLU_INSIDE);
            gluDisk(q, 0, c.Radius, cone.Slices, c.Loops);
            gluDeleteQuadric(q);
        });
        EXPECT_EQ(drawn.Vertices.size(), expected.Vertices.size());
        EXPECT_EQ(drawn.Polygons, expected.Polygons);
    }
}

struct TDegenerateCase {
    const char* Name;
    int TypeId;
    std::function<void(TBaseObject&)> Spoil;
    // True where feedback must be empty, and where any hull points given must be none.
    bool DrawsNothing;
};

void PrintTo(const TDegenerateCase& c, std::ostream* os) {
    *os << c.Name;
}

template <class T> std::function<void(TBaseObject&)> Spoil(std::function<void(T&)> f) {
    // The static_cast assumes that the case's TypeId makes an object of class T.
    return [f](TBaseObject& o) { f(static_cast<T&>(o)); };
}

class DegenerateTest : public GeometryTest, public testing::WithParamInterface<TDegenerateCase> {};

TEST_P(DegenerateTest, ForeignFieldValuesDrawWithoutErrorOrNaNMatrixAndHullPointsAgree) {
    const TDegenerateCase& c = GetParam();
    auto object = NewObjectOfType(c.TypeId);
    c.Spoil(*object);
    const FeedbackResult f = CaptureFeedback([&] { object->DrawGeometry(); });
    // Reset because the feedback draw may leave its own transform, as the cube and sphere do, and
    // the second draw's matrix is checked on its own.
    glLoadIdentity();
    object->DrawGeometry();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(FrontFace(), GL_CCW);
    for (float e : ModelView())
        EXPECT_TRUE(std::isfinite(e));
    if (c.DrawsNothing) {
        EXPECT_EQ(f.Vertices.size(), 0u);
    }
    for (const FeedbackVertex& v : f.Vertices)
        EXPECT_TRUE(std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.S));
    // Its hull points, where it gives them: none for a shape that draws nothing, and finite.
    TShapePoints hull;
    // A false return means the class gives no points for these numbers, so only the points it does
    // give are checked.
    if (object->HullPoints(hull)) {
        EXPECT_EQ(hull.empty(), c.DrawsNothing);
        for (const TShapePoint& p : hull)
            EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
    }
}

// DrawsNothing is false where some geometry is still expected: a cone or cylinder of height 0, a
// cylinder with a NaN top radius, and a one-stack sphere with a top cap at angle 0.
INSTANTIATE_TEST_SUITE_P(
    ForeignValues, DegenerateTest,
    testing::Values(
        TDegenerateCase{"SphereNoSlices", TypeSphere, Spoil<TSphere>([](auto& s) { s.Slices = 0; }),
                        true},
        TDegenerateCase{"SphereNegativeSlices", TypeSphere,
                        Spoil<TSphere>([](auto& s) { s.Slices = -4; }), true},
        TDegenerateCase{"SphereNoStacks", TypeSphere, Spoil<TSphere>([](auto& s) { s.Stacks = 0; }),
                        true},
        TDegenerateCase{"SphereOneStack", TypeSphere, Spoil<TSphere>([](auto& s) { s.Stacks = 1; }),
                        true},
        TDegenerateCase{"SphereOneStackWithCap", TypeSphere, Spoil<TSphere>([](auto& s) {
                            s.Stacks = 1;
                            s.TopAngle = 0;
                            s.TopCapKind = 1;
                        }),
                        false},
        TDegenerateCase{"SphereNaNRadius", TypeSphere,
                        Spoil<TSphere>([](auto& s) { s.Radius = NaN; }), true},
        TDegenerateCase{"SphereInfiniteRadius", TypeSphere,
                        Spoil<TSphere>([](auto& s) { s.Radius = Inf; }), true},
        TDegenerateCase{"ConeNoSlices", TypeCone, Spoil<TCone>([](auto& c) { c.Slices = 0; }),
                        true},
        TDegenerateCase{"ConeNoHeight", TypeCone,
                        Spoil<TCone>([](auto& c) { c.CylinderHeight = 0; }), false},
        TDegenerateCase{"ConeNegativeStacks", TypeCone,
                        Spoil<TCone>([](auto& c) { c.Stacks = -2; }), true},
        TDegenerateCase{"ConeNaNRadius", TypeCone,
                        Spoil<TCone>([](auto& c) { c.BottomRadius = NaN; }), true},
        TDegenerateCase{"CylinderNoHeight", TypeCylinder,
                        Spoil<TCylinder>([](auto& c) { c.CylinderHeight = 0; }), false},
        TDegenerateCase{"CylinderInfiniteHeight", TypeCylinder,
                        Spoil<TCylinder>([](auto& c) { c.CylinderHeight = Inf; }), true},
        TDegenerateCase{"CylinderNaNTopRadius", TypeCylinder,
                        Spoil<TCylinder>([](auto& c) { c.TopRadius = NaN; }), false},
        TDegenerateCase{"TorusNoRings", TypeTorus, Spoil<TTorus>([](auto& t) { t.Rings = 0; }),
                        true},
        TDegenerateCase{"TorusNegativeSides", TypeTorus,
                        Spoil<TTorus>([](auto& t) { t.Sides = -1; }), true},
        TDegenerateCase{"TorusNaNRadius", TypeTorus,
                        Spoil<TTorus>([](auto& t) { t.MinorRadius = NaN; }), true},
        TDegenerateCase{"DiscNoLoops", TypeDisc, Spoil<TDisk>([](auto& d) { d.Loops = 0; }), true},
        TDegenerateCase{"DiscNoSlices", TypeDisc, Spoil<TDisk>([](auto& d) { d.Slices = 0; }),
                        true},
        TDegenerateCase{"DiscNaNSweep", TypeDisc, Spoil<TDisk>([](auto& d) { d.SweepAngle = NaN; }),
                        true},
        TDegenerateCase{"PlaneNaNWidth", TypePlane,
                        Spoil<TPlane>([](auto& p) { p.PlaneWidth = NaN; }), true},
        TDegenerateCase{"PlaneInfiniteOffset", TypePlane,
                        Spoil<TPlane>([](auto& p) { p.TexOffsetS = Inf; }), true}),
    [](const auto& info) { return std::string(info.param.Name); });

// Counts above the limit, which only a foreign file can hold, draw as the limit does: the
// shape stays, at a cost a frame can bear. Counts within it draw as they are. The view is a
// small window onto the surface, so that the finest meshes fit the feedback buffer. (GLU
// draws at most 239 slices by itself, so the quadrics' slice counts are not among these.)
struct TDenseCase {
    const char* Name;
    int TypeId;
    std::function<void(TBaseObject&, int32_t)> SetCount;
    // The centre of the 0.04-wide window set up in Drawn.
    float ProbeX, ProbeY; // where the window looks at the shape
    float TiltX = 0;      // degrees about X, for a side that would be seen edge-on
};

void PrintTo(const TDenseCase& c, std::ostream* os) {
    *os << c.Name;
}

template <class T>
std::function<void(TBaseObject&, int32_t)> Counts(std::function<void(T&, int32_t)> f) {
    // The same cast as Spoil's, so the case's TypeId must make an object of class T.
    return [f](TBaseObject& o, int32_t n) { f(static_cast<T&>(o), n); };
}

class DenseTest : public GeometryTest, public testing::WithParamInterface<TDenseCase> {
protected:
    // Narrows the view to 0.04 x 0.04 around the probe so that only nearby vertices survive
    // clipping. This keeps even the limit's mesh within 1 << 22 floats, about 381,000 vertices at
    // 11 floats each.
    std::vector<FeedbackVertex> Drawn(int32_t count) {
        const TDenseCase& c = GetParam();
        auto object = NewObjectOfType(c.TypeId);
        c.SetCount(*object, count);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(c.ProbeX - 0.02, c.ProbeX + 0.02, c.ProbeY - 0.02, c.ProbeY + 0.02, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(c.TiltX, 1, 0, 0);
        const FeedbackResult f = CaptureFeedback([&] { object->DrawGeometry(); }, 1 << 22);
        // Reset so that the next call starts untilted and without any matrix the shape left
        // behind.
        glLoadIdentity();
        EXPECT_FALSE(f.Overflow) << count;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << count;
        return f.Vertices;
    }
};

TEST_P(DenseTest, CountsAboveTheLimitDrawAsTheLimitAndCountsWithinItAsTheyAre) {
    // Whole vertex lists are compared: limit + 1 and 2000000000 must give exactly the limit's
    // vertices, while limit - 1 must give different ones.
    const std::vector<FeedbackVertex> atLimit = Drawn(MaxMeshDivisions);
    ASSERT_FALSE(atLimit.empty());
    EXPECT_TRUE(Drawn(MaxMeshDivisions - 1) != atLimit) << "the limit itself is drawn as it is";
    EXPECT_TRUE(Drawn(MaxMeshDivisions + 1) == atLimit);
    EXPECT_TRUE(Drawn(2000000000) == atLimit);
}

INSTANTIATE_TEST_SUITE_P(
    AboveTheLimit, DenseTest,
    testing::Values(
        TDenseCase{"SphereSlices", TypeSphere,
                   Counts<TSphere>([](auto& s, int32_t n) { s.Slices = n; }), 0.1f, 0.2f},
        TDenseCase{"SphereStacks", TypeSphere,
                   Counts<TSphere>([](auto& s, int32_t n) { s.Stacks = n; }), 0.1f, 0.2f},
        TDenseCase{"TorusRings", TypeTorus, Counts<TTorus>([](auto& t, int32_t n) { t.Rings = n; }),
                   0.5f, 0.1f},
        TDenseCase{"TorusSides", TypeTorus, Counts<TTorus>([](auto& t, int32_t n) { t.Sides = n; }),
                   0.5f, 0.1f},
        TDenseCase{"DiscLoops", TypeDisc, Counts<TDisk>([](auto& d, int32_t n) { d.Loops = n; }),
                   0.3f, 0.1f},
        TDenseCase{"CylinderStacks", TypeCylinder, Counts<TCylinder>([](auto& c, int32_t n) {
                       // Only the side is drawn, so only its stacks set the vertex count in the
                       // window.
                       c.Sections = TCylinder::SideSection;
                       c.Stacks = n;
                   }),
                   0.1f, 0.2f, -60},
        // The bottom disc's rings are Stacks / CylinderHeight x BottomRadius: 2n x 0.5 = n.
        TDenseCase{"ConeDiscRings", TypeCone, Counts<TCone>([](auto& c, int32_t n) {
                       c.Sections = TCone::BottomSection;
                       // Doubling gives n rings at height 1 and radius 0.5. It is skipped where 2n
                       // would overflow int32: 2000000000 stays as it is, and 2000000000 x 0.5 is
                       // still far above the limit.
                       c.Stacks = n <= INT32_MAX / 2 ? 2 * n : n;
                   }),
                   0.3f, 0.1f}),
    [](const auto& info) { return std::string(info.param.Name); });

// A flat cone (height 0) has infinitely many rings by the formula: its bottom disc is drawn
// at the limit, so the flat shape can still be seen and picked.
TEST_F(GeometryTest, FlatConeKeepsItsBottomDiscAtTheRingLimit) {
    TCone cone;
    cone.CylinderHeight = 0;
    cone.Sections = TCone::BottomSection;
    // A disc at the ring limit emits many polygons, so both captures get 1 << 22 floats; only the
    // reference is checked for overflow.
    const FeedbackResult drawn = CaptureFeedback([&] { cone.DrawGeometry(); }, 1 << 22);
    const FeedbackResult expected = CaptureFeedback(
        [&] {
            GLUquadric* q = gluNewQuadric();
            gluQuadricOrientation(q, GLU_INSIDE);
            gluDisk(q, 0, cone.BottomRadius, cone.Slices, MaxMeshDivisions);
            gluDeleteQuadric(q);
        },
        1 << 22);
    ASSERT_FALSE(expected.Overflow);
    EXPECT_GT(drawn.Polygons, 0);
    EXPECT_EQ(drawn.Polygons, expected.Polygons);
    EXPECT_EQ(drawn.Vertices.size(), expected.Vertices.size());
}

// The vertices in feedback values of a 2D run, scaled back to object units; nothing when a
// vertex lies on or beyond the clip volume's edge, where the geometry was cut.
std::optional<std::vector<std::array<float, 2>>>
FedBackVertices(const std::vector<GLfloat>& values) {
    std::vector<std::array<float, 2>> vertices;
    size_t at = 0;
    while (at < values.size()) {
        // The default of one vertex covers point, bitmap and pixel tokens.
        const GLenum token = GLenum(values[at++]);
        size_t n = 1;
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            n = 2;
        else if (token == GL_POLYGON_TOKEN && at < values.size())
            n = size_t(values[at++]);
        else if (token == GL_PASS_THROUGH_TOKEN) {
            ++at;
            continue;
        }
        // GL_2D gives two values per vertex; the loop stops once fewer than two remain.
        for (size_t k = 0; k < n && at + 1 < values.size(); ++k, at += 2) {
            const std::array<float, 2> v = {values[at] * FeedbackReach,
                                            values[at + 1] * FeedbackReach};
            // The strict test also rejects a vertex lying exactly at ±FeedbackReach, since
            // clipping may have moved it there.
            if (!(std::fabs(v[0]) < FeedbackReach && std::fabs(v[1]) < FeedbackReach))
                return std::nullopt;
            vertices.push_back(v);
        }
    }
    return vertices;
}

// Every vertex DrawGeometry reaches the rasteriser with, through feedback: x and y from one
// run, z from a second one that feeds back the same vertices in the same order.
std::optional<TShapePoints> DrawnVertices(TBaseObject& object) {
    TGeometryFeedback feedback;
    std::vector<GLfloat> xy, zy;
    // The two runs are given different axis pairs, 0 and 1 then 2 and 1; if either fails there is
    // no result.
    if (!feedback.Run(object, 0, 1, GL_2D, xy) || !feedback.Run(object, 2, 1, GL_2D, zy))
        return std::nullopt;
    const auto front = FedBackVertices(xy), side = FedBackVertices(zy);
    // Vertices are paired by index, so the counts must match; any clipped vertex voids the whole
    // measurement.
    if (!front || !side || front->size() != side->size())
        return std::nullopt;
    TShapePoints vertices;
    for (size_t i = 0; i < front->size(); ++i)
        vertices.push_back({(*front)[i][0], (*front)[i][1], (*side)[i][0]});
    return vertices;
}

struct TShapeCase {
    std::string Name;
    std::function<std::shared_ptr<TBaseObject>()> Make;
    bool Whole; // a whole shape at the class's own fineness, which its box fits closely
};

// Every class as made, and shapes whose numbers a user or a foreign file may change.
std::vector<TShapeCase> ShapeCases() {
    // Returns a factory so that each test builds a fresh object.
    const auto ofType = [](int type) { return [type] { return NewObjectOfType(type); }; };
    std::vector<TShapeCase> cases;
    // Every id from TypeCube through TypeTeapot is taken as made, at its class's own fineness, and
    // marked whole.
    for (int type = TypeCube; type <= TypeTeapot; ++type)
        cases.push_back({TypeName(type), ofType(type), true});
    // These spheres share BottomAngle -40 and Slices 7 and give both caps the same kind. They are
    // partial, so their boxes are checked only for containment.
    const auto sphere = [](float radius, int8_t top, int16_t start, int16_t stop, uint8_t caps) {
        return [=] {
            auto s = std::make_unique<TSphere>();
            s->Radius = radius;
            s->TopAngle = top;
            s->StartAngle = start;
            s->StopAngle = stop;
            s->TopCapKind = caps;
            s->BottomCapKind = caps;
            s->BottomAngle = -40;
            s->Slices = 7;
            return s;
        };
    };
    cases.push_back({"partial sphere", sphere(-1.5f, 30, 45, 200, 0), false});
    cases.push_back({"sphere with fans", sphere(1, 60, 10, 300, 1), false});
    cases.push_back({"sphere with flat caps", sphere(2, 75, -30, 100, 2), false});
    cases.push_back({"cylinder wider at the top",
                     [] {
                         auto c = std::make_unique<TCylinder>();
                         c->TopRadius = 2;
                         c->CylinderHeight = 1.5f;
                         c->Slices = 7;
                         return c;
                     },
                     false});
    cases.push_back({"cylinder's discs alone",
                     [] {
                         auto c = std::make_unique<TCylinder>();
                         c->Sections = TCylinder::TopSection | TCylinder::BottomSection;
                         c->TopRadius = 1.2f;
                         c->Slices = 5;
                         return c;
                     },
                     false});
    cases.push_back({"tall cone",
                     [] {
                         auto c = std::make_unique<TCone>();
                         c->BottomRadius = 0.8f;
                         c->CylinderHeight = 3;
                         c->Slices = 9;
                         return c;
                     },
                     false});
    cases.push_back({"ring disc",
                     [] {
                         auto d = std::make_unique<TDisk>();
                         d->InnerRadius = 0.4f;
                         d->OuterRadius = 1.2f;
                         return d;
                     },
                     true});
    cases.push_back({"partial ring disc swept backwards",
                     [] {
                         auto d = std::make_unique<TDisk>();
                         d->InnerRadius = 0.4f;
                         d->OuterRadius = 1.2f;
                         d->StartAngle = 30;
                         d->SweepAngle = -250;
                         d->Slices = 11;
                         return d;
                     },
                     false});
    cases.push_back({"fat torus",
                     [] {
                         auto t = std::make_unique<TTorus>();
                         t->MinorRadius = 0.9f;
                         t->MajorRadius = 0.3f;
                         t->Sides = 7;
                         return t;
                     },
                     true});
    cases.push_back({"plane of negative width",
                     [] {
                         auto p = std::make_unique<TPlane>();
                         p->PlaneWidth = -3;
                         p->PlaneHeight = 0.5f;
                         return p;
                     },
                     true});
    return cases;
}

// The box worked out from a shape's numbers holds every vertex the shape emits (measured
// through feedback), and for whole shapes it is that box: no side is more than 2 % of the
// shape's size farther out (a torus's 25 rings miss its far side by 0.8 %).
TEST_F(GeometryTest, TheShapeBoxHoldsAllTheGeometryAndFitsWholeShapes) {
    for (const TShapeCase& c : ShapeCases()) {
        const std::shared_ptr<TBaseObject> object = c.Make();
        const TGeometryBounds shape = object->ShapeBounds();
        const std::optional<TShapePoints> drawn = DrawnVertices(*object);
        ASSERT_TRUE(drawn) << c.Name;
        const TGeometryBounds measured = PointsBounds(*drawn);
        ASSERT_TRUE(shape.Known && measured.Known) << c.Name;
        for (int axis = 0; axis < 3; ++axis) {
            const float size = measured.Max[axis] - measured.Min[axis];
            // Whole shapes allow 2 % of the measured size, at least 2e-5, plus 1e-4; a side of
            // size 1 gets 0.0201. Other shapes get infinite slack, so only containment counts for
            // them.
            const float slack = 1e-4f + (c.Whole ? 0.02f * std::max(size, 1e-3f) : INFINITY);
            // The 1e-4 tolerance absorbs rounding in the feedback values.
            EXPECT_LE(shape.Min[axis], measured.Min[axis] + 1e-4f) << c.Name << " axis " << axis;
            EXPECT_GE(shape.Max[axis], measured.Max[axis] - 1e-4f) << c.Name << " axis " << axis;
            EXPECT_LE(measured.Min[axis] - shape.Min[axis], slack) << c.Name << " axis " << axis;
            EXPECT_LE(shape.Max[axis] - measured.Max[axis], slack) << c.Name << " axis " << axis;
        }
    }
    TSphere foreign;
    foreign.Radius = NaN;
    // A NaN radius gives a box marked unknown rather than NaN bounds.
    EXPECT_FALSE(foreign.ShapeBounds().Known);
}

// How far the points reach along the direction.
float Reach(const TShapePoints& points, const std::array<float, 3>& d) {
    // The largest dot product with d, or -INFINITY when there are no points. d is not normalised,
    // but both sides of each comparison use the same d.
    float reach = -INFINITY;
    for (const TShapePoint& p : points)
        reach = std::max(reach, d[0] * p[0] + d[1] * p[1] + d[2] * p[2]);
    return reach;
}

// Along the axes, the diagonals and a few skew directions, the hull points reach exactly as
// far as the vertices drawn (measured through feedback), for whole and partial shapes alike.
// Numbers GLU refuses give no points to rely on, and a shape that draws nothing gives none.
TEST_F(GeometryTest, HullPointsReachAsFarAsTheDrawnVerticesEveryWay) {
    // Two skew directions plus the 26 nonzero combinations of -1, 0 and 1: the axes and the face
    // and body diagonals.
    std::vector<std::array<float, 3>> directions = {{0.3f, -0.7f, 0.65f}, {-0.9f, 0.2f, 0.4f}};
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z)
                if (x || y || z)
                    directions.push_back({float(x), float(y), float(z)});
    for (const TShapeCase& c : ShapeCases()) {
        const std::shared_ptr<TBaseObject> object = c.Make();
        TShapePoints hull;
        ASSERT_TRUE(object->HullPoints(hull)) << c.Name;
        const std::optional<TShapePoints> drawn = DrawnVertices(*object);
        ASSERT_TRUE(drawn && !drawn->empty()) << c.Name;
        for (const auto& d : directions)
            EXPECT_NEAR(Reach(hull, d), Reach(*drawn, d), 1e-5f * (1 + std::fabs(Reach(*drawn, d))))
                << c.Name << " along " << d[0] << ", " << d[1] << ", " << d[2];
    }
    TCylinder inverted;
    inverted.BottomRadius = -1;
    TDisk crossed;
    crossed.InnerRadius = 2;
    TShapePoints points;
    // For these numbers HullPoints returns false, so the caller has no points to rely on.
    EXPECT_FALSE(inverted.HullPoints(points));
    EXPECT_FALSE(crossed.HullPoints(points));
    TSphere foreign;
    foreign.Radius = NaN;
    // A NaN-radius sphere draws nothing, so it answers true with an empty list rather than false.
    EXPECT_TRUE(foreign.HullPoints(points));
    EXPECT_TRUE(points.empty());
}

} // namespace
