// TMainForm: Tessarine's main window: toolbar, main menu, side pages, view tab set and
// the OpenGL viewport, with the shell's and the camera's commands.
#pragma once

#include "app/surface/CgWindow.h"
#include "editing/Dragging.h"
#include "editing/EditorState.h"
#include "editing/ModifyPanel.h"

#include <QElapsedTimer>
#include <QImage>
#include <QSet>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QCloseEvent;
class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QScrollArea;
class TTabControl;
class TTexView;
class TTextureWatcher;
class TThumbnailLoader;
struct TThumbnail;
struct TTexturePage;
class QTabBar;
class QTabWidget;
class QToolBar;
class QWidget;
class TAboutDlg;
class TRecoveryKeeper;
struct TLoadResult;
class TPrompter;
class TProgressForm;
class TPropertyEditor;
class TSplashWindow;

class TMainForm : public TCGForm {
public:
    explicit TMainForm(TPrompter& prompter, QWidget* parent = nullptr);
    ~TMainForm() override;

    TEditorState& State() { return EditorState; }
    TPrompter& Prompter() { return UserPrompter; }

    // The program-wide redraw request: lays out the size-dependent controls, re-arms
    // the mouse-move swallowing and asks the viewport to repaint.
    void FormResize();
    // A new, empty scene with every view and display default, shown in the window.
    void ResetScene();
    void UpdateEditCommands();
    void UpdateObjectButtons();
    void FillModifyPanel();
    void RebuildSceneTree();
    void SelectTreeNode();
    void TreeView1Change(QTreeWidgetItem* node);
    // The title from the scene's file name.
    void UpdateCaption();
    // A failed command's message, in the box the program shows errors in; the
    // std::string form holds bytes of the file system's encoding (paths in it).
    void ShowError(const QString& message);
    void ShowError(const std::string& message);

    // The File menu's scene commands.
    void New1Click();
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    // Saves to SceneFileName, asking for one when there is none. True when saved.
    bool SaveScene();
    // File > Export > Bitmap: saves the scene, then writes its four-view strip beside it.
    void Bitmap1Click();
    // Offers to save a modified scene, then asks for a file and opens it. True when a
    // scene was loaded.
    bool LoadScene();
    // Loads the scene file at path and shows the outcome. True when loaded.
    bool OpenSceneFile(const QString& path);
    // The close question: true when the window may close.
    bool CloseQuery();
    // A scene file to open once the window is up, after the beta warning and the offer
    // of recovery copies.
    void SetStartFile(const QString& path);
    // Keeps a recovery copy of unsaved work in folder, offers the copies earlier runs left
    // there at start, and writes the copy on SIGTERM, SIGHUP and SIGINT. Without this call
    // (as in tests) nothing is kept.
    void KeepRecoveryCopies(const std::string& folder);
    // The offer of the copies left by runs that did not close: true when one was opened.
    bool OfferRecovery();
    // The Modify page's "Properties" button: the properties dialog for the selection.
    void btnPropEditClick();

    // Shell commands.
    void Exit1Click();
    void Refresh1Click();
    void CreateTab1Click();
    void ModifyTab1Click();
    void SelectTab1Click();
    void PageControl1MouseMove();
    void AboutTessarine1Click();

    // Camera commands.
    void TabSet1Change(int newTab);
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnDefaultZoomClick();
    void btnRotateLeftClick();
    void btnRotateRightClick();
    void btnCenterClick();

    // Display switches.
    void SetRenderMode(int mode);
    void Shaded1Click();
    void Textured1Click();
    void btnGridClick();
    void btnSnapClick();
    void btnAxesClick();
    void btnAxisClick();
    void SetGridSize(int size);

    // The Create page's twelve buttons, by type id 1..12.
    void CreateButtonClick(int typeId);

    // Keys the window handles before any control: F2..F5 choose the view, Delete removes
    // the selected object, Page Up and Page Down step the selection, and the Edit menu's
    // shortcuts run its commands even in a text field. True when the key was used up.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // The viewport's mouse handlers; pos in the viewport's own (logical) pixels.
    void FormMouseDown(Qt::MouseButton button, QPointF pos);
    // held: the buttons down during the move; a drag none of whose buttons is held any
    // more lost its release and ends first.
    void FormMouseMove(QPointF pos, Qt::MouseButtons held);
    void FormMouseUp();
    // A modal box opened: it takes the release, so a drag under way ends here.
    void FormDragInterrupted();
    // The pick code under a viewport point (PickNone before the viewport has a context).
    int PickAt(QPointF pos);

