// TAboutDlg: the "About Tessarine" dialog.
#include "about/About.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TAboutDlg::TAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutDlg");
    setWindowTitle("About Tessarine");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Tessarine", this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName("OKButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
