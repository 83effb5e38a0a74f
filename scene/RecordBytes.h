// A fixed-layout byte record: little-endian fields written and read at given offsets.
#pragma once

#include "scene/TessTypes.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

// Bytes are built explicitly, never copied from a C++ struct, so the layout does not depend
// on the compiler's padding. A record read from a stream that ended early holds fewer bytes
// than its size; the Get functions then change only the fields it fully holds.
class TRecordBytes {
public:
    explicit TRecordBytes(int size);

    int Size() const { return int(Bytes.size()); }
    const uint8_t* Data() const { return Bytes.data(); }

    void PutUInt8(int offset, uint8_t v);
    void PutInt8(int offset, int8_t v) { PutUInt8(offset, uint8_t(v)); }
    void PutInt16(int offset, int16_t v);
    void PutUInt32(int offset, uint32_t v);
    void PutInt32(int offset, int32_t v) { PutUInt32(offset, uint32_t(v)); }
    void PutSingle(int offset, float v);
    // A 256-byte field: the length byte, the characters, zeros after them.
    void PutShortString(int offset, const TShortString& s);
    void WriteTo(std::ostream& out) const;

    // Reads up to Size() bytes; returns how many arrived.
    std::streamsize ReadFrom(std::istream& in);
    bool Holds(int offset, int count) const { return offset + count <= Available; }

    void Get(int offset, uint8_t& v) const;
    void Get(int offset, int8_t& v) const;
    void Get(int offset, int16_t& v) const;
    void Get(int offset, uint32_t& v) const;
    void Get(int offset, int32_t& v) const;
    void Get(int offset, float& v) const;
    void Get(int offset, bool& v) const;
    void GetShortString(int offset, TShortString& s) const;

private:
    uint32_t UInt32At(int offset) const;

    std::vector<uint8_t> Bytes;
    int Available;
};

constexpr int ShortStringFieldSize = 256;
