// TMainForm: Tessarine's main window: start sequence, layout, redraw request, and the
// shell's, camera's and display switches' commands.
#include "app/MainForm.h"

#include "about/About.h"
#include "app/Progress.h"
#include "app/Prompter.h"
#include "app/Splash.h"
#include "art/Icons.h"
#include "editing/CreateObject.h"
#include "editing/EditCommands.h"
#include "editing/RecoveryKeeper.h"
#include "editing/ViewCommands.h"
#include "render/ApplyView.h"
#include "render/RenderScene.h"
#include "scene/BaseObject.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <cstdio>

namespace {
// The beta box's text, one entry per line; FormShow joins the entries with newlines, so each empty
// entry shows as a blank line.
const QStringList BetaWarningLines = {
    "WARNING!",
    "",
    "This is a BETA version of Tessarine and",
    "may be prone to crashes or lockups",
    "",
    "Please refer to the release notes on",
    "known problems and workarounds.",
    "",
    "Have a nice day!",
};

// Shown by CreateButtonClick when CreateObject reports SceneFull.
const QString SceneFullMessage = "The scene already holds 99 objects, the most it can hold.";

// The view tab captions, in the order of the view index SetView takes: tab 0 is the first caption,
// and F2..F5 in FormKeyDown map onto these same four tabs.
const char* const ViewCaptions[] = {"Top View", "Front View", "Side View", "Duvu View"};

// The window's starting size, before it is centred on the primary screen's available area.
constexpr QSize RestoredSize(795, 571);
// A floor for the view tab bar's height; the bar takes its own size hint when that is larger.
constexpr int TabSetHeight = 21;
// The gap in pixels that LayoutTexturesPage keeps below the assign buttons and between the texture
// browser and those buttons.
constexpr int PageTexturesMargin = 5;
// How much shorter than the texture browser group LayoutTexturesPage makes the category tabs
// inside it.
constexpr int TexTabCtlInset = 32;
} // namespace

// The build steps come before FormCreate because it reaches into ClientArea, PageControl1 and the
// toolbar's buttons; the dialogs and the scene commands are set up after it.
TMainForm::TMainForm(TPrompter& prompter, QWidget* parent)
    : TCGForm(parent), UserPrompter(prompter) {
    setObjectName("MainForm");
    setWindowTitle("Tessarine");
    resize(RestoredSize);
    // Without a primary screen the window stays where the toolkit puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    BuildMainMenu();
    BuildToolBar();
    BuildClientArea();
    FormCreate();
    AboutDlg = new TAboutDlg(SplashPicture(), this);
    ProgressForm = new TProgressForm(this);
    ConnectSceneCommands();
    qApp->installEventFilter(this); // the window sees every key first
}

TMainForm::~TMainForm() {
    // Taken off the application first, so no event reaches eventFilter while the form is being
    // torn down.
    qApp->removeEventFilter(this);
    FormDestroy();
}

void TMainForm::BuildClientArea() {
    ClientArea = new QWidget(this);
    ClientArea->setObjectName("ClientArea");
    setCentralWidget(ClientArea);

    TabSet1 = new QTabBar(ClientArea);
    TabSet1->setObjectName("TabSet1");
    TabSet1->setFont(QFont("MS Sans Serif", 8));
    TabSet1->setShape(QTabBar::RoundedSouth);
    TabSet1->setExpanding(false);
    TabSet1->setDrawBase(true);
    // Tab indexes follow ViewCaptions, so the tab index is the view index.
    for (const char* caption : ViewCaptions)
        TabSet1->addTab(caption);
    TabSet1->setFixedHeight(std::max(TabSetHeight, TabSet1->sizeHint().height()));
    // Every change of tab runs TabSet1Change, which sets the view again and redraws; this includes
    // setCurrentIndex calls from ResetScene and FormKeyDown.
    connect(TabSet1, &QTabBar::currentChanged, this, [this](int tab) { TabSet1Change(tab); });

    BuildPageControl();
    // Resizes of the client area reach eventFilter, which lays everything out again through
    // FormResize.
    ClientArea->installEventFilter(this);
}

