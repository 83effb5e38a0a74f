// The persistent record of a scene object. In files it is 880 bytes, little-endian,
// with 8-bit strings as a length byte and up to 255 characters in a 256-byte field.
#pragma once

#include "cg/CgTypes.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

// Names, descriptions and texture paths as stored: raw 8-bit (Windows-1252) bytes,
// at most 255 of them. Converted to and from QString only at the user interface.
using TShortString = std::string;

constexpr int ObjectRecordSize = 880;
constexpr int ShortStringMax = 255;

// Cuts a string to the 255 characters a short string can hold.
TShortString ToShortString(const std::string& s);

struct TObjectData {
    TShortString Name;
    float Price = 0;
    TShortString Description;
    TCGRGBA Colour;
    int32_t VertTiling = 0;
    int32_t HorzTiling = 0;
    uint8_t ObjectType = 0;
    TCGVec4 Size;
    TCGVec4 Position;
    TCGVec4 Rotation;
    TCGVec4 HomePosition;
    uint32_t ListId = 0;
    bool Clipped = false;
    bool Textured = false;
    TShortString TextureName;

    // Bytes the program gives no meaning, kept as read so that a record from another
    // program survives a load and a save (a new object holds zeros): the three reserved
    // gaps, and the bytes of the Boolean fields, of which any but 0 reads as true and is
    // written back as it was while the field keeps that meaning.
    std::array<uint8_t, 3> ReservedAfterType{}, ReservedAfterClipped{}, ReservedAfterTextureName{};
    uint8_t ClippedByte = 0;
    uint8_t TexturedByte = 0;
};

// Writes the 880-byte form (the texture slot as four zero bytes, string fields zero after
// their last character).
void WriteObjectData(std::ostream& out, const TObjectData& data);

// Reads the 880-byte form. A record cut short by the end of the stream changes only
// the fields it fully holds; the rest keep the values they had. Returns the number of
// bytes read.
std::streamsize ReadObjectData(std::istream& in, TObjectData& data);
