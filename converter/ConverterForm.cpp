// TForm1: Pixmill's only window, a thin shell over the converting in Converter.
#include "converter/ConverterForm.h"

#include "cg/FileUtils.h"
#include "converter/Converter.h"
#include "converter/ConverterPrompter.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTreeView>

#include <algorithm>
#include <exception>

namespace {
constexpr QSize FormSize(365, 351);
constexpr QRect DriveBoxRect(8, 8, 249, 19);
constexpr QRect FolderTreeRect(8, 32, 249, 265);
constexpr QRect ConvertRect(272, 8, 75, 25);
constexpr QRect ExitRect(272, 40, 75, 25);
constexpr QPoint StatusPos(8, 304);

QString CleanFolder(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath());
}
} // namespace

TForm1::TForm1(TConverterPrompter& prompter, const QString& startFolder, QWidget* parent)
    : QWidget(parent), Prompter(prompter) {
    setObjectName("Form1");
    setWindowTitle("Tessarine Texture converter");
    setFont(QFont("MS Sans Serif", 8));
    resize(FormSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    BuildControls();
    FillDrives();
    ShowFolder(startFolder);
    FormCreate();
}

void TForm1::BuildControls() {
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName("DriveComboBox1");
    DriveComboBox1->setGeometry(DriveBoxRect);

    FolderModel = new QFileSystemModel(this);
    FolderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    DirectoryOutline1 = new QTreeView(this);
    DirectoryOutline1->setObjectName("DirectoryOutline1");
    DirectoryOutline1->setGeometry(FolderTreeRect);
    DirectoryOutline1->setModel(FolderModel);
    DirectoryOutline1->setHeaderHidden(true);
    for (int column = 1; column < FolderModel->columnCount(); ++column)
        DirectoryOutline1->hideColumn(column);
    DirectoryOutline1->setSortingEnabled(true);
    DirectoryOutline1->sortByColumn(0, Qt::AscendingOrder);
    DirectoryOutline1->setAnimated(false);
    DirectoryOutline1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    Button1 = new QPushButton("Convert", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(ConvertRect);
    Button2 = new QPushButton("Exit", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(ExitRect);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(StatusPos.x(), StatusPos.y(), FormSize.width() - 2 * StatusPos.x(),
                        Label1->fontMetrics().height() + 2);

    connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
    connect(DirectoryOutline1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (MovingTree || !current.isValid())
                    return;
                Folder = FolderModel->filePath(current);
                DirectoryOutline1Change();
            });
    connect(FolderModel, &QFileSystemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                HideOtherFolders(parent, first, last);
                QueueReveal();
            });
    // The model reads folders in the background, in no fixed order, and sorts each after
    // it: until the user takes the tree over, every change may have moved the current
    // folder, so it is opened, selected and scrolled into view again.
    connect(FolderModel, &QFileSystemModel::directoryLoaded, this, [this] { QueueReveal(); });
    connect(FolderModel, &QFileSystemModel::layoutChanged, this, [this] { QueueReveal(); });
    connect(DirectoryOutline1->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { RevealPending = false; });
    DirectoryOutline1->installEventFilter(this);
    DirectoryOutline1->viewport()->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// One entry per mounted volume, by its root folder, with its label when it has one.
void TForm1::FillDrives() {
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        return a.rootPath() < b.rootPath();
    });
    for (const QStorageInfo& volume : volumes) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        const QString label = volume.name();
        DriveComboBox1->addItem(label.isEmpty() ? root : root + " [" + label + "]", root);
    }
}

// The tree shows the drive's root folder as its one top item, with its folders below.
void TForm1::RootTreeAt(const QString& driveRoot) {
    DriveRoot = driveRoot;
    FolderModel->setRootPath(driveRoot);
    const QModelIndex root = FolderModel->index(driveRoot);
    DirectoryOutline1->setRootIndex(root.parent());
    HideOtherFolders(root.parent(), 0, FolderModel->rowCount(root.parent()) - 1);
    DirectoryOutline1->expand(root);
}

// Beside the drive's root folder the tree shows nothing: its neighbours (the other folders
// of the folder a volume is mounted on) belong to other drives.
void TForm1::HideOtherFolders(const QModelIndex& parent, int first, int last) {
    if (parent != DirectoryOutline1->rootIndex())
        return;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = FolderModel->index(row, 0, parent);
        DirectoryOutline1->setRowHidden(row, parent,
                                        QDir::cleanPath(FolderModel->filePath(index)) !=
                                            QDir::cleanPath(DriveRoot));
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        RevealPending = false; // the user's own scrolling and choosing win from here on
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::QueueReveal() {
    if (!RevealPending || RevealQueued)
        return;
    RevealQueued = true;
    // After the view has taken in the change that asked for it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            RevealQueued = false;
            if (RevealPending)
                RevealFolder();
        },
        Qt::QueuedConnection);
}

// The current folder opened down to, selected and in view, as far as the model has read it.
void TForm1::RevealFolder() {
    const QModelIndex index = FolderModel->index(Folder);
    if (!index.isValid())
        return;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        DirectoryOutline1->expand(above);
    DirectoryOutline1->expand(index);
    if (DirectoryOutline1->currentIndex() != index) {
        MovingTree = true;
        DirectoryOutline1->setCurrentIndex(index);
        MovingTree = false;
    }
    DirectoryOutline1->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// Moves the tree to folder, opening the folders above it, without listing it.
void TForm1::ShowFolder(const QString& folder) {
    const QString path = CleanFolder(folder);
    const QString driveRoot = QStorageInfo(path).rootPath();
    if (driveRoot != DriveRoot) {
        const int item = DriveComboBox1->findData(driveRoot);
        if (item >= 0)
            DriveComboBox1->setCurrentIndex(item);
        RootTreeAt(driveRoot);
    }
    Folder = path;
    RevealPending = true;
    RevealFolder();
}

void TForm1::ChooseFolder(const QString& folder) {
    ShowFolder(folder);
    DirectoryOutline1Change();
}

void TForm1::FormCreate() {
    Label1->clear();
    DirectoryOutline1Change();
}

// A new drive: the tree shows that drive from its root folder, which becomes the current one.
void TForm1::DriveComboBox1Change() {
    const QString root = DriveComboBox1->currentData().toString();
    if (root.isEmpty())
        return;
    RootTreeAt(root);
    ChooseFolder(root);
}

void TForm1::DirectoryOutline1Change() {
    FileList = ListBitmapFiles(Folder);
    Label1->setText(FoundCaption(FileList.size()));
}

void TForm1::Button1Click() {
    FileList = ListBitmapFiles(Folder);
    SortWithoutCase(FileList);
    TConvertSteps steps;
    steps.Pause = Pause;
    steps.Wait = Wait;
    // The work runs on this thread: the status line is painted now, not after the run.
    steps.Converting = [this](const QString& name) {
        Label1->setText(ConvertingCaption(name));
        Label1->repaint();
    };
    try {
        ConvertFiles(Folder, FileList, steps);
    } catch (const std::exception& e) {
        // The status line keeps the name of the file the run stopped at.
        Prompter.ShowError(QString::fromStdString(e.what()));
        return;
    }
    Label1->setText(ConvertedCaption(FileList.size()));
}

void TForm1::Button2Click() {
    close();
}
