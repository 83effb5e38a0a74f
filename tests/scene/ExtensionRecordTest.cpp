// The class extensions after the 880-byte record: field order, widths and the sphere's slots.
#include "RecordBytesBuilder.h"

#include "scene/Cone.h"
#include "scene/Cylinder.h"
#include "scene/Disc.h"
#include "scene/Plane.h"
#include "scene/Sphere.h"
#include "scene/Torus.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Checks the bytes each geometric class writes after the base record. It saves an object with
// SaveToStream and drops the first ObjectRecordSize bytes, and it loads a default base record
// followed by hand-built extension bytes through LoadFromStream. RecordBytesBuilder places values
// at explicit offsets in a buffer of fixed length, so each test states field order and width as
// offsets. A round trip then compares the written extension with the input. The sphere has fixed
// 4-byte slots read from their leading bytes, and a cone's extension is the cylinder's first 17
// bytes.
std::string ExtensionOf(const TBaseObject& object) {
    std::ostringstream out;
    object.SaveToStream(out);
    return out.str().substr(ObjectRecordSize);
}

// Loads an object from a plain record followed by the given extension bytes.
void LoadExtension(TBaseObject& object, const std::string& extension) {
    std::ostringstream record;
    // The record comes from a default TBaseObject, so only the appended extension differs between
    // tests, and the stream ends right after it.
    TBaseObject().SaveToStream(record);
    std::istringstream in(record.str() + extension);
    object.LoadFromStream(in);
}

// Each byte becomes two upper-case hex digits and a trailing space, matching the expected strings.
std::string Hex(const std::string& bytes) {
    std::string s;
    const char* digits = "0123456789ABCDEF";
    for (unsigned char c : bytes) {
        s += digits[c >> 4];
        s += digits[c & 15];
        s += ' ';
    }
    return s;
}

TEST(SphereExtension, StartValuesGiveTheDocumentedSlotBytes) {
    const std::string ext = ExtensionOf(TSphere());
    // 36 bytes: a float radius, two 32-bit counts at 4 and 8, then six 4-byte slots starting at
    // 12.
    ASSERT_EQ(ext.size(), 36u);
    EXPECT_FLOAT_EQ(F32At(ext, 0), 0.5f);
    EXPECT_EQ(U32At(ext, 4), 16u);
    EXPECT_EQ(U32At(ext, 8), 16u);
    EXPECT_EQ(Hex(ext.substr(12)), "5A A6 00 00 A6 00 00 68 00 00 68 01 "
                                   "68 01 00 00 00 00 00 00 00 00 00 00 ");
}

TEST(SphereExtension, EachFieldIsReadFromTheLeadingBytesOfItsSlot) {
    // Foreign files may hold anything in the rest of a slot; it must be ignored.
    RecordBytesBuilder ext(36, '\x55');
    ext.F32(0, 0.75f).I32(4, 24).I32(8, 12);
    // TopAngle and BottomAngle are single signed bytes; -30 is stored as its two's-complement
    // byte.
    ext.U8(12, uint8_t(int8_t(45)));
    ext.U8(16, uint8_t(int8_t(-30)));
    ext.U8(20, 0x0A).U8(21, 0x00);                                        // StartAngle 10
    // -300 is split low byte first: -300 & 0xFF is 0xD4 and the next byte is 0xFE.
    ext.U8(24, uint8_t(-300 & 0xFF)).U8(25, uint8_t((-300 >> 8) & 0xFF)); // StopAngle -300
    // The cap kinds are one byte each, at the starts of the slots at 28 and 32.
    ext.U8(28, 1);
    ext.U8(32, 2);

    TSphere s;
    LoadExtension(s, ext.Bytes);
    EXPECT_FLOAT_EQ(s.Radius, 0.75f);
    EXPECT_EQ(s.Slices, 24);
    EXPECT_EQ(s.Stacks, 12);
    EXPECT_EQ(s.TopAngle, 45);
    EXPECT_EQ(s.BottomAngle, -30);
    EXPECT_EQ(s.StartAngle, 10);
    EXPECT_EQ(s.StopAngle, -300);
    EXPECT_EQ(s.TopCapKind, 1);
    EXPECT_EQ(s.BottomCapKind, 2);

    // Written back, the slots are rebuilt from the packed fields.
    EXPECT_EQ(Hex(ExtensionOf(s).substr(12)), "2D E2 0A 00 E2 0A 00 D4 0A 00 D4 FE "
                                              "D4 FE 01 02 01 02 00 00 02 00 00 00 ");
}

