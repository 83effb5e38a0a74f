// The 880-byte persistent form of a scene object's record, field by field.
#include "scene/TessTypes.h"

#include "scene/RecordBytes.h"

namespace {
// Offsets of the fields in the 880-byte record.
enum TRecordOffset : int {
    // Short strings take 256 bytes (the length byte and 255 more), Singles and Int32s 4, vectors
    // and colours 16; each 3-byte reserved run after a one-byte field brings the next field back
    // to a multiple of 4, so ObjectType at 540 plus 3 reserved bytes puts Size at 544.
    OffName = 0,
    OffPrice = 256,
    OffDescription = 260,
    OffColour = 516,
    OffVertTiling = 532,
    OffHorzTiling = 536,
    OffObjectType = 540,
    OffReservedAfterType = 541,
    OffSize = 544,
    OffPosition = 560,
    OffRotation = 576,
    OffHomePosition = 592,
    OffListId = 608,
    OffClipped = 612,
    OffReservedAfterClipped = 613,
    OffTextured = 616,
    OffTextureName = 617,
    OffReservedAfterTextureName = 873,
    // The 4-byte texture slot ends the record: 876 + 4 = 880.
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

// Reserved bytes are written back exactly as they were read, so a file's unknown bytes survive a
// load and a save.
void PutReserved(TRecordBytes& r, int offset, const std::array<uint8_t, 3>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
        r.PutUInt8(offset + int(i), bytes[i]);
}

void GetReserved(const TRecordBytes& r, int offset, std::array<uint8_t, 3>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
        r.Get(offset + int(i), bytes[i]);
}

// The byte read for a Boolean field while the field still means what it read as, else
// the field's own 0 or 1.
uint8_t BooleanByte(bool value, uint8_t read) {
    // Example: a file that stored 2 for Clipped reads as true; while Clipped stays true, 2 is
    // written again, and once it is false, 0 is written.
    return (read != 0) == value ? read : uint8_t(value ? 1 : 0);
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
    // Cuts to the first ShortStringMax characters; shorter strings pass unchanged.
    return s.size() > size_t(ShortStringMax) ? s.substr(0, ShortStringMax) : s;
}

void WriteObjectData(std::ostream& out, const TObjectData& data) {
    TRecordBytes r(ObjectRecordSize); // the texture slot stays zero
    r.PutShortString(OffName, data.Name);
    r.PutSingle(OffPrice, data.Price);
    r.PutShortString(OffDescription, data.Description);
    PutRGBA(r, OffColour, data.Colour);
    r.PutInt32(OffVertTiling, data.VertTiling);
    r.PutInt32(OffHorzTiling, data.HorzTiling);
    r.PutUInt8(OffObjectType, data.ObjectType);
    PutReserved(r, OffReservedAfterType, data.ReservedAfterType);
    PutVec4(r, OffSize, data.Size);
    PutVec4(r, OffPosition, data.Position);
    PutVec4(r, OffRotation, data.Rotation);
    PutVec4(r, OffHomePosition, data.HomePosition);
    r.PutUInt32(OffListId, data.ListId);
    // Writes the byte read from the file while it still agrees with Clipped, so an unchanged
    // record keeps its stored byte.
    r.PutUInt8(OffClipped, BooleanByte(data.Clipped, data.ClippedByte));
    PutReserved(r, OffReservedAfterClipped, data.ReservedAfterClipped);
    r.PutUInt8(OffTextured, BooleanByte(data.Textured, data.TexturedByte));
    r.PutShortString(OffTextureName, data.TextureName);
    PutReserved(r, OffReservedAfterTextureName, data.ReservedAfterTextureName);
    r.WriteTo(out);
}

// Returns the bytes read so the caller can tell a record cut short; ReadScene treats fewer than
// ObjectRecordSize as unreadable.
std::streamsize ReadObjectData(std::istream& in, TObjectData& data) {
    TRecordBytes r(ObjectRecordSize);
    // The fields are taken one by one after this; any field past the bytes that arrived keeps the
    // value data already had.
    const std::streamsize count = r.ReadFrom(in);
    r.GetShortString(OffName, data.Name);
    r.Get(OffPrice, data.Price);
    r.GetShortString(OffDescription, data.Description);
    GetRGBA(r, OffColour, data.Colour);
    r.Get(OffVertTiling, data.VertTiling);
    r.Get(OffHorzTiling, data.HorzTiling);
    r.Get(OffObjectType, data.ObjectType);
    GetReserved(r, OffReservedAfterType, data.ReservedAfterType);
    GetVec4(r, OffSize, data.Size);
    GetVec4(r, OffPosition, data.Position);
    GetVec4(r, OffRotation, data.Rotation);
    GetVec4(r, OffHomePosition, data.HomePosition);
    r.Get(OffListId, data.ListId);
    // The same byte is read twice: as a Boolean for the program and raw for BooleanByte when the
    // record is written back.
    r.Get(OffClipped, data.Clipped);
    r.Get(OffClipped, data.ClippedByte);
    GetReserved(r, OffReservedAfterClipped, data.ReservedAfterClipped);
    r.Get(OffTextured, data.Textured);
    r.Get(OffTextured, data.TexturedByte);
    r.GetShortString(OffTextureName, data.TextureName);
    GetReserved(r, OffReservedAfterTextureName, data.ReservedAfterTextureName);
    // The texture slot at OffTexture is ignored: the texture is loaded from TextureName.
    return count;
}
