// The 880-byte persistent form of a scene object's record, field by field.
#include "scene/TessTypes.h"

#include "scene/RecordBytes.h"

namespace {
// Offsets of the fields in the 880-byte record.
enum TRecordOffset : int {
    OffName = 0,
    OffPrice = 256,
    OffDescription = 260,
    OffColour = 516,
    OffVertTiling = 532,
    OffHorzTiling = 536,
    OffObjectType = 540,
    OffSize = 544,
    OffPosition = 560,
    OffRotation = 576,
    OffHomePosition = 592,
    OffListId = 608,
    OffClipped = 612,
    OffTextured = 616,
    OffTextureName = 617,
    OffTexture = 876,
};

void PutVec4(TRecordBytes& r, int offset, const TCGVec4& v) {
    r.PutSingle(offset, v.x);
    r.PutSingle(offset + 4, v.y);
    r.PutSingle(offset + 8, v.z);
    r.PutSingle(offset + 12, v.w);
}

void PutRGBA(TRecordBytes& r, int offset, const TCGRGBA& c) {
    r.PutSingle(offset, c.R);
    r.PutSingle(offset + 4, c.G);
    r.PutSingle(offset + 8, c.B);
    r.PutSingle(offset + 12, c.A);
}

void GetVec4(const TRecordBytes& r, int offset, TCGVec4& v) {
    r.Get(offset, v.x);
    r.Get(offset + 4, v.y);
    r.Get(offset + 8, v.z);
    r.Get(offset + 12, v.w);
}

void GetRGBA(const TRecordBytes& r, int offset, TCGRGBA& c) {
    r.Get(offset, c.R);
    r.Get(offset + 4, c.G);
    r.Get(offset + 8, c.B);
    r.Get(offset + 12, c.A);
}
} // namespace

TShortString ToShortString(const std::string& s) {
    return s.size() > size_t(ShortStringMax) ? s.substr(0, ShortStringMax) : s;
}

void WriteObjectData(std::ostream& out, const TObjectData& data) {
    TRecordBytes r(ObjectRecordSize); // reserved bytes and the texture slot stay zero
    r.PutShortString(OffName, data.Name);
    r.PutSingle(OffPrice, data.Price);
    r.PutShortString(OffDescription, data.Description);
    PutRGBA(r, OffColour, data.Colour);
    r.PutInt32(OffVertTiling, data.VertTiling);
    r.PutInt32(OffHorzTiling, data.HorzTiling);
    r.PutUInt8(OffObjectType, data.ObjectType);
    PutVec4(r, OffSize, data.Size);
    PutVec4(r, OffPosition, data.Position);
    PutVec4(r, OffRotation, data.Rotation);
    PutVec4(r, OffHomePosition, data.HomePosition);
    r.PutUInt32(OffListId, data.ListId);
    r.PutBool(OffClipped, data.Clipped);
    r.PutBool(OffTextured, data.Textured);
    r.PutShortString(OffTextureName, data.TextureName);
    r.WriteTo(out);
}

std::streamsize ReadObjectData(std::istream& in, TObjectData& data) {
    TRecordBytes r(ObjectRecordSize);
    const std::streamsize count = r.ReadFrom(in);
    r.GetShortString(OffName, data.Name);
    r.Get(OffPrice, data.Price);
    r.GetShortString(OffDescription, data.Description);
    GetRGBA(r, OffColour, data.Colour);
    r.Get(OffVertTiling, data.VertTiling);
    r.Get(OffHorzTiling, data.HorzTiling);
    r.Get(OffObjectType, data.ObjectType);
    GetVec4(r, OffSize, data.Size);
    GetVec4(r, OffPosition, data.Position);
    GetVec4(r, OffRotation, data.Rotation);
    GetVec4(r, OffHomePosition, data.HomePosition);
    r.Get(OffListId, data.ListId);
    r.Get(OffClipped, data.Clipped);
    r.Get(OffTextured, data.Textured);
    r.GetShortString(OffTextureName, data.TextureName);
    // The texture slot at OffTexture is ignored: the texture is loaded from TextureName.
    return count;
}
