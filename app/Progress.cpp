// TProgressForm: the progress window of the bitmap export, hidden until an export runs.
#include "app/Progress.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace {
constexpr int ProgressStep = 10, ProgressMax = 120;
}

TProgressForm::TProgressForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ProgressForm");
    setWindowTitle("Exporting bitmaps");
    setFixedSize(371, 122);
    auto* label = new QLabel("Exporting Bitmaps. Please wait...", this);
    label->setObjectName("Label1");
    label->move(120, 16);
    label->adjustSize();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(24, 56, 313, 25);
    ProgressBar1->setRange(0, ProgressMax);
    ProgressBar1->setTextVisible(false);
}

void TProgressForm::Start() {
    ProgressBar1->setValue(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
}

void TProgressForm::StepIt() {
    ProgressBar1->setValue(std::min(ProgressMax, ProgressBar1->value() + ProgressStep));
    ProgressBar1->repaint();
}

int TProgressForm::Position() const {
    return ProgressBar1->value();
}