TEST(ConeAndCylinderExtension, SectionsIsOneByteBetweenTheSharedFieldsAndTopRadius) {
    RecordBytesBuilder cyl(21);
    // The cylinder has 21 bytes. Radius, height, slices and stacks fill 0 to 15, sections is one
    // byte at 16, and the top radius starts unaligned at 17.
    cyl.F32(0, 0.4f).F32(4, 2.0f).I32(8, 20).I32(12, 6).U8(16, 5).F32(17, 0.3f);

    TCylinder c;
    LoadExtension(c, cyl.Bytes);
    EXPECT_FLOAT_EQ(c.BottomRadius, 0.4f);
    EXPECT_FLOAT_EQ(c.CylinderHeight, 2.0f);
    EXPECT_EQ(c.Slices, 20);
    EXPECT_EQ(c.Stacks, 6);
    EXPECT_EQ(c.Sections, 5);
    EXPECT_FLOAT_EQ(c.TopRadius, 0.3f);
    EXPECT_EQ(ExtensionOf(c), cyl.Bytes);

    // The cone uses the same layout cut at 17 bytes, so it has no top radius.
    const std::string coneBytes = cyl.Bytes.substr(0, 17);
    TCone cone;
    LoadExtension(cone, coneBytes);
    EXPECT_FLOAT_EQ(cone.BottomRadius, 0.4f);
    EXPECT_EQ(cone.Stacks, 6);
    EXPECT_EQ(cone.Sections, 5);
    EXPECT_EQ(ExtensionOf(cone), coneBytes);

    // A default cone writes radius 0.5, height 1, 16 slices, 16 stacks and 3 sections.
    EXPECT_EQ(ExtensionOf(TCone()),
              RecordBytesBuilder(17).F32(0, 0.5f).F32(4, 1).I32(8, 16).I32(12, 16).U8(16, 3).Bytes);
}

TEST(TorusDiscPlaneExtension, FieldsAreInFileOrder) {
    // The torus is two ints, Rings then Sides, followed by the minor radius and then the major
    // radius.
    const std::string torusBytes =
        RecordBytesBuilder(16).I32(0, 30).I32(4, 12).F32(8, 0.1f).F32(12, 0.6f).Bytes;
    TTorus t;
    LoadExtension(t, torusBytes);
    EXPECT_EQ(t.Rings, 30);
    EXPECT_EQ(t.Sides, 12);
    EXPECT_FLOAT_EQ(t.MinorRadius, 0.1f);
    EXPECT_FLOAT_EQ(t.MajorRadius, 0.6f);
    EXPECT_EQ(ExtensionOf(t), torusBytes);

    const std::string discBytes = RecordBytesBuilder(24)
                                      .F32(0, 0.45f)
                                      .F32(4, 0.1f)
                                      .I32(8, 40)
                                      .I32(12, 3)
                                      .F32(16, 15)
                                      .F32(20, 270)
                                      .Bytes;
    TDisk d;
    LoadExtension(d, discBytes);
    EXPECT_FLOAT_EQ(d.OuterRadius, 0.45f);
    EXPECT_FLOAT_EQ(d.InnerRadius, 0.1f);
    EXPECT_EQ(d.Slices, 40);
    EXPECT_EQ(d.Loops, 3);
    EXPECT_FLOAT_EQ(d.StartAngle, 15);
    EXPECT_FLOAT_EQ(d.SweepAngle, 270);
    EXPECT_EQ(ExtensionOf(d), discBytes);

    // The plane interleaves its texture fields by axis: repeat S, offset S, then repeat T, offset
    // T.
    const std::string planeBytes = RecordBytesBuilder(24)
                                       .F32(0, 2)
                                       .F32(4, 3)
                                       .I32(8, 4)
                                       .F32(12, 0.5f)
                                       .I32(16, 5)
                                       .F32(20, 0.25f)
                                       .Bytes;
    TPlane p;
    LoadExtension(p, planeBytes);
    EXPECT_FLOAT_EQ(p.PlaneWidth, 2);
    EXPECT_FLOAT_EQ(p.PlaneHeight, 3);
    EXPECT_EQ(p.TexRepeatS, 4);
    EXPECT_FLOAT_EQ(p.TexOffsetS, 0.5f);
    EXPECT_EQ(p.TexRepeatT, 5);
    EXPECT_FLOAT_EQ(p.TexOffsetT, 0.25f);
    EXPECT_EQ(ExtensionOf(p), planeBytes);
}

TEST(TorusDiscPlaneExtension, ExtensionCutShortKeepsTheFieldsItDoesNotHold) {
    TTorus t;
    // Ten bytes hold both ints and only half of MinorRadius. The test expects the partial float to
    // be ignored, so both radii keep their start values.
    LoadExtension(t, RecordBytesBuilder(16).I32(0, 30).I32(4, 12).Bytes.substr(0, 10));
    EXPECT_EQ(t.Rings, 30);
    EXPECT_EQ(t.Sides, 12);
    EXPECT_FLOAT_EQ(t.MinorRadius, 0.2f);
    EXPECT_FLOAT_EQ(t.MajorRadius, 0.5f);
}

} // namespace