    // The Modify page.
    void edtNameKeyDown(); // Enter in one of its fields: apply the typed values
    void btnResetPosClick();
    void btnResetRotClick();
    void btnResetSizeClick();
    void btnColourClick();
    void UpDownChange(TTilingAxis axis, int position);

    // The Textures page: the category tabs, the thumbnail grid and assigning.
    void ScanTextureCategories();
    // refresh: the same category read again after a change on disk.
    void LoadTexturePage(const QString& category, bool refresh = false);
    void ShowTexturePage(const TTexturePage& page, bool refresh);
    // Whether every thumbnail of the page on show has arrived.
    bool TexturePageLoaded() const;
    // Follows the texture folders and files as other programs changed them.
    void RefreshTextures();
    // The category folder whose tab is at index tab: the tab's text, exactly.
    QString TabCategory(int tab) const;
    void TexTabCtlChange(int tab);
    void TexViewMouseMove(int index);
    void TexViewMouseUp(int index);
    void btnAssignClick();
    void btnAssignAllClick();
    const std::string& SelectedTexture() const { return SelectedTextureName; }

    // The Edit menu.
    void mnuCutClick();
    void mnuCopyClick();
    void mnuPasteClick();
    void Undo1Click();

protected:
    void InitializeSurface() override;
    void PaintSurface(int width, int height) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // After a load (of a file or a recovery copy): its boxes, the title and the views.
    void ShowLoadResult(const TLoadResult& result);
    // The browser lists the scene's folder too: scanned again when that folder changed.
    void RescanTexturesIfMoved();
    // The scene on screen is what its file holds, or is being dropped: no copy is kept.
    void SceneIsClean();
    void ReportRecoveryFailure(const std::string& problem);
    [[noreturn]] void StopBySignal(int signal);
    void FormShow();
    void FormDestroy();
    void BuildMainMenu();
    void BuildToolBar();
    void BuildPageControl();
    void BuildClientArea();
    void LayoutTexturesPage();
    QAbstractButton* ToolButton(const char* name) const;
    void ConnectEditing();
    void ConnectTextures();
    void ThumbnailArrived(int index, const TThumbnail& thumbnail);
    void TexturePageRead();
    std::pair<int, int> VisibleThumbnails() const;
    void WatchTextures();
    void ConnectSceneCommands();
    // Buttons, edit commands and the Modify page after the selection or the object changed.
    void RefreshSelection();
    // After a command on the selected object: the Modify page and the view, when it acted.
    void ShowObjectChange(bool changed);
    TDragGeometry DragGeometry() const;

    TPrompter& UserPrompter;
    TEditorState EditorState;
    bool WarningShown = false;
    QString StartFile;
    std::unique_ptr<TRecoveryKeeper> Recovery;
    QElapsedTimer RecoveryClock;
    TTextureRoots ScannedRoots;

    TSplashWindow* Splash = nullptr;
    TAboutDlg* AboutDlg = nullptr;
    TProgressForm* ProgressForm = nullptr;
    TPropertyEditor* PropertyEditor = nullptr;

    QWidget* ClientArea = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QButtonGroup* RenderModeGroup = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTabBar* TabSet1 = nullptr;
    QWidget* TexturesPage = nullptr;
    QAction* mnuCut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* Undo1 = nullptr;

    // The Modify page's controls, and the field texts it showed when last filled.
    QLineEdit* edtName = nullptr;
    QLineEdit* edtType = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* btnColour = nullptr;
    QWidget* btnPropEdit = nullptr;
    QLineEdit* TransformEdits[TransformFieldCount] = {};
    QSpinBox* UpDown1 = nullptr;
    QSpinBox* UpDown2 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    TTransformTexts ShownTexts;

    // The Textures page's controls and the category on show.
    TTabControl* TexTabCtl = nullptr;
    TTexView* TexView = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TThumbnailLoader* ThumbnailLoader = nullptr;
    TTextureWatcher* TextureWatcher = nullptr;
    QLineEdit* edtFileName = nullptr;
    QLineEdit* edtTexSize = nullptr;
    QLabel* imgCurrent = nullptr;
    QLabel* imgSelected = nullptr;
    QStringList TextureFiles;
    std::vector<QImage> Thumbnails;
    std::vector<QSize> TextureSizes;        // empty until the thumbnail arrived
    std::vector<std::string> TexturePaths;  // the file each entry is read from
    std::vector<std::string> TextureErrors; // why a file could not be read
    QSet<QString> ReportedErrors;           // files of this category already reported
    int HoveredThumbnail = -1;              // shown, or waiting for its thumbnail
    int PickedThumbnail = -1;
    std::string SelectedTextureName; // textures\Categoryile.cgi, empty until a pick
};