void TMainForm::FormCreate() {
    // The splash lives only for the rest of FormCreate: it is deleted once the viewport, editing,
    // textures and colour seed are set up.
    Splash = new TSplashWindow(SplashPicture());
    Splash->ShowNow();
    // The whole folder is kept: a cut one would look for textures somewhere else.
    EditorState.StartDirectory = QDir::currentPath().toLocal8Bit().toStdString();
    // The viewport is created inside ClientArea and lowered beneath the tab bar and pages, which
    // FormResize places beside and below it.
    InitializeGL(ClientArea);
    Surface()->lower();
    ConnectEditing();
    ConnectTextures();
    // The current time in milliseconds, cut to unsigned, seeds the object colours, so the seed
    // changes from run to run.
    SeedObjectColours(unsigned(QDateTime::currentMSecsSinceEpoch()));
    // The light is set up in InitializeSurface: the context exists from the first showing.
    EditorState.LastMouseX = -100;
    EditorState.LastMouseY = -100;
    EditorState.SceneFileName.clear();
    delete Splash;
    Splash = nullptr;
    // Index 0 is the Create page.
    PageControl1->setCurrentIndex(0);
    // The clipboard starts out holding a default object rather than nothing.
    EditorState.ClipboardObject = std::make_shared<TBaseObject>();
    ScanTextureCategories();
    // Last, since ResetScene refreshes the Modify page, the toolbar and the tree that the steps
    // above set up.
    ResetScene();
}

void TMainForm::showEvent(QShowEvent* event) {
    TCGForm::showEvent(event);
    // WarningShown limits FormShow to the first showing; later shows, such as a restore from
    // minimised, skip it.
    if (WarningShown)
        return;
    WarningShown = true;
    // After the window is up, as the box of a window being shown would come.
    QMetaObject::invokeMethod(
        this, [this] { FormShow(); }, Qt::QueuedConnection);
}

// The beta box comes first, then the recovery offer; a start file from the command line is opened
// only when no recovered scene took its place, and is otherwise named on stderr.
void TMainForm::FormShow() {
    UserPrompter.Message("Tessarine", BetaWarningLines.join('\n'), TMessageIcon::Warning,
                         MessageOk);
    const bool recovered = OfferRecovery();
    if (StartFile.isEmpty())
        return;
    if (recovered)
        std::fprintf(stderr, "tessarine: the recovered scene is open; %s was not opened.\n",
                     QFile::encodeName(StartFile).constData());
    else
        OpenSceneFile(StartFile);
}

void TMainForm::FormDestroy() {
    EditorState.SceneLight.reset();
}

void TMainForm::InitializeSurface() {
    // Runs once the viewport's OpenGL context exists, so the lights are set up in that context.
    SetupLights(EditorState);
}

void TMainForm::PaintSurface(int width, int height) {
    LoadView(EditorState, width, height);
    RenderScene(EditorState, GL_RENDER);
    // Lit surfaces take their alpha from the material, which scene colours leave at 0. A
    // window system that composes with alpha (Wayland's) would show through them, so the
    // frame is made opaque; the colours stay as drawn.
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    // Only the alpha channel is writable here, so the clear sets every pixel's alpha to 1 and
    // leaves red, green and blue alone; pushing GL_COLOR_BUFFER_BIT saves and restores both the
    // mask and the clear colour.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
}

void TMainForm::ResetScene() {
    ::ResetScene(EditorState);
    SceneIsClean();
    UpdateCaption();
    RescanTexturesIfMoved();
    // Setting the tab fires TabSet1Change only when the index differs; the FormResize below
    // redraws either way.
    TabSet1->setCurrentIndex(EditorState.ViewIndex);
    ToolButton("btnShaded")->setChecked(true); // the toolbar shows the reset render mode
    RefreshSelection();
    RebuildSceneTree();
    FormResize();
}

