// TProgressForm: the progress window of the bitmap export, hidden until an export runs.
#pragma once

#include <QDialog>

class TProgressForm : public QDialog {
public:
    explicit TProgressForm(QWidget* parent = nullptr);
};
