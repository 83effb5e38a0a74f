// Captions made from a file name or a user's text, for widgets that read '&' as a shortcut mark.
#pragma once

#include <QString>

// text as a tab, button or menu caption that shows it as written: each '&' doubled, so that
// "Rock&Roll" does not lose its '&' to an underlined R.
inline QString ShownAsWritten(QString text) {
    return text.replace('&', "&&");
}
