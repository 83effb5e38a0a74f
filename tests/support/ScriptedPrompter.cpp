// A prompter for tests: records every box, dialog and beep, and answers from a script
// instead of waiting for a person.
#include "support/ScriptedPrompter.h"

#include <QDialog>

int TScriptedPrompter::Message(const QString& caption, const QString& text, TMessageIcon icon,
                               int buttons) {
    // Every box is recorded before it is answered, whether or not a scripted answer exists.
    Messages.push_back({caption, text, icon, buttons});
    if (!MessageAnswers.empty()) {
        const int answer = MessageAnswers.front();
        MessageAnswers.pop_front();
        return answer;
    }
    // Fallback: the first of Ok, Cancel, Yes, No present in the mask, so Yes|No answers Yes; a
    // mask with none of them answers Cancel.
    for (int b : {MessageOk, MessageCancel, MessageYes, MessageNo})
        if (buttons & b)
            return b;
    return MessageCancel;
}

// Each dialog's object name is recorded first. A queued action takes precedence, and DialogResults
// are consulted only once no actions remain.
int TScriptedPrompter::RunDialog(QDialog& dialog) {
    Dialogs.push_back(dialog.objectName());
    if (!DialogActions.empty()) {
        const auto action = DialogActions.front();
        DialogActions.pop_front();
        // Preset to Rejected so an action that closes the dialog without accepting it reads as
        // rejected.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        action(dialog);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }
    if (DialogResults.empty())
        return QDialog::Rejected;
    const int result = DialogResults.front();
    DialogResults.pop_front();
    return result;
}

bool TScriptedPrompter::PickColour(const QColor& initial, QColor& chosen) {
    // The starting colour is recorded even when no answer is queued.
    ColourDialogs.push_back(initial);
    if (ColourAnswers.empty())
        return false;
    const std::optional<QColor> answer = ColourAnswers.front();
    ColourAnswers.pop_front();
    // On a cancel, chosen keeps its previous value.
    if (answer)
        chosen = *answer;
    return answer.has_value();
}

namespace {
// Consumes one entry; an empty optional cancels and leaves path untouched.
bool Answer(std::deque<std::optional<QString>>& answers, QString& path) {
    if (answers.empty())
        return false;
    const std::optional<QString> answer = answers.front();
    answers.pop_front();
    if (answer)
        path = *answer;
    return answer.has_value();
}
} // namespace

bool TScriptedPrompter::OpenFileName(const QString& filter, const QString& defaultSuffix,
                                     QString& path) {
    // Save is false for open dialogs, so FileDialogs tells the two kinds apart in call order.
    FileDialogs.push_back({false, filter, defaultSuffix});
    return Answer(OpenAnswers, path);
}

bool TScriptedPrompter::SaveFileName(const QString& filter, const QString& defaultSuffix,
                                     QString& path) {
    FileDialogs.push_back({true, filter, defaultSuffix});
    return Answer(SaveAnswers, path);
}
