// Text typed in the widgets and the 8-bit strings of the records: one fixed code page,
// Windows-1252, whatever the system's locale.
#pragma once

#include <QString>

#include <string>

// Each character becomes its Windows-1252 byte; a character the code page cannot hold
// becomes '?'. The result is cut to 255 bytes, the most a record's string field holds.
std::string ToAnsiText(const QString& text);

// Each byte as its Windows-1252 character. The five bytes the code page leaves unassigned
// (81, 8D, 8F, 90, 9D hex) come back as the control characters of the same number, so
// they survive a round trip.
QString FromAnsiText(const std::string& bytes);
