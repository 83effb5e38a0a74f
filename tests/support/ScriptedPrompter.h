// A prompter for tests: records every box, dialog and beep, and answers from a script
// instead of waiting for a person.
#pragma once

#include "app/Prompter.h"

#include <deque>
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

    std::vector<TMessageCall> Messages;
    std::vector<QString> Dialogs; // object names of the dialogs run
    int Beeps = 0;

    int Message(const QString& caption, const QString& text, TMessageIcon icon,
                int buttons) override;
    int RunDialog(QDialog& dialog) override;
    void Beep() override { ++Beeps; }
};
