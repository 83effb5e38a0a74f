// The scene file: header block, count and records, byte for byte against files built here
// from the documented layout; the version rule; and files that cannot be held.
#include "RecordBytesBuilder.h"

#include "cg/CgTexture.h"
#include "cg/TextureRoots.h"
#include "scene/BaseObject.h"
#include "scene/Cone.h"
#include "scene/Cube.h"
#include "scene/Cylinder.h"
#include "scene/Disc.h"
#include "scene/ObjectTypes.h"
#include "scene/Plane.h"
#include "scene/SceneFile.h"
#include "scene/Sphere.h"
#include "scene/Torus.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>

namespace {

// The writer puts this text at the start of every file. It is 28 characters long, which the
// empty-scene test checks as the length byte.
const std::string Header = "TSF FILE 0.9.2 BY MODELSMITH";

// The 264 bytes before the records: length byte, text, zeros to 256, version, count.
std::string FileHead(int32_t count, float version = 0.0f, const std::string& text = Header) {
    // The builder's zero fill makes the padding after the text. The version float goes at 256 and
    // the count at 260, for 264 bytes in all.
    return RecordBytesBuilder(264).Str(0, text).F32(256, version).I32(260, count).Bytes;
}

// An 880-byte record with recognisable values in every field.
std::string Record(uint8_t type, const std::string& name, bool textured = false,
                   const std::string& texture = "") {
    // The class test reads back the vector at 576 as Rotation (its z is 30) and the byte at 612 as
    // Clipped. The other offsets are checked only by the byte-for-byte write-back.
    RecordBytesBuilder r(880);
    r.Str(0, name).F32(256, 12.5f).Str(260, "A chair\r\nfor two");
    r.F32(516, 0.25f).F32(520, 0.5f).F32(524, 0.75f).F32(528, 1.0f);
    r.I32(532, 3).I32(536, 4).U8(540, type);
    r.Vec(544, 16, 8, 4, 1).Vec(560, 1, 2, 3, 1).Vec(576, 10, 20, 30, 1).Vec(592, 8, 8, 8, 1);
    r.U8(612, 1);
    // Only a textured record sets the flag at 616 and the texture name at 617. Otherwise both stay
    // zero.
    if (textured)
        r.U8(616, 1).Str(617, texture);
    return r.Bytes;
}

// Extension bytes of every class, with values other than the start values.
std::string Extension(int type) {
    // Each size is SceneRecordSize minus 880. For the sphere, 916 − 880 = 36; for the cone, 897 −
    // 880 = 17. The layout test below checks the same figures.
    switch (type) {
    case TypeSphere: {
        RecordBytesBuilder e(36);
        e.F32(0, 0.75f).I32(4, 24).I32(8, 12);
        // TopAngle 45, BottomAngle -30, StartAngle 10, StopAngle 300, caps 1 and 2, packed.
        const uint8_t packed[12] = {45, 0xE2, 10, 0, 0x2C, 0x01, 1, 2, 0, 0, 0, 0};
        // Each 4-byte slot copies four bytes of packed, starting at the given index. Slot 0 takes
        // packed[0..3], slot 1 takes packed[1..4] and slot 3 takes packed[4..7], so the windows
        // overlap.
        const int from[6] = {0, 1, 2, 4, 6, 7};
        for (int slot = 0; slot < 6; ++slot)
            for (int i = 0; i < 4; ++i)
                e.U8(12 + 4 * slot + i, packed[from[slot] + i]);
        return e.Bytes;
    }
    case TypeCone:
        // The byte at 16 is read back as Sections, which equals 1 in the class test.
        return RecordBytesBuilder(17).F32(0, 0.4f).F32(4, 2).I32(8, 20).I32(12, 6).U8(16, 1).Bytes;
    case TypeCylinder:
        // The cone's 17-byte layout, then a float at the odd offset 17, which is read back as
        // TopRadius 0.3.
        return RecordBytesBuilder(21)
            .F32(0, 0.4f)
            .F32(4, 2)
            .I32(8, 20)
            .I32(12, 6)
            .U8(16, 5)
            .F32(17, 0.3f)
            .Bytes;
    case TypeTorus:
        // The int at offset 0 is read back as Rings, which equals 30.
        return RecordBytesBuilder(16).I32(0, 30).I32(4, 12).F32(8, 0.1f).F32(12, 0.6f).Bytes;
    case TypeDisc:
        // The int at 12 is read back as Loops, which equals 3.
        return RecordBytesBuilder(24)
            .F32(0, 0.45f)
            .F32(4, 0.1f)
            .I32(8, 40)
            .I32(12, 3)
            .F32(16, 15)
            .F32(20, 270)
            .Bytes;
    case TypePlane:
        // The float at 20 is read back as TexOffsetT, which equals 0.25.
        return RecordBytesBuilder(24)
            .F32(0, 2)
            .F32(4, 3)
            .I32(8, 4)
            .F32(12, 0.5f)
            .I32(16, 5)
            .F32(20, 0.25f)
            .Bytes;
    default:
        // Ids with no class data get no extension; this includes 0 and every id above 12.
        return {};
    }
}

// Reads from a string stream. Texture names in the records are looked up from startDirectory, as
// the texture tests below show.
TSceneReadResult Read(const std::string& bytes, const std::string& startDirectory = ".") {
    std::istringstream in(bytes);
    return ReadScene(in, TTextureRoots({}, startDirectory));
}

// Writes to memory, so a test can compare whole files as strings.
std::string Write(const std::vector<std::shared_ptr<TBaseObject>>& objects) {
    std::ostringstream out;
    WriteScene(out, objects);
    return out.str();
}

TEST(SceneFileWrite, EmptySceneIsTheBare264ByteHead) {
    const std::string file = Write({});
    ASSERT_EQ(file.size(), 264u);
    EXPECT_EQ(uint8_t(file[0]), 28);
    EXPECT_EQ(file.substr(1, 28), Header);
    // 264 − 29 = 235 zero bytes: the padding up to 256, then a zero version float and a zero
    // count.
    EXPECT_EQ(file.substr(29), std::string(264 - 29, '\0')) << "padding, version 0.0, count 0";
}

TEST(SceneFileWrite, OneCubeIs1144BytesWithItsTypeAtOffset804) {
    auto cube = std::make_shared<TCube>();
    cube->Data.Name = "Cube0";
    cube->Data.Colour = {0.25f, 0.5f, 0.75f, 0};
    const std::string file = Write({cube});

    // The expected file is the head with count 1 and the cube's record from offset 264. Its type
    // byte sits at 264 + 540 = 804.
    RecordBytesBuilder expected(1144);
    expected.Str(0, Header).I32(260, 1);
    expected.Str(264, "Cube0").F32(264 + 516, 0.25f).F32(264 + 520, 0.5f).F32(264 + 524, 0.75f);
    expected.I32(264 + 532, 1).I32(264 + 536, 1).U8(264 + 540, 1);
    const TCGVec4 home = cube->Data.HomePosition;
    // The home position is read from the cube itself, so the expected bytes do not depend on its
    // start value.
    expected.Vec(264 + 544, 16, 16, 16, 1).Vec(264 + 560, home.x, home.y, home.z, 1);
    expected.Vec(264 + 576, 0, 0, 0, 1).Vec(264 + 592, home.x, home.y, home.z, 1);
    ASSERT_EQ(file.size(), 1144u);
    EXPECT_EQ(uint8_t(file[804]), 1);
    EXPECT_EQ(file, expected.Bytes);
}

// Every class, ids 0..12, in one file: each record is read by its own class with its
// extension, and the scene is written back byte for byte.
TEST(SceneFileRead, OneOfEachClassComesBackInItsClassAndWritesBackUnchanged) {
    std::string file = FileHead(13);
    for (int type = 0; type <= 12; ++type)
        file += Record(uint8_t(type), "Object" + std::to_string(type)) + Extension(type);
    // 13 records of 880 bytes each, plus the extensions of the six classes that have one.
    ASSERT_EQ(file.size(), 264u + 13 * 880 + 36 + 17 + 21 + 16 + 24 + 24);

    const TSceneReadResult scene = Read(file);
    ASSERT_EQ(scene.Status, TSceneReadStatus::Loaded) << scene.Reason;
    ASSERT_EQ(scene.Objects.size(), 13u);
    for (int type = 0; type <= 12; ++type) {
        const TBaseObject& object = *scene.Objects[size_t(type)];
        // For type 0, the expected object is a plain TBaseObject, not one from NewObjectOfType.
        const auto expected = type == 0 ? std::make_shared<TBaseObject>() : NewObjectOfType(type);
        EXPECT_EQ(typeid(object), typeid(*expected)) << "type " << type;
        EXPECT_EQ(object.Data.Name, "Object" + std::to_string(type));
        EXPECT_EQ(object.Data.Description, "A chair\r\nfor two");
        EXPECT_FLOAT_EQ(object.Data.Rotation.z, 30);
        EXPECT_TRUE(object.Data.Clipped);
    }
    EXPECT_FLOAT_EQ(dynamic_cast<const TSphere&>(*scene.Objects[2]).Radius, 0.75f);
    EXPECT_EQ(dynamic_cast<const TSphere&>(*scene.Objects[2]).StopAngle, 300);
    EXPECT_EQ(dynamic_cast<const TCone&>(*scene.Objects[3]).Sections, 1);
    EXPECT_FLOAT_EQ(dynamic_cast<const TCylinder&>(*scene.Objects[4]).TopRadius, 0.3f);
    EXPECT_EQ(dynamic_cast<const TTorus&>(*scene.Objects[5]).Rings, 30);
    EXPECT_EQ(dynamic_cast<const TDisk&>(*scene.Objects[6]).Loops, 3);
    EXPECT_FLOAT_EQ(dynamic_cast<const TPlane&>(*scene.Objects[11]).TexOffsetT, 0.25f);

    // Byte equality shows that every base field and every extension field is written back from
    // what was read.
    EXPECT_EQ(Write(scene.Objects), file);
}

TEST(SceneFileRead, TypeZeroAndUnknownTypesStayPlainAndWriteBackUnchanged) {
    // Type 200 is past the known ids, so its record has no extension and is 880 bytes, as
    // SceneRecordSize(255) shows.
    const std::string file = FileHead(2) + Record(0, "Plain") + Record(200, "Future");
    const TSceneReadResult scene = Read(file);
    ASSERT_EQ(scene.Status, TSceneReadStatus::Loaded) << scene.Reason;
    ASSERT_EQ(scene.Objects.size(), 2u);
    EXPECT_EQ(typeid(*scene.Objects[1]), typeid(TBaseObject));
    // The unknown type byte is kept, which is what lets the write-back reproduce it.
    EXPECT_EQ(scene.Objects[1]->Data.ObjectType, 200);
    EXPECT_EQ(Write(scene.Objects), file);
}

TEST(SceneFileRead, OnlyTheVersionSingleDecides) {
    const std::string records = Record(1, "Cube0");
    // Another header text, and a negative zero, both pass.
    for (const auto& [version, text] :
         {std::pair{0.0f, std::string("TSF FILE 0.7.1 BY SOMEONE")}, std::pair{-0.0f, Header}}) {
        // Negative zero passes even though its bytes differ from 0.0, and the header text is not
        // compared.
        const TSceneReadResult scene = Read(FileHead(1, version, text) + records);
        EXPECT_EQ(scene.Status, TSceneReadStatus::Loaded) << text;
        EXPECT_EQ(scene.Objects.size(), 1u);
    }
    // These nonzero versions are refused. Version still reports the value read, and no objects are
    // returned.
    for (float version : {1.0f, 0.5f, -1.0f}) {
        const TSceneReadResult scene = Read(FileHead(1, version) + records);
        EXPECT_EQ(scene.Status, TSceneReadStatus::WrongVersion) << version;
        EXPECT_EQ(scene.Version, version);
        EXPECT_TRUE(scene.Objects.empty());
    }
}

TEST(SceneFileRead, TrailingBytesAfterTheLastRecordAreIgnored) {
    // Bytes past the last record the count asks for are never read.
    const TSceneReadResult scene = Read(FileHead(1) + Record(1, "Cube0") + "junk");
    EXPECT_EQ(scene.Status, TSceneReadStatus::Loaded);
}

TEST(SceneFileRead, TexturedObjectLoadsItsTextureFromTheStartDirectory) {
    // The record names the texture with backslashes. The reader resolves that name under the start
    // directory to textures/Wood/oak.cgi.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "scenefile-tex";
    std::filesystem::create_directories(dir / "textures" / "Wood");
    TCGTexture texture;
    texture.SetWidth(4);
    texture.SetHeight(2);
    texture.SaveToFile((dir / "textures" / "Wood" / "oak.cgi").string());

    const TSceneReadResult scene =
        Read(FileHead(1) + Record(1, "Crate", true, "textures\\Wood\\oak.cgi"), dir.string());
    ASSERT_EQ(scene.Status, TSceneReadStatus::Loaded) << scene.Reason;
    ASSERT_TRUE(scene.Objects[0]->Texture);
    EXPECT_EQ(scene.Objects[0]->Texture->Width(), 4);
    std::filesystem::remove_all(dir);
}

// Takes head by value and appends record to it times times.
std::string Repeat(std::string head, const std::string& record, int times) {
    for (int i = 0; i < times; ++i)
        head += record;
    return head;
}

struct THostileCase {
    const char* What;
    std::string Bytes;
};

// Files the program cannot hold: each is refused whole, with no object of it returned.
TEST(SceneFileRead, FilesThatCannotBeHeldAreUnreadable) {
    const std::string cube = Record(1, "Cube0");
    const std::string sphere = Record(2, "Sphere0") + Extension(TypeSphere);
    // Counts run from 0 up to 99. A count of 100 is refused even when all 100 records follow. A
    // file cut anywhere short of what its count and types need is refused too, including a missing
    // 24-byte plane extension.
    const THostileCase cases[] = {
        {"empty file", ""},
        {"header cut at 259 bytes", FileHead(0).substr(0, 259)},
        {"no object count", FileHead(0).substr(0, 260)},
        {"count cut short", FileHead(0).substr(0, 262)},
        {"negative count", FileHead(-1)},
        {"count above 99, with all 100 records", Repeat(FileHead(100), cube, 100)},
        {"huge count", FileHead(0x7FFFFFFF) + cube},
        {"record cut short", FileHead(1) + cube.substr(0, 500)},
        {"first record whole, second missing", FileHead(2) + cube},
        {"second record cut short", FileHead(2) + cube + cube.substr(0, 879)},
        {"extension cut short", FileHead(1) + sphere.substr(0, 880 + 20)},
        {"extension missing", FileHead(1) + Record(11, "Plane0")},
        {"cut short after a textured record",
         FileHead(2) + Record(1, "T", true, "textures\\x.cgi")},
    };
    // Each case must give Unreadable with no objects and a non-empty Reason, so no partial scene
    // ever comes out.
    for (const auto& c : cases) {
        const TSceneReadResult scene = Read(c.Bytes);
        EXPECT_EQ(scene.Status, TSceneReadStatus::Unreadable) << c.What;
        EXPECT_TRUE(scene.Objects.empty()) << c.What;
        EXPECT_FALSE(scene.Reason.empty()) << c.What;
    }
}

// A texture that cannot be used never locks the scene away: every object loads with its
// record as stored, the unusable ones without a texture, and each name is reported once
// with why. None of the files is read past what is needed (a pipe would wait for ever, the
// endless link would never end).
TEST(SceneFileRead, UnusableTexturesLeaveTheirObjectsUntextured) {
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "scenefile-tex-bad";
    const std::filesystem::path dir = base / "scene";
    // Clears what an earlier run left behind, so that mkfifo and create_symlink do not fail on
    // existing paths.
    std::filesystem::remove_all(base);
    // A directory whose name ends in .cgi, which must be refused as not a regular file.
    std::filesystem::create_directories(dir / "textures" / "Folder.cgi");
    const auto writeCgi = [](const std::filesystem::path& path) {
        TCGTexture texture;
        texture.SetWidth(1);
        texture.SetHeight(1);
        texture.SaveToFile(path.string());
    };
    writeCgi(dir / "textures" / "good.cgi");
    writeCgi(base / "secret.cgi"); // readable, but outside every root
    const std::filesystem::path pipe = dir / "textures" / "pipe.cgi";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // This descriptor holds the write end open. A reader's blocking open for reading then returns
    // at once, but a read on it would wait for data that never comes.
    const int pipeFd = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(pipeFd, 0);
    {
        std::string header(128, '\0');
        // resize_file below extends the file by 1 GiB of zeros, so the header alone must be enough
        // to refuse it.
        header[1] = 0x40; // 16384, little-endian
        header[5] = 0x40;
        std::ofstream(dir / "textures" / "huge.cgi", std::ios::binary) << header;
        std::filesystem::resize_file(dir / "textures" / "huge.cgi", 128 + (uintmax_t(1) << 30));
        // The symlink gives a regular-looking name that leads to a file that reads without end.
        std::filesystem::create_symlink("/proc/self/pagemap", dir / "textures" / "endless.cgi");
        std::ofstream(dir / "textures" / "junk.cgi", std::ios::binary)
            << std::string(8, '\0') + "a size of 0 x 0";
    }

    // Each name paired with the Problem text expected for it, in record order.
    const std::pair<std::string, std::string> cases[] = {
        {"textures\\none.cgi", "no such file"},
        {"textures\\Folder.cgi", "not a regular file"},
        {"textures\\pipe.cgi", "not a regular file"},
        {"textures\\huge.cgi", "larger than 1024 x 1024"},
        {"textures\\endless.cgi", "not a texture file"},
        {"textures\\junk.cgi", "not a texture file"},
        {"..\\secret.cgi", "the name leads outside the texture folders"},
        {"textures/../../secret.cgi", "the name leads outside the texture folders"},
    };
    // The count covers the cases plus the Good record and the Again record.
    std::string bytes = FileHead(int(std::size(cases)) + 2);
    bytes += Record(1, "Good", true, "textures\\good.cgi");
    for (const auto& [name, problem] : cases)
        bytes += Record(1, "Bad", true, name);
    // A second use of a failing name adds no entry, so UnusableTextures has exactly as many
    // entries as cases.
    bytes += Record(1, "Again", true, "textures\\none.cgi"); // a name already reported

    const TSceneReadResult scene = Read(bytes, dir.string());
    ASSERT_EQ(scene.Status, TSceneReadStatus::Loaded) << scene.Reason;
    ASSERT_EQ(scene.Objects.size(), std::size(cases) + 2);
    EXPECT_TRUE(scene.Objects[0]->Texture);
    ASSERT_EQ(scene.UnusableTextures.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(scene.UnusableTextures[i].Name, cases[i].first);
        EXPECT_EQ(scene.UnusableTextures[i].Problem, cases[i].second) << cases[i].first;
        EXPECT_FALSE(scene.Objects[i + 1]->Texture) << cases[i].first;
        // Textured stays set on an object whose texture could not be loaded, which keeps its
        // record intact for the write-back.
        EXPECT_TRUE(scene.Objects[i + 1]->Data.Textured) << cases[i].first;
    }
    EXPECT_EQ(Write(scene.Objects), bytes) << "a re-save writes the bytes it read";
    close(pipeFd);
    std::filesystem::remove_all(base);
}

TEST(SceneFileLayout, RecordSizesByTypeId) {
    // Each size is 880 plus the extension of that id. Ids 0, 1, 7 to 10 and 12 have no extension.
    const int expected[] = {880, 880, 916, 897, 901, 896, 904, 880, 880, 880, 880, 904, 880};
    for (int type = 0; type <= 12; ++type)
        EXPECT_EQ(SceneRecordSize(type), expected[type]) << type;
    // Ids past 12 fall back to the bare 880-byte record.
    EXPECT_EQ(SceneRecordSize(13), 880);
    EXPECT_EQ(SceneRecordSize(255), 880);
}

} // namespace
