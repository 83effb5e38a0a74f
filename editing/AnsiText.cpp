// Windows-1252 conversion of the records' 8-bit strings.
#include "editing/AnsiText.h"

#include "scene/TessTypes.h"

#include <QList>

namespace {
// Characters of the bytes 80..9F hex; the unassigned ones keep their own number.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char ByteOf(char32_t c) {
    // Code points below 80 hex and from A0 to FF hex have the same number in the code page, so
    // each is returned as that byte: U+00E9 gives byte E9.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // Anything else is looked up in the table, and its index plus 80 hex is the byte; a code point
    // found nowhere, including one beyond 16 bits, gives '?'.
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] == c)
            return char(0x80 + i);
    return '?';
}
} // namespace

std::string ToAnsiText(const QString& text) {
    std::string bytes;
    for (char32_t c : text.toUcs4()) {
        if (bytes.size() == size_t(ShortStringMax))
            break;
        bytes += ByteOf(c);
    }
    return bytes;
}

QString FromAnsiText(const std::string& bytes) {
    QString text;
    text.reserve(qsizetype(bytes.size()));
    // Only bytes 80..9F go through the table; every other byte becomes the code point of the same
    // number.
    for (unsigned char b : bytes)
        text += QChar(b >= 0x80 && b < 0xA0 ? HighControls[b - 0x80] : char16_t(b));
    return text;
}
