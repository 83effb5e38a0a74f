// TAboutDlg: the "About Tessarine" dialog: the program picture, the version and the system
// figures, refreshed once a second while the dialog is shown.
#pragma once

#include "about/SysInfo.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QPixmap;
class QTimer;

class TAboutDlg : public QDialog {
public:
    // picture is the program picture, shown stretched. Without a source the figures are
    // the running system's.
    explicit TAboutDlg(const QPixmap& picture, QWidget* parent = nullptr,
                       std::unique_ptr<TSysFigureSource> source = nullptr);

    // Takes the OpenGL driver strings from the context that is current, once: later calls
    // keep the first strings read. Without a current context nothing is read.
    void ReadDriverStrings();
    // The driver strings as given (a string that could not be read is empty).
    void SetDriverStrings(std::optional<QString> vendor, std::optional<QString> renderer,
                          std::optional<QString> version);

    const TSysInfo& SysInfo() const { return Figures; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void Timer1Timer();
    void FillLabels();
    // Each line whole, wrapped where it is wider than the box; the box, the dialog and the
    // OK button make room below when a line takes more than one row.
    void LayOutLines();

    TSysInfo Figures;
    std::optional<QString> Vendor, Renderer, Version;
    bool DriverStringsRead = false;

    QTimer* Timer1 = nullptr;
    QLabel* lblMemory = nullptr;
    QLabel* lblDisk = nullptr;
    QLabel* lblResources = nullptr;
    QLabel* lblOpenGL = nullptr;
    QWidget* GroupBox1 = nullptr;
    QWidget* Button1 = nullptr;
};
