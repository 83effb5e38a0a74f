// TForm1: Pixmill's only window. A drive box and a folder tree choose the folder, "Convert"
// turns its bitmaps into texture files, "Exit" ends the program; the status line reports.
#pragma once

#include <QDir>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;
class TConverterPrompter;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Opens on startFolder, on the drive (mounted volume) that holds it.
    explicit TForm1(TConverterPrompter& prompter, const QString& startFolder = QDir::currentPath(),
                    QWidget* parent = nullptr);

    // The rest after each converted file, and how it is taken (a sleep without one).
    std::chrono::milliseconds Pause{50};
    std::function<void(std::chrono::milliseconds)> Wait;

    // The folder on show in the tree, whose bitmaps "Convert" converts.
    QString CurrentFolder() const { return Folder; }
    // Makes folder the current one in the tree (changing drive when needed) and lists it.
    void ChooseFolder(const QString& folder);

private:
    void BuildControls();
    void FillDrives();
    void RootTreeAt(const QString& driveRoot);
    void HideOtherFolders(const QModelIndex& parent, int first, int last);
    void ShowFolder(const QString& folder);
    void QueueReveal();
    void RevealFolder();
    bool eventFilter(QObject* watched, QEvent* event) override;

    void FormCreate();
    void DriveComboBox1Change();
    void DirectoryOutline1Change();
    void Button1Click();
    void Button2Click();

    TConverterPrompter& Prompter;
    QComboBox* DriveComboBox1 = nullptr;
    QTreeView* DirectoryOutline1 = nullptr;
    QFileSystemModel* FolderModel = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Label1 = nullptr;

    QStringList FileList; // the *.bmp names of the folder on show
    QString Folder;
    QString DriveRoot;
    bool MovingTree = false;    // the tree's current folder is being set by the program
    bool RevealPending = false; // the tree follows the current folder until the user acts
    bool RevealQueued = false;
};
