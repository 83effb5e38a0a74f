// Builds record bytes in tests by hand, from the documented offsets, little-endian.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

// Writes little-endian fields into a byte string of fixed size, set at construction. Each setter
// returns the builder, so calls chain. No offset is checked against that size, so every field
// written must fit inside it.
class RecordBytesBuilder {
public:
    explicit RecordBytesBuilder(size_t size, char fill = 0) : Bytes(size, fill) {}

    RecordBytesBuilder& U8(size_t at, uint8_t v) {
        Bytes[at] = char(v);
        return *this;
    }
    RecordBytesBuilder& U32(size_t at, uint32_t v) {
        // Writes the least significant byte first: 0x01020304 written at offset 0 gives the bytes
        // 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            Bytes[at + i] = char((v >> (8 * i)) & 0xFF);
        return *this;
    }
    RecordBytesBuilder& I32(size_t at, int32_t v) { return U32(at, uint32_t(v)); }
    // Stores the float's bit pattern as it is, so a negative zero keeps its sign bit in the bytes.
    RecordBytesBuilder& F32(size_t at, float v) { return U32(at, std::bit_cast<uint32_t>(v)); }
    RecordBytesBuilder& Vec(size_t at, float x, float y, float z, float w) {
        return F32(at, x).F32(at + 4, y).F32(at + 8, z).F32(at + 12, w);
    }
    // Length byte and characters; the rest of the 256-byte field is left as it is.
    RecordBytesBuilder& Str(size_t at, const std::string& s) {
        U8(at, uint8_t(s.size()));
        std::memcpy(&Bytes[at + 1], s.data(), s.size());
        return *this;
    }
    RecordBytesBuilder& Fill(size_t at, size_t count, char v) {
        std::memset(&Bytes[at], v, count);
        return *this;
    }

    std::string Bytes;
};

// Reads back what U32 writes, putting the four bytes together least significant first.
inline uint32_t U32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return v;
}

inline float F32At(const std::string& bytes, size_t at) {
    return std::bit_cast<float>(U32At(bytes, at));
}
