// TMainForm's toolbar and its grid-size drop-down menu.
#include "app/MainForm.h"

#include "art/Icons.h"

#include <QAction>
#include <QButtonGroup>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {
// One toolbar button as it is laid out: name, hint, image, style.
enum TButtonStyle { Plain, Check, Grouped, DropDown, Separator };

// One row of ToolEntries. Name becomes the widget's object name, by which ToolButton finds it
// later, and Image is the index passed to ToolbarIcon, -1 for separators.
struct TToolEntry {
    const char* Name;
    const char* Hint;
    int Image;
    TButtonStyle Style;
};

// The toolbar shows the entries in this order, and the four Grouped entries take their ids in this
// order too.
constexpr TToolEntry ToolEntries[] = {
    {"ToolButton1", "", -1, Separator},
    {"btnNew", "New", 0, Plain},
    {"btnOpen", "Open", 1, Plain},
    {"btnSave", "Save", 2, Plain},
    {"ToolButton2", "", -1, Separator},
    {"btnCut", "Cut", 3, Plain},
    {"btnCopy", "Copy", 4, Plain},
    {"btnPaste", "Paste", 5, Plain},
    {"ToolButton3", "", -1, Separator},
    {"btnWire", "Wireframe", 6, Grouped},
    {"btnLitWireframe", "Lit Wireframe", 7, Grouped},
    {"btnShaded", "Flat Shaded", 8, Grouped},
    {"btnTextured", "Textured", 9, Grouped},
    {"ToolButton4", "", -1, Separator},
    {"btnRefresh", "Refresh", 10, Plain},
    {"ToolButton5", "", -1, Separator},
    {"btnSnap", "Snap to Grid", 11, Check},
    {"btnGrid", "Show Grid", 12, Check},
    {"ToolButton6", "Grid Size", 13, DropDown},
    {"btnAxes", "Show Axes", 14, Check},
    {"btnAxis", "", 15, Check},
    {"ToolButton7", "", -1, Separator},
    {"btnZoomIn", "Zoom In", 16, Plain},
    {"btnZoomOut", "Zoom Out", 17, Plain},
    {"btnDefaultZoom", "Default Zoom", 18, Plain},
    {"ToolButton9", "", -1, Separator},
    {"btnRotateLeft", "Rotate Scene Left", 19, Plain},
    {"btnRotateRight", "Rotate Scene Right", 20, Plain},
    {"btnCenter", "Center Objects in Scene", 21, Plain},
};

// Each item's Name becomes its action's object name; Size is both the text shown and the value its
// action passes to SetGridSize.
constexpr struct {
    const char* Name;
    int Size;
} GridSizeItems[] = {{"N21", 2}, {"N41", 4}, {"N81", 8}, {"N161", 16}, {"N321", 32}};

constexpr int ButtonWidth = 26;
constexpr int ToolBarHeight = 29;
} // namespace

void TMainForm::BuildToolBar() {
    ToolBar1 = addToolBar("ToolBar1");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(ToolBarHeight);
    ToolBar1->setIconSize(QSize(16, 16));
    // The toggle action is disabled so the toolbar cannot be hidden from the main window's context
    // menu.
    ToolBar1->toggleViewAction()->setEnabled(false);
    RenderModeGroup = new QButtonGroup(this);
    RenderModeGroup->setExclusive(true);

    for (const TToolEntry& entry : ToolEntries) {
        if (entry.Style == Separator) {
            ToolBar1->addSeparator()->setObjectName(entry.Name);
            continue;
        }
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(entry.Name);
        button->setToolTip(entry.Hint);
        button->setIcon(ToolbarIcon(entry.Image));
        button->setAutoRaise(true);
        // The drop-down button is 26 + 12 = 38 wide; all other buttons are 26.
        button->setFixedWidth(entry.Style == DropDown ? ButtonWidth + 12 : ButtonWidth);
        button->setCheckable(entry.Style == Check || entry.Style == Grouped);
        if (entry.Style == Grouped)
            RenderModeGroup->addButton(button, RenderModeGroup->buttons().size());
        ToolBar1->addWidget(button);
    }

    auto* popup = new QMenu(this);
    popup->setObjectName("PopupMenu1");
    for (const auto& item : GridSizeItems) {
        QAction* action = popup->addAction(QString::number(item.Size));
        action->setObjectName(item.Name);
        const int size = item.Size;
        connect(action, &QAction::triggered, this, [this, size] { SetGridSize(size); });
    }
    // Every entry that is not a separator is made as a QToolButton, so the cast holds.
    auto* gridSize = static_cast<QToolButton*>(ToolButton("ToolButton6"));
    gridSize->setMenu(popup);
    // With InstantPopup, a press opens the menu at once instead of emitting clicked.
    gridSize->setPopupMode(QToolButton::InstantPopup);

    connect(RenderModeGroup, &QButtonGroup::idClicked, this,
            [this](int mode) { SetRenderMode(mode); });
    // setChecked does not emit idClicked, so Flat Shaded (id 2) starts checked without
    // SetRenderMode being called here.
    ToolButton("btnShaded")->setChecked(true);

    // Button names paired with member handlers; btnNew, btnOpen, btnSave and the render-mode
    // buttons are not connected here.
    const std::pair<const char*, void (TMainForm::*)()> handlers[] = {
        {"btnRefresh", &TMainForm::Refresh1Click},
        {"btnSnap", &TMainForm::btnSnapClick},
        {"btnGrid", &TMainForm::btnGridClick},
        {"btnAxes", &TMainForm::btnAxesClick},
        {"btnAxis", &TMainForm::btnAxisClick},
        {"btnZoomIn", &TMainForm::btnZoomInClick},
        {"btnZoomOut", &TMainForm::btnZoomOutClick},
        {"btnDefaultZoom", &TMainForm::btnDefaultZoomClick},
        {"btnRotateLeft", &TMainForm::btnRotateLeftClick},
        {"btnRotateRight", &TMainForm::btnRotateRightClick},
        {"btnCenter", &TMainForm::btnCenterClick},
        {"btnCut", &TMainForm::mnuCutClick},
        {"btnCopy", &TMainForm::mnuCopyClick},
        {"btnPaste", &TMainForm::mnuPasteClick},
    };
    for (const auto& [name, handler] : handlers)
        connect(ToolButton(name), &QAbstractButton::clicked, this, handler);
}

// findChild searches the toolbar's children recursively by object name and returns null when none
// matches.
QAbstractButton* TMainForm::ToolButton(const char* name) const {
    return ToolBar1->findChild<QAbstractButton*>(name);
}
