// TQtConverterPrompter: the real error box, titled with the application's name.
#include "converter/ConverterPrompter.h"

#include <QApplication>
#include <QMessageBox>

void TQtConverterPrompter::ShowError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    Parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
