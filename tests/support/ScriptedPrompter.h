// A prompter for tests: records every box, dialog and beep, and answers from a script
// instead of waiting for a person.
#pragma once

#include "app/Prompter.h"

#include <deque>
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

    // Answers for the next colour dialogs: a colour confirms, nothing cancels; without
    // one a dialog is cancelled.
    std::deque<std::optional<QColor>> ColourAnswers;

    std::vector<TMessageCall> Messages;
    std::vector<QString> Dialogs; // object names of the dialogs run
    int Beeps = 0;
    std::vector<QColor> ColourDialogs; // the colours the dialogs started at

    int Message(const QString& caption, const QString& text, TMessageIcon icon,
                int buttons) override;
    int RunDialog(QDialog& dialog) override;
    void Beep() override { ++Beeps; }
    bool PickColour(const QColor& initial, QColor& chosen) override;
};