// The pages keep their own width on the right, the view tabs take the rest of the bottom edge, and
// the viewport fills what remains above the tabs.
void TMainForm::FormResize() {
    const int clientWidth = ClientArea->width(), clientHeight = ClientArea->height();
    const int pageWidth = PageControl1->width(), tabHeight = TabSet1->height();
    const int viewWidth = std::max(0, clientWidth - pageWidth);
    // With an 800 by 600 client area, 200-wide pages and a 21-high tab bar: the pages sit at x 600
    // and are 600 high, the tabs at (0, 579) are 600 wide, and the viewport is 600 by 579 at the
    // top left.
    PageControl1->setGeometry(clientWidth - pageWidth, 0, pageWidth, clientHeight);
    TabSet1->setGeometry(0, clientHeight - tabHeight, viewWidth, tabHeight);
    // Surface() is tested before each use, so the layout works whether or not the viewport exists
    // yet.
    if (Surface())
        Surface()->setGeometry(0, 0, viewWidth, std::max(0, clientHeight - tabHeight));
    LayoutTexturesPage();
    EditorState.MouseMoveArmed = false;
    if (Surface())
        Surface()->update();
}

// Example: on a 400-high page with 25-high assign buttons the buttons go to y 370; a browser group
// at y 10 becomes 355 high and the category tabs 323. The widgets are found by object name, so
// those names must match the ones the page was built with.
void TMainForm::LayoutTexturesPage() {
    auto* assign = TexturesPage->findChild<QWidget*>("btnAssign");
    auto* assignAll = TexturesPage->findChild<QWidget*>("btnAssignAll");
    auto* browser = TexturesPage->findChild<QWidget*>("GroupBox5");
    auto* tabs = TexturesPage->findChild<QWidget*>("TexTabCtl");
    const int top = TexturesPage->height() - assign->height() - PageTexturesMargin;
    assign->move(assign->x(), top);
    assignAll->move(assignAll->x(), top);
    // std::max keeps the heights at zero rather than negative when the page is too short.
    browser->resize(browser->width(), std::max(0, top - browser->y() - PageTexturesMargin));
    tabs->resize(tabs->width(), std::max(0, browser->height() - TexTabCtlInset));
}

// Cut, copy and paste each get one enabled state, applied to both the menu item and the toolbar
// button, from a single read of the editor state.
void TMainForm::UpdateEditCommands() {
    const TEditCommandState s = EditCommandStateOf(EditorState);
    mnuCut->setEnabled(s.CanCut);
    ToolButton("btnCut")->setEnabled(s.CanCut);
    mnuCopy->setEnabled(s.CanCopy);
    ToolButton("btnCopy")->setEnabled(s.CanCopy);
    mnuPaste->setEnabled(s.CanPaste);
    ToolButton("btnPaste")->setEnabled(s.CanPaste);
    ToolButton("btnSnap")->setChecked(s.SnapDown);
    ToolButton("btnGrid")->setChecked(s.GridDown);
    ToolButton("btnAxis")->setChecked(s.WorldAxesDown);
}

void TMainForm::Exit1Click() {
    // close() sends the window its close event rather than quitting outright.
    close();
}

void TMainForm::Refresh1Click() {
    FormResize();
}

void TMainForm::CreateTab1Click() {
    // Pages by index: 0 Create, 1 Modify, 2 Select.
    PageControl1->setCurrentIndex(0);
}

void TMainForm::ModifyTab1Click() {
    PageControl1->setCurrentIndex(1);
}

void TMainForm::SelectTab1Click() {
    PageControl1->setCurrentIndex(2);
}

// Entering the page control disarms the viewport's mouse-move handling, as FormResize also does.
void TMainForm::PageControl1MouseMove() {
    EditorState.MouseMoveArmed = false;
}

void TMainForm::AboutTessarine1Click() {
    MakeCurrent(); // the dialog shows the driver strings of the viewport's context
    AboutDlg->ReadDriverStrings();
    UserPrompter.RunDialog(*AboutDlg);
}

void TMainForm::TabSet1Change(int newTab) {
    // The tab bar is the caller here, so only the view and the redraw are needed.
    SetView(EditorState, newTab);
    FormResize();
}

void TMainForm::btnZoomInClick() {
    // FormResize runs after the beep too, so the view is redrawn in every case.
    if (ZoomIn(EditorState))
        UserPrompter.Beep();
    FormResize();
}

void TMainForm::btnZoomOutClick() {
    if (ZoomOut(EditorState))
        UserPrompter.Beep();
    FormResize();
}

