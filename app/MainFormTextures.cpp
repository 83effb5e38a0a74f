// TMainForm's Textures page: category tabs, the thumbnail grid with its hover and pick,
// Assign / Assign All, and the texture folders followed as other programs change them.
// The rules live in editing/TextureBrowser.
#include "app/MainForm.h"

#include "app/Prompter.h"
#include "app/TabControl.h"
#include "browser/TextureWatcher.h"
#include "browser/TexView.h"
#include "browser/ThumbnailLoader.h"
#include "cg/TextureRoots.h"
#include "cg/TextureStore.h"
#include "editing/TextureBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

void TMainForm::ConnectTextures() {
    TexTabCtl = TexturesPage->findChild<TTabControl*>("TexTabCtl");
    TexView = TexturesPage->findChild<TTexView*>("TexView");
    ScrollBox1 = TexturesPage->findChild<QScrollArea*>("ScrollBox1");
    edtFileName = TexturesPage->findChild<QLineEdit*>("edtFileName");
    edtTexSize = TexturesPage->findChild<QLineEdit*>("edtTexSize");
    imgCurrent = TexturesPage->findChild<QLabel*>("imgCurrent");
    imgSelected = TexturesPage->findChild<QLabel*>("imgSelected");
    TexView->OnHover = [this](int index) { TexViewMouseMove(index); };
    TexView->OnPick = [this](int index) { TexViewMouseUp(index); };
    connect(TexTabCtl, &TTabControl::CurrentChanged, this,
            [this](int tab) { TexTabCtlChange(tab); });
    connect(TexturesPage->findChild<QPushButton*>("btnAssign"), &QPushButton::clicked, this,
            [this] { btnAssignClick(); });
    connect(TexturesPage->findChild<QPushButton*>("btnAssignAll"), &QPushButton::clicked, this,
            [this] { btnAssignAllClick(); });

    ThumbnailLoader = new TThumbnailLoader(this);
    ThumbnailLoader->setObjectName("ThumbnailLoader");
    ThumbnailLoader->OnThumbnail = [this](int index, const TThumbnail& t) {
        ThumbnailArrived(index, t);
    };
    ThumbnailLoader->OnPageRead = [this] { TexturePageRead(); };
    // The rows that come into view are read next.
    connect(ScrollBox1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        const auto [first, last] = VisibleThumbnails();
        ThumbnailLoader->Prioritize(first, last);
    });
    TextureWatcher = new TTextureWatcher(this);
    TextureWatcher->setObjectName("TextureWatcher");
    connect(TextureWatcher, &TTextureWatcher::Settled, this, [this] { RefreshTextures(); });
}

void TMainForm::RescanTexturesIfMoved() {
    if (SceneTextureRoots(EditorState) != ScannedRoots)
        ScanTextureCategories();
}

void TMainForm::ScanTextureCategories() {
    ScannedRoots = SceneTextureRoots(EditorState);
    TexTabCtl->SetTabs(TextureCategories(ScannedRoots));
    if (TexTabCtl->Count() > 0)
        LoadTexturePage(TabCategory(0));
    else
        ShowTexturePage({}, false);
    WatchTextures();
}

std::pair<int, int> TMainForm::VisibleThumbnails() const {
    const QWidget* viewport = ScrollBox1->viewport();
    return TexView->CellsIn(QRect(TexView->mapFrom(viewport, QPoint(0, 0)), viewport->size()));
}

// The names show at once; the thumbnails arrive from the loader, those in view first. A
// refresh of the same category keeps the pictures of the files it still lists until their
// new ones arrive.
void TMainForm::LoadTexturePage(const QString& category, bool refresh) {
    ShowTexturePage(ListTexturePage(SceneTextureRoots(EditorState), category), refresh);
}

// The page's names in the grid, and its thumbnails asked of the loader; whatever of an
// earlier page is still to arrive is dropped.
void TMainForm::ShowTexturePage(const TTexturePage& page, bool refresh) {
    HoveredThumbnail = PickedThumbnail = -1;
    std::vector<QImage> thumbnails(size_t(page.Files.size()));
    std::vector<QSize> sizes(thumbnails.size());
    if (refresh) {
        QHash<QString, int> shown;
        for (int i = 0; i < int(TextureFiles.size()); ++i)
            shown.insert(TextureFiles[i], i);
        for (int i = 0; i < int(page.Files.size()); ++i) {
            const int old = shown.value(page.Files[i], -1);
            if (old >= 0) {
                thumbnails[size_t(i)] = Thumbnails[size_t(old)];
                sizes[size_t(i)] = TextureSizes[size_t(old)];
            }
        }
    } else {
        ReportedErrors.clear();
        ScrollBox1->verticalScrollBar()->setValue(0);
    }
    TextureFiles = page.Files;
    TexturePaths = page.Paths;
    Thumbnails = std::move(thumbnails);
    TextureSizes = std::move(sizes);
    TextureErrors.assign(Thumbnails.size(), std::string());
    TexView->SetPage(TextureFiles, Thumbnails);
    const auto [first, last] = VisibleThumbnails();
    ThumbnailLoader->Load(TexturePaths, first, last);
}

