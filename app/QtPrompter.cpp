// TQtPrompter: the prompter of the running program, with real boxes and the real beep.
#include "app/QtPrompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {
// Any value other than the four named icons, None included, gives no icon.
QMessageBox::Icon BoxIcon(TMessageIcon icon) {
    switch (icon) {
    case TMessageIcon::Information:
        return QMessageBox::Information;
    case TMessageIcon::Warning:
        return QMessageBox::Warning;
    case TMessageIcon::Critical:
        return QMessageBox::Critical;
    case TMessageIcon::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// Pairs each TMessageButton bit with its standard button; Message uses it both to add the
// requested buttons and to map the answer back.
constexpr struct {
    int Button;
    QMessageBox::StandardButton Standard;
} ButtonMap[] = {{MessageOk, QMessageBox::Ok},
                 {MessageCancel, QMessageBox::Cancel},
                 {MessageYes, QMessageBox::Yes},
                 {MessageNo, QMessageBox::No}};
} // namespace

int TQtPrompter::Message(const QString& caption, const QString& text, TMessageIcon icon,
                         int buttons) {
    // Built with NoButton, so only the buttons added from the buttons mask appear.
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::NoButton, Parent);
    // Application modal: no other window of the program takes input while it runs.
    box.setWindowModality(Qt::ApplicationModal);
    for (const auto& b : ButtonMap)
        if (buttons & b.Button)
            box.addButton(b.Standard);
    const int chosen = box.exec();
    for (const auto& b : ButtonMap)
        if (chosen == b.Standard)
            return b.Button;
    // No standard button matched: Cancel when it was offered or when No was not, else No; e.g.
    // Yes|No gives MessageNo, while Yes|No|Cancel and Ok alone give MessageCancel.
    return (buttons & MessageCancel) || !(buttons & MessageNo) ? MessageCancel : MessageNo;
}

int TQtPrompter::RunDialog(QDialog& dialog) {
    return dialog.exec();
}

void TQtPrompter::Beep() {
    QApplication::beep();
}

bool TQtPrompter::PickColour(const QColor& initial, QColor& chosen) {
    // getColor returns an invalid colour when the dialog is cancelled, which leaves chosen
    // unchanged.
    const QColor colour = QColorDialog::getColor(initial, Parent);
    if (!colour.isValid())
        return false;
    chosen = colour;
    return true;
}

namespace {
// Shared by both file methods: the save mode accepts a name that does not exist yet, the open mode
// only an existing file.
bool RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& filter,
                   const QString& defaultSuffix, QString& path) {
    QFileDialog dialog(parent);
    dialog.setObjectName(mode == QFileDialog::AcceptSave ? "SaveDialog1" : "OpenDialog1");
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultSuffix);
    // Replacing a file asks first (the dialog's own question).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // The empty check keeps first() from running on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().first();
    return true;
}
} // namespace

bool TQtPrompter::OpenFileName(const QString& filter, const QString& defaultSuffix, QString& path) {
    return RunFileDialog(Parent, QFileDialog::AcceptOpen, filter, defaultSuffix, path);
}

bool TQtPrompter::SaveFileName(const QString& filter, const QString& defaultSuffix, QString& path) {
    return RunFileDialog(Parent, QFileDialog::AcceptSave, filter, defaultSuffix, path);
}
