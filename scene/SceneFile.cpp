// The scene file (*.cgs): header block, object count and the objects' records.
#include "scene/SceneFile.h"

#include "cg/CgError.h"
#include "cg/TextureLoad.h"
#include "scene/BaseObject.h"
#include "scene/Cone.h"
#include "scene/Cylinder.h"
#include "scene/Disc.h"
#include "scene/ObjectTypes.h"
#include "scene/Plane.h"
#include "scene/RecordBytes.h"
#include "scene/Sphere.h"
#include "scene/Torus.h"

#include <istream>
#include <ostream>

const char* const SceneHeaderText = "TSF FILE 0.9.2 BY MODELSMITH";

namespace {
constexpr int OffHeaderText = 0;
constexpr int OffVersion = 256;
constexpr int OffCount = 260;

TSceneReadResult Unreadable(std::string reason) {
    TSceneReadResult result;
    result.Status = TSceneReadStatus::Unreadable;
    result.Reason = std::move(reason);
    return result;
}

void NoteUnusable(std::vector<TSceneReadResult::TUnusableTexture>& list, const std::string& name,
                  std::string problem) {
    for (const auto& known : list)
        if (known.Name == name)
            return;
    list.push_back({name, std::move(problem)});
}
} // namespace

int SceneRecordSize(int typeId) {
    switch (typeId) {
    case TypeSphere:
        return ObjectRecordSize + TSphere::ExtensionSize;
    case TypeCone:
        return ObjectRecordSize + TCone::ExtensionSize;
    case TypeCylinder:
        return ObjectRecordSize + TCylinder::ExtensionSize;
    case TypeTorus:
        return ObjectRecordSize + TTorus::ExtensionSize;
    case TypeDisc:
        return ObjectRecordSize + TDisk::ExtensionSize;
    case TypePlane:
        return ObjectRecordSize + TPlane::ExtensionSize;
    default:
        return ObjectRecordSize;
    }
}

void WriteScene(std::ostream& out, std::span<const std::shared_ptr<TBaseObject>> objects) {
    TRecordBytes header(SceneHeaderSize);
    header.PutShortString(OffHeaderText, SceneHeaderText);
    header.PutSingle(OffVersion, SceneFileVersion);
    header.PutInt32(OffCount, int32_t(objects.size()));
    header.WriteTo(out);
    for (const auto& object : objects)
        object->SaveToStream(out);
}

TSceneReadResult ReadScene(std::istream& in, const TTextureRoots& roots) {
    TRecordBytes header(SceneHeaderSize);
    const std::streamsize got = header.ReadFrom(in);
    if (got < SceneHeaderBlockSize)
        return Unreadable("the file is shorter than its header");

    TSceneReadResult result;
    header.Get(OffVersion, result.Version);
    // Only the version is compared; +0.0 and -0.0 both equal 0. The header text is not
    // looked at, so any minor or release number passes.
    if (result.Version != SceneFileVersion) {
        result.Status = TSceneReadStatus::WrongVersion;
        return result;
    }
    if (got < SceneHeaderSize)
        return Unreadable("the file ends before the object count");
    int32_t count = 0;
    header.Get(OffCount, count);
    if (count < 0 || count > SceneMaxObjects)
        return Unreadable("the object count " + std::to_string(count) + " is outside 0..99");

    result.Objects.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        // First pass: the bare record, only for its type id (no texture is loaded).
        TObjectData probe;
        if (ReadObjectData(in, probe) < ObjectRecordSize)
            return Unreadable("object " + std::to_string(i + 1) + " is cut short");
        std::shared_ptr<TBaseObject> object = NewObjectOfType(probe.ObjectType);
        if (!object)
            object = std::make_shared<TBaseObject>(); // id 0 and unknown ids stay plain
        TBaseObject::RewindRecord(in);
        // Second pass: the record again, then the class's extension.
        object->LoadFromStream(in);
        if (!in)
            return Unreadable("object " + std::to_string(i + 1) + " is cut short");
        result.Objects.push_back(std::move(object));
    }
    // Only a whole file gets its textures loaded, each file looked at once.
    const TTextureOpening opening;
    for (const auto& object : result.Objects)
        if (auto problem = object->LoadTexture(roots))
            NoteUnusable(result.UnusableTextures, object->Data.TextureName, std::move(*problem));
    result.Status = TSceneReadStatus::Loaded;
    return result;
}
