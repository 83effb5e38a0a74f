// A fixed-layout byte record: little-endian fields written and read at given offsets.
#include "scene/RecordBytes.h"

#include <bit>
#include <istream>
#include <ostream>

// Zero-filled, and Available starts at the full size, so a record built for writing counts as
// wholly held by Holds.
TRecordBytes::TRecordBytes(int size) : Bytes(size_t(size), 0), Available(size) {}

void TRecordBytes::PutUInt8(int offset, uint8_t v) {
    Bytes[size_t(offset)] = v;
}

void TRecordBytes::PutInt16(int offset, int16_t v) {
    // Low byte first: -2 is 0xFFFE and goes out as FE FF.
    const auto u = uint16_t(v);
    PutUInt8(offset, uint8_t(u & 0xFF));
    PutUInt8(offset + 1, uint8_t(u >> 8));
}

// Byte i takes bits 8i to 8i+7, so 0x11223344 is stored as 44 33 22 11.
void TRecordBytes::PutUInt32(int offset, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        PutUInt8(offset + i, uint8_t((v >> (8 * i)) & 0xFF));
}

void TRecordBytes::PutSingle(int offset, float v) {
    // bit_cast keeps the float's exact bits, NaN and -0.0 included, so reading them back gives the
    // same value.
    PutUInt32(offset, std::bit_cast<uint32_t>(v));
}

void TRecordBytes::PutShortString(int offset, const TShortString& s) {
    const TShortString cut = ToShortString(s);
    PutUInt8(offset, uint8_t(cut.size()));
    for (size_t i = 0; i < cut.size(); ++i)
        PutUInt8(offset + 1 + int(i), uint8_t(cut[i]));
    // Zeros the rest of the 256-byte field past the characters, so the field's bytes depend only
    // on the text.
    for (size_t i = cut.size() + 1; i < ShortStringFieldSize; ++i)
        PutUInt8(offset + int(i), 0);
}

void TRecordBytes::WriteTo(std::ostream& out) const {
    out.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
}

std::streamsize TRecordBytes::ReadFrom(std::istream& in) {
    in.read(reinterpret_cast<char*>(Bytes.data()), std::streamsize(Bytes.size()));
    // gcount gives the bytes actually delivered; with 100 of 880 bytes, Holds(96, 4) is true but
    // Holds(98, 4) is false.
    Available = int(in.gcount());
    return Available;
}

uint32_t TRecordBytes::UInt32At(int offset) const {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(Bytes[size_t(offset + i)]) << (8 * i);
    return v;
}

void TRecordBytes::Get(int offset, uint8_t& v) const {
    if (Holds(offset, 1))
        v = Bytes[size_t(offset)];
}

void TRecordBytes::Get(int offset, int8_t& v) const {
    if (Holds(offset, 1))
        v = int8_t(Bytes[size_t(offset)]);
}

void TRecordBytes::Get(int offset, int16_t& v) const {
    if (Holds(offset, 2))
        v = int16_t(uint16_t(Bytes[size_t(offset)] | (Bytes[size_t(offset + 1)] << 8)));
}

void TRecordBytes::Get(int offset, uint32_t& v) const {
    if (Holds(offset, 4))
        v = UInt32At(offset);
}

void TRecordBytes::Get(int offset, int32_t& v) const {
    if (Holds(offset, 4))
        v = int32_t(UInt32At(offset));
}

void TRecordBytes::Get(int offset, float& v) const {
    if (Holds(offset, 4))
        v = std::bit_cast<float>(UInt32At(offset));
}

void TRecordBytes::Get(int offset, bool& v) const {
    if (Holds(offset, 1))
        v = Bytes[size_t(offset)] != 0;
}

void TRecordBytes::GetShortString(int offset, TShortString& s) const {
    // The whole 256-byte field must have arrived, not just the length byte and the characters it
    // counts.
    if (!Holds(offset, ShortStringFieldSize))
        return;
    const auto* first = reinterpret_cast<const char*>(Bytes.data()) + offset + 1;
    // The length byte, at most 255, is taken as the character count.
    s.assign(first, Bytes[size_t(offset)]);
}
