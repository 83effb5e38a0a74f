// TAboutDlg: the "About Tessarine" dialog.
#pragma once

#include <QDialog>

class TAboutDlg : public QDialog {
public:
    explicit TAboutDlg(QWidget* parent = nullptr);
};
