// The rules of the "Object Properties" dialog.
#include "editing/ObjectProperties.h"

#include "editing/AnsiText.h"
#include "editing/EditorState.h"
#include "editing/NumberFormat.h"
#include "scene/BaseObject.h"

#include <bit>

namespace {
// Line breaks are first brought to LF in two steps (CR LF, then any lone CR) and only then widened
// to CR LF, so "a\r\nb", "a\rb" and "a\nb" all store as "a\r\nb", and no CR is ever doubled.
std::string StoredDescription(const QString& text) {
    QString crlf = text;
    crlf.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    std::string bytes = ToAnsiText(crlf);
    // A line break cut in half would leave a bare CR at the end.
    if (!bytes.empty() && bytes.back() == '\r' && bytes.size() == size_t(ShortStringMax))
        bytes.pop_back();
    return bytes;
}

// Nothing for any text ParseFloatValue rejects: letters, a foreign decimal point, or a value
// outside the Single range.
std::optional<float> TypedPrice(const TPropertyTexts& typed, char separator) {
    return ParseFloatValue(typed.Price.toStdString(), separator);
}
} // namespace

// Stored CR LF pairs become LF for the multi-line edit; the price shows in the general format, so
// a stored 0.1 reads 0.100000001490116.
TPropertyTexts PropertyTextsOf(const TBaseObject& object, char separator) {
    QString description = FromAnsiText(object.Data.Description);
    description.replace("\r\n", "\n");
    return {FromAnsiText(object.Data.Name),
            QString::fromStdString(FormatGeneralValue(object.Data.Price, separator)), description};
}

std::optional<QString> InvalidPrice(const TPropertyTexts& shown, const TPropertyTexts& typed,
                                    char separator) {
    // An unchanged text is never parsed; a stored NAN shows as "NAN", which ParseFloatValue
    // rejects, yet it still passes here.
    if (typed.Price == shown.Price || TypedPrice(typed, separator))
        return std::nullopt;
    return typed.Price;
}

TPropertyApplyResult ApplyProperties(TEditorState& state, const TPropertyTexts& shown,
                                     const TPropertyTexts& typed, char separator) {
    TBaseObject* object = state.Selected();
    if (!object)
        return {};
    // The check comes before any field is written, so a bad price also leaves the name and
    // description as they were.
    if (auto invalid = InvalidPrice(shown, typed, separator))
        return {false, invalid};

    TObjectData& d = object->Data;
    const std::string name = ToAnsiText(typed.Name);
    const std::string description = StoredDescription(typed.Description);
    float price = d.Price;
    if (typed.Price != shown.Price)
        price = *TypedPrice(typed, separator);
    // Bit patterns are compared, so a NAN price equals itself (== would call it changed) and 0
    // against -0 counts as a change.
    const bool changed = name != d.Name || description != d.Description ||
                         std::bit_cast<uint32_t>(price) != std::bit_cast<uint32_t>(d.Price);
    // All three fields are written even when equal; Applied is true either way, and only Modified
    // depends on a difference.
    d.Name = name;
    d.Description = description;
    d.Price = price;
    if (changed)
        state.Modified = true;
    return {true, std::nullopt};
}
