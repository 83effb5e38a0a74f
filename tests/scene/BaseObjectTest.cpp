// Scene objects in memory: start values per class, ResetPosition, the transform setters
// and the random colours of new objects.
#include "scene/BaseObject.h"
#include "scene/ObjectTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <set>

namespace {

// Checks scene objects in memory, with no rendering. A parameterised suite builds one object per
// class, through NewObjectOfType or as a plain TBaseObject for TypeBase. It compares the object's
// start data with the expected home and rotation, then moves it and expects ResetPosition to bring
// it home. Other tests pin the type-name catalogue and its fallback, the Z setter's refusals,
// which setters set Changed, and the colour generator. That generator's sequence is fixed by
// SeedObjectColours, so each colour test seeds before it builds objects.
struct TStartCase {
    int TypeId;
    TCGVec4 Home;
    TCGVec4 Rotation;
};

// googletest prints a parameter through this overload in test output, so a failing case shows the
// class name rather than the raw struct bytes.
void PrintTo(const TStartCase& c, std::ostream* os) {
    *os << TypeName(c.TypeId);
}

class StartValuesTest : public testing::TestWithParam<TStartCase> {};

void ExpectVec(const TCGVec4& v, const TCGVec4& expected) {
    EXPECT_FLOAT_EQ(v.x, expected.x);
    EXPECT_FLOAT_EQ(v.y, expected.y);
    EXPECT_FLOAT_EQ(v.z, expected.z);
    EXPECT_FLOAT_EQ(v.w, expected.w);
}

TEST_P(StartValuesTest, StartsAtHomeAndResetReturnsThere) {
    const auto [typeId, home, rotation] = GetParam();
    // TypeBase bypasses the factory and builds a base object directly; every other id must come
    // back non-null from NewObjectOfType.
    std::shared_ptr<TBaseObject> object =
        typeId == TypeBase ? std::make_shared<TBaseObject>() : NewObjectOfType(typeId);
    ASSERT_TRUE(object);
    // d is a reference into the live object, so the check after ResetPosition sees the reset
    // values through it.
    const TObjectData& d = object->Data;
    EXPECT_EQ(d.ObjectType, typeId);
    ExpectVec(d.HomePosition, home);
    ExpectVec(d.Position, home);
    ExpectVec(d.Rotation, rotation);
    // Each class starts at size 16 on every axis, even where its home position differs.
    ExpectVec(d.Size, MakeVec4(16, 16, 16));
    EXPECT_EQ(d.VertTiling, 1);
    EXPECT_EQ(d.HorzTiling, 1);
    EXPECT_TRUE(d.Name.empty());
    EXPECT_FALSE(d.Textured || d.Clipped);
    EXPECT_TRUE(object->Changed);

    object->SetXPos(-40);
    object->SetYPos(50);
    object->SetZPos(60);
    // w is changed as well, so the check below proves that ResetPosition restores all four
    // components and not only x, y and z.
    object->Data.Position.w = 7;
    object->ResetPosition();
    ExpectVec(d.Position, home);
}

INSTANTIATE_TEST_SUITE_P(
    AllClasses, StartValuesTest,
    testing::Values(TStartCase{TypeBase, MakeVec4(0, 0, 0), MakeVec4(0, 0, 0)},
                    TStartCase{TypeCube, MakeVec4(0, 0, 0), MakeVec4(0, 0, 0)},
                    TStartCase{TypeSphere, MakeVec4(8, 8, 8), MakeVec4(0, 0, 0)},
                    TStartCase{TypeCone, MakeVec4(8, 8, 0), MakeVec4(0, 0, 0)},
                    TStartCase{TypeCylinder, MakeVec4(8, 8, 0), MakeVec4(0, 0, 0)},
                    TStartCase{TypeTorus, MakeVec4(8, 8, 0), MakeVec4(0, 0, 0)},
                    TStartCase{TypeDisc, MakeVec4(8, 8, 0), MakeVec4(0, 0, 0)},
                    TStartCase{TypeIcosahedron, MakeVec4(0, 0, 0), MakeVec4(0, 0, 0)},
                    TStartCase{TypeOctahedron, MakeVec4(0, 0, 0), MakeVec4(0, 0, 0)},
                    TStartCase{TypePyramid, MakeVec4(16, 16, 0), MakeVec4(0, 0, 0)},
                    TStartCase{TypeDodecahedron, MakeVec4(0, 0, 0), MakeVec4(0, 0, 0)},
                    TStartCase{TypePlane, MakeVec4(0, 0, 0), MakeVec4(0, 0, 0)},
                    TStartCase{TypeTeapot, MakeVec4(16, 16, 12), MakeVec4(90, 0, 0)}),
    [](const auto& info) {
        // Appending the id keeps every generated test name unique and alphanumeric, as googletest
        // requires.
        return TypeName(info.param.TypeId) + std::to_string(info.param.TypeId);
    });

TEST(TypeNames, CatalogueNamesAndUnknown) {
    const char* expected[] = {"Unknown",      "Cube",  "Sphere",      "Cone",       "Cylinder",
                              "Torus",        "Disc",  "Icosahedron", "Octahedron", "Pyramid",
                              "Dodecahedron", "Plane", "Teapot"};
    // Ids 0 to 12 cover the whole catalogue; id 0 itself answers "Unknown".
    for (int id = 0; id <= 12; ++id)
        EXPECT_EQ(TypeName(id), expected[id]) << id;
    // Ids past either end fall back to "Unknown", and the factory gives null for 0 and 13.
    EXPECT_EQ(TypeName(13), "Unknown");
    EXPECT_EQ(TypeName(-1), "Unknown");
    EXPECT_EQ(NewObjectOfType(0), nullptr);
    EXPECT_EQ(NewObjectOfType(13), nullptr);
}

TEST(TransformSetters, ZPosRefusesNegativesAndNaN) {
    TBaseObject object;
    object.SetZPos(5);
    // Each value here must leave Z at 5. The cases are a tiny negative, NaN and minus infinity;
    // zero is accepted below, so the bound is inclusive.
    for (float refused : {-1.0f, -0.001f, std::numeric_limits<float>::quiet_NaN(),
                          -std::numeric_limits<float>::infinity()}) {
        object.SetZPos(refused);
        EXPECT_FLOAT_EQ(object.ZPos(), 5) << refused;
    }
    object.SetZPos(0);
    EXPECT_FLOAT_EQ(object.ZPos(), 0);
    // Only Z refuses negatives; X and Y take -1 as given.
    object.SetXPos(-1);
    object.SetYPos(-1);
    EXPECT_FLOAT_EQ(object.XPos(), -1);
    EXPECT_FLOAT_EQ(object.YPos(), -1);
}

TEST(TransformSetters, OnlySizeChangesMarkTheObjectChanged) {
    TBaseObject object;
    // New objects start with Changed set, so it is cleared first; otherwise the check below could
    // not show that the setters leave it alone.
    object.Changed = false;
    object.SetXPos(3);
    object.SetZPos(3);
    object.SetXRot(45);
    object.SetYRot(45);
    object.SetZRot(45);
    EXPECT_FALSE(object.Changed);
    EXPECT_FLOAT_EQ(object.XRot(), 45);

    using TSetter = void (TBaseObject::*)(float);
    using TGetter = float (TBaseObject::*)() const;
    // Member-pointer pairs let one loop test the three size setters. Changed is cleared on each
    // pass, so each setter is proven to set it on its own.
    const std::pair<TSetter, TGetter> sizes[] = {{&TBaseObject::SetLength, &TBaseObject::Length},
                                                 {&TBaseObject::SetWidth, &TBaseObject::Width},
                                                 {&TBaseObject::SetHeight, &TBaseObject::Height}};
    for (const auto& [set, get] : sizes) {
        object.Changed = false;
        (object.*set)(20);
        EXPECT_FLOAT_EQ((object.*get)(), 20);
        EXPECT_TRUE(object.Changed);
    }
}

TEST(ObjectColours, ChannelsAreSteps_k_over_255_BelowOneWithAlphaZero) {
    SeedObjectColours(12345);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        TBaseObject object;
        const TCGRGBA c = object.Data.Colour;
        EXPECT_EQ(c.A, 0.0f);
        for (float channel : {c.R, c.G, c.B}) {
            // A channel must be a whole step k/255. For example, 0.5 gives k = 127.5 and fails the
            // 1e-3 check.
            const float k = channel * 255.0f;
            ASSERT_NEAR(k, std::round(k), 1e-3);
            ASSERT_GE(k, 0);
            ASSERT_LE(std::lround(k), 254) << "pure white is never drawn";
            seen.insert(int(std::lround(k)));
        }
    }
    // Over 1500 channel samples, more than 200 distinct steps out of 255 show that the values are
    // spread, not clustered.
    EXPECT_GT(seen.size(), 200u) << "colours spread over 0..254";
}

TEST(ObjectColours, SeedingRepeatsTheSequenceAndObjectsDiffer) {
    SeedObjectColours(7);
    const TCGRGBA first = TBaseObject().Data.Colour;
    const TCGRGBA second = TBaseObject().Data.Colour;
    // Reseeding with the same value must replay the first colour, while the second object drawn in
    // between must differ in at least one channel.
    SeedObjectColours(7);
    const TCGRGBA again = TBaseObject().Data.Colour;
    EXPECT_EQ(first.R, again.R);
    EXPECT_EQ(first.G, again.G);
    EXPECT_EQ(first.B, again.B);
    EXPECT_FALSE(first.R == second.R && first.G == second.G && first.B == second.B);
}

} // namespace
