// The rules of the "Object Properties" dialog: the texts it shows for an object and the
// checked taking back of what was typed.
#pragma once

#include <QString>

#include <optional>
#include <string>

class TBaseObject;
struct TEditorState;

// The dialog's three fields. The description shows its stored line breaks (CR LF) as
// plain line feeds, the way a multi-line edit holds them.
struct TPropertyTexts {
    QString Name, Price, Description;
};

// The texts for the object; the price in the general number format.
TPropertyTexts PropertyTextsOf(const TBaseObject& object, char separator = '.');

// The price text that makes the typed texts unusable, if any. A price text that was not
// changed since the dialog was filled always passes, so a value the format cannot give
// back exactly (or a NAN from a file) is kept as it is.
std::optional<QString> InvalidPrice(const TPropertyTexts& shown, const TPropertyTexts& typed,
                                    char separator = '.');

struct TPropertyApplyResult {
    bool Applied = false;                // the object took the typed texts
    std::optional<QString> InvalidPrice; // set when nothing was applied for it
};

// Checks everything first and stores nothing unless all of it is valid; then the name and
// the description (line feeds stored as CR LF) in Windows-1252, each cut to 255 bytes,
// and the price as the nearest Single unless its text is unchanged. Sets Modified when a
// field of the selected object changed. Nothing happens without a selection.
TPropertyApplyResult ApplyProperties(TEditorState& state, const TPropertyTexts& shown,
                                     const TPropertyTexts& typed, char separator = '.');
