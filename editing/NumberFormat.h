// The number texts of the Modify panel's transform fields, and the reading of typed ones.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Fixed point with two decimals after rounding to at most three significant digits:
// 16.00, 12.30, 123.00, -5.50. A value of 1000 or more in magnitude (after rounding) is
// written as 1.23E3, 5E3, -5E3. separator is the locale's decimal separator.
std::string FormatTransformValue(float value, char separator = '.');

// The widest texts FormatTransformValue gives, for sizing the fields that show them:
// negative, in the fixed form with three whole digits and in the exponent form with three
// digits and a two-digit exponent.
std::vector<std::string> WidestTransformTexts(char separator = '.');

// The user's locale's decimal separator, where it is a single ASCII character; '.'
// otherwise.
char LocaleDecimalSeparator();

// A typed decimal number (leading and trailing blanks allowed, an exponent allowed, no
// group separators), or nothing when the text is not one, is not finite, or lies outside
// the range of a Single.
std::optional<float> ParseFloatValue(const std::string& text, char separator = '.');

// The message for a text that is not a number: "'abc' is not a valid floating point value".
std::string InvalidFloatMessage(const std::string& text);

// The general number format: the value rounded to 15 significant digits, trailing zeros
// dropped, as a plain decimal (12.5, 0, 0.05, 0.100000001490116); from 1E15 up or below
// 0.0001 in magnitude as the first digit, the further digits after the separator, E and
// the exponent without leading zeros (5E-5, 1.5E20). NAN, INF and -INF as such.
std::string FormatGeneralValue(double value, char separator = '.');