void TMainForm::ThumbnailArrived(int index, const TThumbnail& thumbnail) {
    Thumbnails[size_t(index)] = thumbnail.Picture;
    TextureSizes[size_t(index)] = thumbnail.Size;
    TextureErrors[size_t(index)] = thumbnail.Error;
    TexView->SetThumbnail(index, thumbnail.Picture);
    // A hover or pick that came first shows its picture now.
    if (index == HoveredThumbnail)
        TexViewMouseMove(index);
    if (index == PickedThumbnail && !thumbnail.Picture.isNull())
        imgSelected->setPixmap(QPixmap::fromImage(thumbnail.Picture));
}

// The files that cannot be read are reported once the page is read, in one box, while
// the page is still the one shown; a refresh reports only files that fail anew.
void TMainForm::TexturePageRead() {
    TTexturePage failed;
    for (size_t i = 0; i < TextureErrors.size(); ++i) {
        if (!TextureErrors[i].empty() && !ReportedErrors.contains(TextureFiles[qsizetype(i)])) {
            failed.Errors.push_back(TextureErrors[i]);
            ReportedErrors.insert(TextureFiles[qsizetype(i)]);
        }
    }
    if (const std::optional<std::string> error = TexturePageError(failed))
        ShowError(*error);
    WatchTextures(); // the page's files, once read: not while the window waits on a tab
}

bool TMainForm::TexturePageLoaded() const {
    return ThumbnailLoader->PageRead();
}

QString TMainForm::TabCategory(int tab) const {
    return TexTabCtl->TabText(tab);
}

void TMainForm::TexTabCtlChange(int tab) {
    if (tab < 0)
        return;
    LoadTexturePage(TabCategory(tab));
    TexView->repaint();
}

void TMainForm::TexViewMouseMove(int index) {
    if (index < 0 || index >= int(TextureFiles.size()) || !TextureErrors[size_t(index)].empty())
        return;
    HoveredThumbnail = index;
    edtFileName->setText(TextureFiles[index]);
    const QSize size = TextureSizes[size_t(index)];
    edtTexSize->setText(size.isEmpty() ? QString()
                                       : QString("%1, %2").arg(size.width()).arg(size.height()));
    if (Thumbnails[size_t(index)].isNull())
        imgCurrent->clear(); // until the thumbnail arrives
    else
        imgCurrent->setPixmap(QPixmap::fromImage(Thumbnails[size_t(index)]));
}

void TMainForm::TexViewMouseUp(int index) {
    if (index < 0 || index >= int(TextureFiles.size()) || !TextureErrors[size_t(index)].empty())
        return;
    const QString category = TabCategory(TexTabCtl->CurrentIndex());
    const std::optional<std::string> name = StoredTextureName(category, TextureFiles[index]);
    if (!name)
        return;
    SelectedTextureName = *name;
    PickedThumbnail = index;
    if (Thumbnails[size_t(index)].isNull())
        imgSelected->clear();
    else
        imgSelected->setPixmap(QPixmap::fromImage(Thumbnails[size_t(index)]));
}

void TMainForm::btnAssignClick() {
    if (const auto error = AssignTexture(EditorState, SelectedTextureName))
        ShowError(*error);
    FormResize();
    WatchTextures();
}

void TMainForm::btnAssignAllClick() {
    if (const auto error = AssignTextureToAll(EditorState, SelectedTextureName))
        ShowError(*error);
    FormResize();
    WatchTextures();
}

// The textures/ folder of each root (or the root, until it has one), each category folder,
// the files of the page on show and those the objects' textures come from.
void TMainForm::WatchTextures() {
    QStringList folders, files;
    const TTextureRoots roots = SceneTextureRoots(EditorState);
    const QStringList categories = TextureCategories(roots);
    for (const QString& folder : roots.TextureFolders()) {
        if (!QFileInfo(folder).isDir()) {
            folders << QDir::cleanPath(folder + "/..");
            continue;
        }
        folders << folder;
        for (const QString& category : categories)
            folders << folder + category;
    }
    for (const std::string& path : TexturePaths)
        files << QString::fromLocal8Bit(path);
    for (const std::string& path : SharedTextures().HeldFiles())
        files << QString::fromLocal8Bit(path);
    TextureWatcher->Watch(folders, files);
}

// Other programs changed the texture folders: the tabs, the page on show and the objects'
// textures follow the files as they are now.
void TMainForm::RefreshTextures() {
    const QString shown = TabCategory(TexTabCtl->CurrentIndex());
    const QStringList categories = TextureCategories(SceneTextureRoots(EditorState));
    if (categories != TexTabCtl->TabTexts()) {
        const QSignalBlocker quiet(TexTabCtl);
        TexTabCtl->SetTabs(categories);
        TexTabCtl->SetCurrentIndex(std::max(0, int(categories.indexOf(shown))));
    }
    const QString now = TabCategory(TexTabCtl->CurrentIndex());
    if (TexTabCtl->Count() == 0)
        ShowTexturePage({}, false);
    else
        LoadTexturePage(now, now == shown);
    if (RefreshObjectTextures(EditorState))
        FormResize();
    WatchTextures();
}
