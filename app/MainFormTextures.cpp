// TMainForm's Textures page: category tabs, the thumbnail grid with its hover and pick,
// and Assign / Assign All. The rules live in editing/TextureBrowser.
#include "app/MainForm.h"

#include "app/Prompter.h"
#include "app/TabControl.h"
#include "browser/TexView.h"
#include "editing/Captions.h"
#include "editing/TextureBrowser.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

void TMainForm::ConnectTextures() {
    TexTabCtl = TexturesPage->findChild<TTabControl*>("TexTabCtl");
    TexView = TexturesPage->findChild<TTexView*>("TexView");
    edtFileName = TexturesPage->findChild<QLineEdit*>("edtFileName");
    edtTexSize = TexturesPage->findChild<QLineEdit*>("edtTexSize");
    imgCurrent = TexturesPage->findChild<QLabel*>("imgCurrent");
    imgSelected = TexturesPage->findChild<QLabel*>("imgSelected");
    TexView->OnHover = [this](int index) { TexViewMouseMove(index); };
    TexView->OnPick = [this](int index) { TexViewMouseUp(index); };
    connect(TexTabCtl->TabBar(), &QTabBar::currentChanged, this,
            [this](int tab) { TexTabCtlChange(tab); });
    connect(TexturesPage->findChild<QPushButton*>("btnAssign"), &QPushButton::clicked, this,
            [this] { btnAssignClick(); });
    connect(TexturesPage->findChild<QPushButton*>("btnAssignAll"), &QPushButton::clicked, this,
            [this] { btnAssignAllClick(); });
}

void TMainForm::RescanTexturesIfMoved() {
    if (SceneTextureRoots(EditorState) != ScannedRoots)
        ScanTextureCategories();
}

void TMainForm::ScanTextureCategories() {
    ScannedRoots = SceneTextureRoots(EditorState);
    QTabBar* tabs = TexTabCtl->TabBar();
    {
        const QSignalBlocker block(tabs); // the first page loads once, below
        while (tabs->count() > 0)
            tabs->removeTab(0);
        for (const QString& category : TextureCategories(SceneTextureRoots(EditorState)))
            tabs->setTabData(tabs->addTab(ShownAsWritten(category)), category);
    }
    if (tabs->count() > 0)
        LoadTexturePage(TabCategory(0));
}

void TMainForm::LoadTexturePage(const QString& category) {
    TTexturePage page = ::LoadTexturePage(SceneTextureRoots(EditorState), category);
    TextureFiles = page.Files;
    Thumbnails = std::move(page.Thumbnails);
    TextureSizes = std::move(page.Sizes);
    TexView->SetPage(TextureFiles, Thumbnails);
    // The files that cannot be read are reported once, here, in one box; their cells
    // stay empty.
    if (const std::optional<std::string> error = TexturePageError(page))
        ShowError(*error);
}

QString TMainForm::TabCategory(int tab) const {
    return TexTabCtl->TabBar()->tabData(tab).toString();
}

void TMainForm::TexTabCtlChange(int tab) {
    if (tab < 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LoadTexturePage(TabCategory(tab));
    TexView->repaint();
    QApplication::restoreOverrideCursor();
}

void TMainForm::TexViewMouseMove(int index) {
    if (index < 0 || index >= int(TextureFiles.size()) || Thumbnails[index].isNull())
        return;
    edtFileName->setText(TextureFiles[index]);
    const QSize size = TextureSizes[index];
    edtTexSize->setText(QString("%1, %2").arg(size.width()).arg(size.height()));
    imgCurrent->setPixmap(QPixmap::fromImage(Thumbnails[index]));
}

void TMainForm::TexViewMouseUp(int index) {
    if (index < 0 || index >= int(TextureFiles.size()) || Thumbnails[index].isNull())
        return;
    const QString category = TabCategory(TexTabCtl->TabBar()->currentIndex());
    const std::optional<std::string> name = StoredTextureName(category, TextureFiles[index]);
    if (!name)
        return;
    SelectedTextureName = *name;
    imgSelected->setPixmap(QPixmap::fromImage(Thumbnails[index]));
}

void TMainForm::btnAssignClick() {
    if (const auto error = AssignTexture(EditorState, SelectedTextureName))
        ShowError(*error);
    FormResize();
}

void TMainForm::btnAssignAllClick() {
    if (const auto error = AssignTextureToAll(EditorState, SelectedTextureName))
        ShowError(*error);
    FormResize();
}