void TMainForm::btnDefaultZoomClick() {
    DefaultZoom(EditorState);
    FormResize();
}

void TMainForm::btnRotateLeftClick() {
    RotateSceneLeft(EditorState);
    FormResize();
}

void TMainForm::btnRotateRightClick() {
    RotateSceneRight(EditorState);
    FormResize();
}

void TMainForm::btnCenterClick() {
    // When nothing was centred, neither the Modify page nor the view changes.
    if (!CenterObjects(EditorState))
        return;
    // Centring moves objects, so their position fields are shown anew.
    FillModifyPanel();
    FormResize();
}

void TMainForm::SetRenderMode(int mode) {
    EditorState.RenderMode = mode;
    FormResize();
}

void TMainForm::Shaded1Click() {
    // The menu command checks the matching toolbar button, so both show the same mode.
    ToolButton("btnShaded")->setChecked(true);
    SetRenderMode(RenderShaded);
}

void TMainForm::Textured1Click() {
    ToolButton("btnTextured")->setChecked(true);
    SetRenderMode(RenderTextured);
}

void TMainForm::btnGridClick() {
    // The state copies the button's checked state after the click instead of toggling on its own,
    // so the two stay in step.
    EditorState.ShowGrid = ToolButton("btnGrid")->isChecked();
    FormResize();
}

void TMainForm::btnSnapClick() {
    EditorState.SnapToGrid = ToolButton("btnSnap")->isChecked(); // acts on drags, no redraw
}

void TMainForm::btnAxesClick() {
    EditorState.ShowObjectAxes = ToolButton("btnAxes")->isChecked();
    FormResize();
}

void TMainForm::btnAxisClick() {
    EditorState.ShowWorldAxes = ToolButton("btnAxis")->isChecked();
    FormResize();
}

void TMainForm::SetGridSize(int size) {
    EditorState.GridSize = size;
    FormResize();
}

void TMainForm::CreateButtonClick(int typeId) {
    // A created object brings up the Modify page and is selected in the tree; an unknown type id
    // does nothing, and a full scene only shows the warning.
    switch (CreateObject(EditorState, typeId)) {
    case TCreateResult::SceneFull:
        UserPrompter.Message("Tessarine", SceneFullMessage, TMessageIcon::Warning, MessageOk);
        return;
    case TCreateResult::UnknownType:
        return;
    case TCreateResult::Created:
        break;
    }
    PageControl1->setCurrentIndex(1);
    RefreshSelection();
    RebuildSceneTree();
    SelectTreeNode();
    FormResize();
}

// Events for every object in the application pass through here; each case acts only for its own
// widget and otherwise falls through to TCGForm's filter.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == ClientArea)
            FormResize();
        else if (watched == TexturesPage)
            LayoutTexturesPage();
        break;
    case QEvent::Enter:
        if (watched == PageControl1)
            PageControl1MouseMove();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // a quick second press is a press like any other
        if (watched == Surface()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            FormMouseDown(mouse->button(), mouse->position());
            // Returning true keeps the press from reaching the viewport widget itself.
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (watched == Surface()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            FormMouseMove(mouse->position(), mouse->buttons());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == Surface()) {
            FormMouseUp();
            return true;
        }
        break;
    case QEvent::WindowBlocked:
        // A modal box takes the release of a drag's button: the drag ends now.
        if (watched == this)
            FormDragInterrupted();
        break;
    case QEvent::KeyPress:
        // Keys are taken only for widgets inside this window, so dialogs and other windows keep
        // theirs; an unused key goes on as usual.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (FormKeyDown(key->key(), key->modifiers()))
                return true;
        }
        break;
    default:
        break;
    }
    return TCGForm::eventFilter(watched, event);
}

void TMainForm::ShowError(const QString& message) {
    UserPrompter.Message("Tessarine", message, TMessageIcon::Critical, MessageOk);
}

void TMainForm::ShowError(const std::string& message) {
    // decodeName reads bytes in the file system's local encoding, the inverse of the encodeName
    // used for paths elsewhere.
    ShowError(QFile::decodeName(QByteArray::fromStdString(message)));
}
