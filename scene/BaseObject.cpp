// TBaseObject: defaults, transform setters, the record on a stream and the texture reload.
#include "scene/BaseObject.h"

#include "cg/CgTexture.h"
#include "cg/TextureLoad.h"

#include <istream>
#include <random>

namespace {
std::mt19937& ColourGenerator() {
    static std::mt19937 generator;
    return generator;
}

// k/255 with k in 0..254, so a channel never reaches pure 1.0.
float RandomChannel() {
    std::uniform_int_distribution<int> k(0, 254);
    return float(k(ColourGenerator())) / 255.0f;
}
} // namespace

void SeedObjectColours(unsigned seed) {
    ColourGenerator().seed(seed);
}

TBaseObject::TBaseObject() {
    Data.VertTiling = 1;
    Data.HorzTiling = 1;
    Data.HomePosition = MakeVec4(0, 0, 0);
    Data.Position = MakeVec4(0, 0, 0);
    Data.Size = MakeVec4(16, 16, 16);
    Data.Rotation = MakeVec4(0, 0, 0);
    Data.Colour.R = RandomChannel();
    Data.Colour.G = RandomChannel();
    Data.Colour.B = RandomChannel();
    Data.Colour.A = 0.0f;
    MarkChanged();
}

TBaseObject::~TBaseObject() = default;

void TBaseObject::PlaceAtHome(float x, float y, float z) {
    Data.HomePosition = MakeVec4(x, y, z);
    Data.Position = Data.HomePosition;
}

void TBaseObject::ResetPosition() {
    Data.Position = Data.HomePosition;
}

void TBaseObject::SaveToStream(std::ostream& out) const {
    WriteObjectData(out, Data);
    Extension().WriteTo(out);
}

TRecordBytes TBaseObject::Extension() const {
    return TRecordBytes(0);
}

std::vector<uint8_t> TBaseObject::ShapeKey() const {
    TRecordBytes tiling(8);
    tiling.PutInt32(0, Data.HorzTiling);
    tiling.PutInt32(4, Data.VertTiling);
    const TRecordBytes ext = Extension();
    std::vector<uint8_t> key(tiling.Data(), tiling.Data() + tiling.Size());
    key.insert(key.end(), ext.Data(), ext.Data() + ext.Size());
    return key;
}

void TBaseObject::LoadFromStream(std::istream& in) {
    ReadObjectData(in, Data);
}

std::optional<std::string> TBaseObject::LoadTexture(const TTextureRoots& roots) {
    Texture.reset();
    if (!Data.Textured)
        return std::nullopt;
    std::string problem;
    Texture = LoadStoredTexture(roots, Data.TextureName, problem);
    if (!Texture)
        return problem;
    return std::nullopt;
}

void TBaseObject::DrawGeometry() {}

TGeometryBounds TBaseObject::ShapeBounds() const {
    return BoundsBox(0, 0, 0, 0, 0, 0); // draws nothing: its origin stands for it
}

bool TBaseObject::HullPoints(TShapePoints&) const {
    return true;
}

// A stream that a short record left failed stays failed, so the caller sees the short read.
void TBaseObject::RewindRecord(std::istream& in) {
    in.seekg(-ObjectRecordSize, std::ios::cur);
}

void TBaseObject::SetXPos(float v) {
    Data.Position.x = v;
}
void TBaseObject::SetYPos(float v) {
    Data.Position.y = v;
}

void TBaseObject::SetZPos(float v) {
    if (v >= 0.0f) // false for negatives and NaN: an object never sinks below the ground
        Data.Position.z = v;
}

void TBaseObject::SetXRot(float v) {
    Data.Rotation.x = v;
}
void TBaseObject::SetYRot(float v) {
    Data.Rotation.y = v;
}
void TBaseObject::SetZRot(float v) {
    Data.Rotation.z = v;
}

void TBaseObject::SetLength(float v) {
    Data.Size.x = v;
    MarkChanged();
}

void TBaseObject::SetWidth(float v) {
    Data.Size.y = v;
    MarkChanged();
}

void TBaseObject::SetHeight(float v) {
    Data.Size.z = v;
    MarkChanged();
}
