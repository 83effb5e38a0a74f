// TProgressForm: the progress window of the bitmap export, hidden until an export runs.
#include "app/Progress.h"

TProgressForm::TProgressForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ProgressForm");
    setWindowTitle("Tessarine");
}
