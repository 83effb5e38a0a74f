// TPrompter: the one seam for everything modal (message boxes, modal dialogs, the beep),
// so that every command can run under a test without anyone clicking.
#pragma once

#include <QColor>
#include <QString>

class QDialog;

enum class TMessageIcon { None, Information, Warning, Critical, Question };

// Message-box buttons and answers; buttons may be combined.
enum TMessageButton { MessageOk = 0x1, MessageCancel = 0x2, MessageYes = 0x4, MessageNo = 0x8 };

class TPrompter {
public:
    virtual ~TPrompter() = default;

    // Shows a modal message box and returns the button the user chose (one of buttons;
    // MessageCancel, or MessageNo without Cancel, when the box was closed otherwise).
    virtual int Message(const QString& caption, const QString& text, TMessageIcon icon,
                        int buttons) = 0;
    // Runs a dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int RunDialog(QDialog& dialog) = 0;
    // The system's default beep.
    virtual void Beep() = 0;
    // The colour dialog, starting at initial. True with the chosen colour in chosen when
    // the user confirmed it; false, and chosen untouched, when cancelled.
    virtual bool PickColour(const QColor& initial, QColor& chosen) = 0;
    // The open and save file dialogs. filter names the files offered, as in
    // "Tessarine scene files (*.cgs)"; defaultSuffix (without the dot) is added to a typed
    // name that has none. True with the chosen path in path; false, and path untouched,
    // when cancelled. The save dialog asks before it replaces an existing file.
    virtual bool OpenFileName(const QString& filter, const QString& defaultSuffix,
                              QString& path) = 0;
    virtual bool SaveFileName(const QString& filter, const QString& defaultSuffix,
                              QString& path) = 0;
};
