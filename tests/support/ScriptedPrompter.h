// A prompter for tests: records every box, dialog and beep, and answers from a script
// instead of waiting for a person.
#pragma once

#include "app/Prompter.h"

#include <deque>
#include <functional>
#include <optional>
#include <QColor>
#include <QString>
#include <vector>

class TScriptedPrompter : public TPrompter {
public:
    struct TMessageCall {
        QString Caption, Text;
        TMessageIcon Icon;
        int Buttons;
    };

    // Answers for the next message boxes, in order; without one a box answers with the
    // first of its buttons (Ok, Cancel, Yes, No in that order).
    std::deque<int> MessageAnswers;
    // Results for the next modal dialogs; without one a dialog is rejected.
    std::deque<int> DialogResults;
    // Actions for the next modal dialogs, taken before DialogResults: the dialog is shown
    // (not modally), the action works its controls as a user would, and the dialog's own
    // result is returned; a dialog the action left open is closed as rejected.
    std::deque<std::function<void(QDialog&)>> DialogActions;

    // Answers for the next colour dialogs: a colour confirms, nothing cancels; without
    // one a dialog is cancelled.
    std::deque<std::optional<QColor>> ColourAnswers;

    std::vector<TMessageCall> Messages;
    std::vector<QString> Dialogs; // object names of the dialogs run
    int Beeps = 0;
    std::vector<QColor> ColourDialogs; // the colours the dialogs started at

    // Answers for the next open and save dialogs, each in its own list: a path chooses it,
    // nothing cancels; without one a dialog is cancelled.
    std::deque<std::optional<QString>> OpenAnswers, SaveAnswers;
    struct TFileDialogCall {
        bool Save;
        QString Filter, DefaultSuffix;
    };
    std::vector<TFileDialogCall> FileDialogs;

    int Message(const QString& caption, const QString& text, TMessageIcon icon,
                int buttons) override;
    int RunDialog(QDialog& dialog) override;
    void Beep() override { ++Beeps; }
    bool PickColour(const QColor& initial, QColor& chosen) override;
    bool OpenFileName(const QString& filter, const QString& defaultSuffix, QString& path) override;
    bool SaveFileName(const QString& filter, const QString& defaultSuffix, QString& path) override;
};
