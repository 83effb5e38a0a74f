// The scene file (*.cgs): a 260-byte header block, the object count and every object's
// record with its class extension, read and written over a byte stream.
#pragma once

#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TBaseObject;
class TTextureRoots;

// The header block is one 256-byte short-string field holding the header text, then the
// version as a Single; the Int32 object count follows.
constexpr int SceneHeaderBlockSize = 260;
constexpr int SceneHeaderSize = 264;
constexpr float SceneFileVersion = 0.0f;
// A scene holds at most this many objects; a file announcing more cannot be held.
constexpr int SceneMaxObjects = 99;
extern const char* const SceneHeaderText; // "TSF FILE 0.9.2 BY MODELSMITH"

// Bytes one object takes in the file: the 880-byte record and its class's extension.
// Ids without a class of their own (0 and above 12) take the bare record.
int SceneRecordSize(int typeId);

// Writes the header block, the count and each object's record. Throws nothing itself;
// the caller checks the stream.
void WriteScene(std::ostream& out, std::span<const std::shared_ptr<TBaseObject>> objects);

enum class TSceneReadStatus {
    Loaded,       // Objects holds the scene
    WrongVersion, // the version Single is not 0; Version holds it
    Unreadable,   // a file this program cannot hold; Reason says why
};

struct TSceneReadResult {
    TSceneReadStatus Status = TSceneReadStatus::Unreadable;
    float Version = 0;
    std::vector<std::shared_ptr<TBaseObject>> Objects;
    std::string Reason;
    // Loaded, but these textures could not be used (each name once, in file order): the
    // objects wearing them keep their stored names and are drawn in their colour.
    struct TUnusableTexture {
        std::string Name, Problem;
    };
    std::vector<TUnusableTexture> UnusableTextures;
};

// Reads a whole scene. Each record is read once to learn its type id, then again by an
// object of the right class together with its extension; textured objects then load their
// texture from roots. A texture that cannot be used never refuses the file. A file shorter
// than its header, a count outside 0..99 or a record or extension cut short makes the file
// Unreadable, and then no object of it is returned. Bytes after the last record are not
// looked at.
TSceneReadResult ReadScene(std::istream& in, const TTextureRoots& roots);
