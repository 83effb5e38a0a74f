// TProgressForm: the progress window of the bitmap export, hidden until an export runs.
#pragma once

#include <QDialog>

class QProgressBar;

class TProgressForm : public QDialog {
public:
    explicit TProgressForm(QWidget* parent = nullptr);

    // Empties the bar and shows the window without making it modal.
    void Start();
    // One step of 10 on the 0..120 bar, painted at once.
    void StepIt();
    int Position() const;

private:
    QProgressBar* ProgressBar1;
};
