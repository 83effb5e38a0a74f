// The 880-byte object record: byte positions, round trips, foreign values, short reads,
// and the texture reload of textured records.
#include "RecordBytesBuilder.h"

#include "cg/CgTexture.h"
#include "cg/TextureRoots.h"
#include "scene/BaseObject.h"
#include "scene/ObjectTypes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <filesystem>
#include <sstream>

namespace {

// Makes an object for a type id. TypeBase gets a plain TBaseObject, and every other id is passed
// to NewObjectOfType, so the base class runs through the same cases as its subclasses.
std::shared_ptr<TBaseObject> ObjectOfType(int typeId) {
    if (typeId == TypeBase)
        return std::make_shared<TBaseObject>();
    return NewObjectOfType(typeId);
}

// Serialises the whole object into one byte string so that saves can be compared byte for byte.
// For a subclass this is the fixed record followed by its extension.
std::string Saved(const TBaseObject& object) {
    std::ostringstream out;
    object.SaveToStream(out);
    return out.str();
}

void LoadInto(TBaseObject& object, const std::string& bytes) {
    std::istringstream in(bytes);
    object.LoadFromStream(in);
}

// ExtensionSize is how many bytes a class writes after the fixed ObjectRecordSize record. It is 0
// for classes with no extra fields, and for example 36 for the sphere.
struct TRecordCase {
    int TypeId;
    int ExtensionSize;
};

void PrintTo(const TRecordCase& c, std::ostream* os) {
    *os << TypeName(c.TypeId);
}

class RecordLayoutTest : public testing::TestWithParam<TRecordCase> {};

TEST_P(RecordLayoutTest, RecordSizeTypeByteAndRoundTrip) {
    const auto [typeId, extensionSize] = GetParam();
    auto original = ObjectOfType(typeId);
    original->Data.Name = "Name \xE9";
    original->Data.Price = 3.25f;
    original->Data.Description = "A description";
    original->SetXPos(-4);
    original->SetLength(20);
    original->SetXRot(30);
    original->Data.Clipped = true;

    const std::string bytes = Saved(*original);
    // The save is exactly the record plus the class's extension: for a sphere, ObjectRecordSize +
    // 36 bytes.
    ASSERT_EQ(bytes.size(), size_t(ObjectRecordSize + extensionSize));
    EXPECT_EQ(uint8_t(bytes[540]), typeId);
    EXPECT_EQ(U32At(bytes, 876), 0u) << "the texture slot is written as zero";

    // A fresh object of the same class has other colours; loading must bring every field.
    auto copy = ObjectOfType(typeId);
    LoadInto(*copy, bytes);
    // A byte-identical save of the loaded copy also covers the extension fields, which the checks
    // below do not name one by one.
    EXPECT_EQ(Saved(*copy), bytes);
    EXPECT_EQ(copy->Data.Name, "Name \xE9");
    EXPECT_FLOAT_EQ(copy->XPos(), -4);
    EXPECT_FLOAT_EQ(copy->Length(), 20);
    // Loading the record alone creates no texture; the textured tests below get one only from
    // LoadTexture.
    EXPECT_FALSE(copy->Texture);
}

INSTANTIATE_TEST_SUITE_P(AllClasses, RecordLayoutTest,
                         testing::Values(TRecordCase{TypeBase, 0}, TRecordCase{TypeCube, 0},
                                         TRecordCase{TypeSphere, 36}, TRecordCase{TypeCone, 17},
                                         TRecordCase{TypeCylinder, 21}, TRecordCase{TypeTorus, 16},
                                         TRecordCase{TypeDisc, 24}, TRecordCase{TypeIcosahedron, 0},
                                         TRecordCase{TypeOctahedron, 0},
                                         TRecordCase{TypePyramid, 0},
                                         TRecordCase{TypeDodecahedron, 0},
                                         TRecordCase{TypePlane, 24}, TRecordCase{TypeTeapot, 0}),
                         [](const auto& info) {
                             // The id is appended to the type name so that each generated test
                             // name stays distinct.
                             return TypeName(info.param.TypeId) + std::to_string(info.param.TypeId);
                         });

// A record with known values at the documented offsets, as the writer must produce it.
RecordBytesBuilder KnownRecord() {
    // Strings are a length byte followed by up to 255 characters, so each takes 256 bytes. The
    // name is at 0, the description at 260 and the texture name from 617 through 872. The reserved
    // bytes 873 to 875 and the texture slot at 876 follow, up to 880.
    RecordBytesBuilder r(ObjectRecordSize);
    r.Str(0, "Crate \xC4")
        .F32(256, 12.5f)
        .Str(260, "Holds things")
        .Vec(516, 0.25f, 0.5f, 0.75f, 1.0f)
        .I32(532, 3)
        .I32(536, -4)
        .U8(540, TypeCube)
        .Vec(544, 16, 8, 4, 2.5f) // w 2.5: a foreign w is kept
        .Vec(560, 1, 2, 3, 1)
        .Vec(576, 10, 20, 30, 1)
        .Vec(592, 5, 6, 7, 1)
        .U32(608, 0)
        .U8(612, 1)
        .U8(616, 0)
        .Str(617, "textures\\Wood\\oak.cgi");
    return r;
}

TEST(ObjectRecord, ReadsFieldsAtTheirOffsetsAndWritesStringTailsAndTextureSlotAsZero) {
    const std::string clean = KnownRecord().Bytes;
    // Bytes after the strings and the texture slot carry junk.
    RecordBytesBuilder dirty = KnownRecord();
    // Each fill starts just after a string's length byte and text and runs to the end of its
    // field. The description's 12 characters end at 272, so 'y' fills 273 to 515, stopping before
    // the colour at 516.
    dirty.Fill(0 + 9, 247, 'x').Fill(260 + 13, 243, 'y').Fill(617 + 22, 234, 'z');
    // A nonzero texture slot is read in; the save below must still write zero there.
    dirty.U32(876, 0xDEADBEEF);

    TBaseObject object;
    LoadInto(object, dirty.Bytes);
    const TObjectData& d = object.Data;
    EXPECT_EQ(d.Name, "Crate \xC4");
    EXPECT_FLOAT_EQ(d.Price, 12.5f);
    EXPECT_EQ(d.Description, "Holds things");
    EXPECT_FLOAT_EQ(d.Colour.R, 0.25f);
    EXPECT_FLOAT_EQ(d.Colour.G, 0.5f);
    EXPECT_FLOAT_EQ(d.Colour.B, 0.75f);
    EXPECT_FLOAT_EQ(d.Colour.A, 1.0f);
    EXPECT_EQ(d.VertTiling, 3);
    EXPECT_EQ(d.HorzTiling, -4);
    EXPECT_EQ(d.ObjectType, TypeCube);
    EXPECT_FLOAT_EQ(object.Length(), 16);
    EXPECT_FLOAT_EQ(object.Width(), 8);
    EXPECT_FLOAT_EQ(object.Height(), 4);
    EXPECT_FLOAT_EQ(d.Size.w, 2.5f);
    EXPECT_FLOAT_EQ(object.ZPos(), 3);
    EXPECT_FLOAT_EQ(object.YRot(), 20);
    EXPECT_FLOAT_EQ(d.HomePosition.x, 5);
    EXPECT_TRUE(d.Clipped);
    EXPECT_FALSE(d.Textured);
    EXPECT_EQ(d.TextureName, "textures\\Wood\\oak.cgi");
    EXPECT_FALSE(object.Texture);

    // Equal to the clean record: junk in the string tails is not carried into the save, and the
    // slot comes out as zero.
    EXPECT_EQ(Saved(object), clean);
}

TEST(ObjectRecord, UnknownTypeIdSurvivesLoadAndSave) {
    // Id 200 has no class, yet the base object must keep that byte and write it back unchanged.
    const std::string bytes = KnownRecord().U8(540, 200).Bytes;
    TBaseObject object;
    LoadInto(object, bytes);
    EXPECT_EQ(object.Data.ObjectType, 200);
    EXPECT_EQ(Saved(object), bytes);
    EXPECT_EQ(NewObjectOfType(200), nullptr);
    EXPECT_EQ(TypeName(200), "Unknown");
}

TEST(ObjectRecord, LongStringsAreCutTo255Characters) {
    TBaseObject object;
    object.Data.Name = std::string(300, 'n');
    object.Data.TextureName = std::string(256, 't');
    // The 300-character name is saved as 255 characters with length byte 255. The 256-character
    // texture name is cut the same way, and the reserved bytes 873 to 875 after its field stay
    // zero, so the cut does not spill over.
    const std::string bytes = Saved(object);
    ASSERT_EQ(bytes.size(), size_t(ObjectRecordSize));
    EXPECT_EQ(uint8_t(bytes[0]), 255);
    EXPECT_EQ(bytes.substr(1, 255), std::string(255, 'n'));
    EXPECT_EQ(uint8_t(bytes[617]), 255);
    EXPECT_EQ(bytes.substr(873, 3), std::string(3, '\0'));
}

// A record cut short changes exactly the fields that it fully holds.
TEST(ObjectRecord, ShortRecordChangesOnlyTheFieldsItHolds) {
    const std::string full = KnownRecord().Bytes;
    struct TCut {
        size_t Length;
        bool Description, PositionZ, Rotation, HomePosition, TextureName;
    };
    // Each cut ends inside or just before one field. 300 falls inside the description (260 to 515)
    // and 570 inside the position (560 to 575). 592 comes right after the rotation, and 872 is one
    // byte short of the texture name's end at 873, which leaves that name unread.
    for (const TCut cut :
         {TCut{300, false, false, false, false, false}, TCut{570, true, false, false, false, false},
          TCut{592, true, true, true, false, false}, TCut{872, true, true, true, true, false}}) {
        SCOPED_TRACE(cut.Length);
        TBaseObject object;
        object.Data.Description = "before";
        object.Data.TextureName = "before";
        // A copy of the starting values, which every field past the cut must keep.
        const TObjectData before = object.Data;

        std::istringstream in(full.substr(0, cut.Length));
        // For a short stream ReadObjectData reports the bytes it actually got, which is the cut
        // length rather than ObjectRecordSize.
        EXPECT_EQ(ReadObjectData(in, object.Data), std::streamsize(cut.Length));
        EXPECT_EQ(object.Data.Name, "Crate \xC4");
        EXPECT_FLOAT_EQ(object.Data.Price, 12.5f);
        EXPECT_EQ(object.Data.Description, cut.Description ? "Holds things" : "before");
        EXPECT_FLOAT_EQ(object.ZPos(), cut.PositionZ ? 3 : before.Position.z);
        EXPECT_FLOAT_EQ(object.ZRot(), cut.Rotation ? 30 : before.Rotation.z);
        EXPECT_FLOAT_EQ(object.Data.HomePosition.z, cut.HomePosition ? 7 : before.HomePosition.z);
        EXPECT_EQ(object.Data.TextureName, cut.TextureName ? "textures\\Wood\\oak.cgi" : "before");
    }
}

class TexturedRecordTest : public testing::Test {
protected:
    std::string TexturedRecord(const std::string& textureName) {
        // The Textured byte at 616 is set to 1 and the given name is stored; every other field is
        // as in KnownRecord.
        return KnownRecord().U8(616, 1).Str(617, textureName).Bytes;
    }
    // The start folder that stored texture names are resolved against. QTemporaryDir deletes it
    // along with the fixture.
    QTemporaryDir StartDir;
};

// A record from another program keeps its reserved bytes and its Boolean bytes through a
// load and a save, for a class the program knows, one with an extension and an unknown
// type id. A flag the program changes is written as 0 or 1.
TEST_F(TexturedRecordTest, ReservedAndBooleanBytesAreKeptAsRead) {
    // The stored name textures\Wood\oak.cgi resolves under the start folder, so a 1 x 1 texture is
    // saved at that path for LoadTexture to find.
    std::filesystem::create_directories(StartDir.path().toStdString() + "/textures/Wood");
    TCGTexture texture;
    texture.SetWidth(1);
    texture.SetHeight(1);
    texture.SaveToFile(StartDir.path().toStdString() + "/textures/Wood/oak.cgi");

    for (const int typeId : {int(TypeCube), int(TypeSphere), 200}) {
        SCOPED_TRACE(typeId);
        // Id 200 has no class, so a base object loads it. Saving the real object first supplies
        // any extension bytes after the record.
        auto object = ObjectOfType(typeId == 200 ? TypeBase : typeId);
        std::string bytes = Saved(*object);
        // Only the fixed record is replaced. It gets 0xAA in the reserved bytes 541 to 543, 613 to
        // 615 and 873 to 875, and in the Clipped and Textured bytes 612 and 616.
        bytes.replace(0, ObjectRecordSize,
                      KnownRecord()
                          .U8(540, uint8_t(typeId))
                          .Fill(541, 3, '\xAA')
                          .U8(612, 0xAA)
                          .Fill(613, 3, '\xAA')
                          .U8(616, 0xAA)
                          .Fill(873, 3, '\xAA')
                          .Bytes);
        LoadInto(*object, bytes);
        // LoadTexture gives nullopt on success, as shown further down, and an error text when the
        // file is missing.
        EXPECT_FALSE(object->LoadTexture(TTextureRoots({}, StartDir.path().toStdString())));
        // 0xAA is nonzero, so both flags read as true.
        EXPECT_TRUE(object->Data.Clipped);
        ASSERT_TRUE(object->Data.Textured);
        EXPECT_TRUE(object->Texture);
        EXPECT_EQ(Saved(*object), bytes);

        // Once the program sets Clipped, its byte is written as 0, while the untouched Textured
        // byte keeps its 0xAA.
        object->Data.Clipped = false;
        const std::string changed = Saved(*object);
        EXPECT_EQ(uint8_t(changed[612]), 0);
        EXPECT_EQ(uint8_t(changed[616]), 0xAA);
    }
}

TEST_F(TexturedRecordTest, MissingTextureLeavesTheObjectUntexturedWithItsRecordKept) {
    const std::string bytes = TexturedRecord("textures\\Wood\\missing.cgi");
    TBaseObject object;
    LoadInto(object, bytes);
    // A missing file gives an error text, leaves Texture empty and keeps Textured set, so the
    // saved bytes match the input.
    EXPECT_EQ(object.LoadTexture(TTextureRoots({}, StartDir.path().toStdString())), "no such file");
    EXPECT_TRUE(object.Data.Textured);
    EXPECT_FALSE(object.Texture);
    EXPECT_EQ(Saved(object), bytes);
}

TEST_F(TexturedRecordTest, TextureIsLoadedFromStartDirectoryAndStoredName) {
    // The whole joined path counts, also past 255 characters: a cut one names another file.
    // Only the stored name's backslashes are separators; one in the start folder's own name
    // is part of that name.
    for (const std::string& sub :
         {std::string(), "/" + std::string(120, 'a') + "/" + std::string(120, 'b'),
          std::string("/back\\slash")}) {
        const std::string start = StartDir.path().toStdString() + sub;
        std::filesystem::create_directories(start + "/textures/Wood");
        TCGTexture texture;
        texture.SetWidth(4);
        texture.SetHeight(2);
        // The 4 x 2 size is checked after loading to show that this exact file was read.
        texture.SaveToFile(start + "/textures/Wood/oak.cgi");

        TBaseObject object;
        LoadInto(object, TexturedRecord("textures\\Wood\\oak.cgi"));
        EXPECT_EQ(object.LoadTexture(TTextureRoots({}, start)), std::nullopt);
        ASSERT_TRUE(object.Texture) << start.size();
        EXPECT_EQ(object.Texture->Width(), 4);
        EXPECT_EQ(object.Texture->Height(), 2);
        // Resolving the backslashes does not rewrite the stored name.
        EXPECT_EQ(object.Data.TextureName, "textures\\Wood\\oak.cgi");
    }
}

} // namespace
