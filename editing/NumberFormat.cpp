// The number texts of the Modify panel's transform fields, and the reading of typed ones.
#include "editing/NumberFormat.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// The value rounded to three significant digits: its digits without the point, and the
// decimal exponent of the first one.
struct TDecimal {
    std::string Digits; // exactly three
    int Exponent;
};

TDecimal ThreeSignificantDigits(double magnitude) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2e", magnitude); // d.dde+XX
    return {std::string{text[0], text[2], text[3]}, std::atoi(text + 5)};
}

std::string ScientificText(const TDecimal& d, char separator) {
    std::string digits = d.Digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out(1, digits[0]);
    if (digits.size() > 1)
        out += separator + digits.substr(1);
    return out + "E" + std::to_string(d.Exponent);
}

// Digits with the exponent 0..2, as fixed point with two decimals.
std::string FixedText(const TDecimal& d, char separator) {
    std::string all = d.Digits + "00"; // enough places for two decimals in every case
    const size_t whole = size_t(d.Exponent) + 1;
    return all.substr(0, whole) + separator + all.substr(whole, 2);
}

} // namespace

std::string FormatTransformValue(float value, char separator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    const double magnitude = std::fabs(double(value));
    const std::string sign = value < 0 ? "-" : "";
    std::string text;
    if (magnitude < 1) {
        // Two decimals hold fewer than three significant digits here.
        char fixed[16];
        std::snprintf(fixed, sizeof fixed, "%.2f", magnitude);
        fixed[1] = separator;
        text = fixed;
        if (text == std::string("0") + separator + "00")
            return text; // no sign on a value that shows as zero
    } else {
        const TDecimal d = ThreeSignificantDigits(magnitude);
        text = d.Exponent >= 3 ? ScientificText(d, separator) : FixedText(d, separator);
    }
    return sign + text;
}

std::optional<float> ParseFloatValue(const std::string& text, char separator) {
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    std::string number = text.substr(first, last - first + 1);
    if (number[0] == '+')
        number.erase(0, 1);
    // Only the locale's separator counts as the decimal point.
    if (separator != '.') {
        if (number.find('.') != std::string::npos)
            return std::nullopt;
        for (char& c : number)
            if (c == separator)
                c = '.';
    }
    // Digits, a point, an exponent and signs only: from_chars would also take "inf" and
    // "nan", which no one types as a position.
    if (number.find_first_not_of("0123456789.eE+-") != std::string::npos)
        return std::nullopt;
    double parsed = 0;
    const char* end = number.data() + number.size();
    const auto [ptr, error] = std::from_chars(number.data(), end, parsed);
    if (error != std::errc() || ptr != end || !std::isfinite(parsed) ||
        std::fabs(parsed) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(parsed);
}

std::string InvalidFloatMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

std::string FormatGeneralValue(double value, char separator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0"; // -0 too
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value)); // d.dddddddddddddde+XX
    std::string digits = std::string(1, text[0]) + std::string(text + 2, 14);
    const int exponent = std::atoi(text + 17);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1)
            out += separator + digits.substr(1);
        return out + "E" + std::to_string(exponent);
    }
    if (exponent < 0)
        return out + "0" + separator + std::string(size_t(-exponent - 1), '0') + digits;
    const size_t whole = size_t(exponent) + 1;
    if (digits.size() <= whole)
        return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + separator + digits.substr(whole);
}

std::vector<std::string> WidestTransformTexts(char separator) {
    std::vector<std::string> texts;
    for (const float value : {-999.0f, -888.0f, -9.99e37f, -8.88e37f, -3.39e38f})
        texts.push_back(FormatTransformValue(value, separator));
    return texts;
}

char LocaleDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 0x80 ? char(point[0].unicode()) : '.';
}
