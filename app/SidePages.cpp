// TMainForm's right-hand page control: the Create, Modify, Select and Textures pages.
#include "app/MainForm.h"
#include "app/PlaceWidget.h"

#include "app/TabControl.h"
#include "browser/TexView.h"
#include "editing/NumberFormat.h"
#include "scene/ObjectTypes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// The page control's width with groups at GroupWidth; BuildPageControl adds whatever the groups
// grow by, e.g. groups 260 wide give 243 + 35 = 278.
constexpr int PageControlWidth = 243;
constexpr int GroupWidth = 225; // the width the pages' groups are designed at
constexpr int Inset = 8;        // of a group's controls from its sides
constexpr int CaptionGap = 6;   // between a caption and the control it names

QGroupBox* Group(QWidget* page, const char* name, const QString& caption, int x, int y, int w,
                 int h) {
    return Place(new QGroupBox(caption, page), name, x, y, w, h);
}

// Sized to its text before placing; name may be null, leaving the label unnamed.
QLabel* Caption(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    return Place(label, name, x, y, label->width(), label->height());
}

// Where the control a caption names may start.
int CaptionEnd(const QLabel* caption) {
    return caption->x() + caption->width() + CaptionGap;
}

// The width a line edit needs to show each of texts whole, in its own font: the text with
// the cursor and the glyphs' overhang, 2 pixels of margin a side inside the frame, the
// text margins and the frame.
int EditWidthFor(const QLineEdit* edit, const QStringList& texts) {
    // Measured in the edit's current font, so the edit must already have the font it will show
    // with.
    const QFontMetricsF metrics(edit->font());
    qreal widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    const qreal overhang =
        std::max(0.0, -metrics.minLeftBearing()) + std::max(0.0, -metrics.minRightBearing());
    const QMargins margins = edit->textMargins();
    const int frame = edit->hasFrame()
                          ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit)
                          : 0;
    // E.g. widest text 100.4, overhang 1, no text margins and a frame of 2: ceil(102.4) = 103,
    // plus 4 for the inner margin and 4 for the frame, gives 111.
    return int(std::ceil(widest + 1 + overhang)) + 2 * 2 + margins.left() + margins.right() +
           2 * frame;
}

// The Button role paints read-only fields in the button colour; callers pass width 0 where a Fit
// function sizes the field later.
QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* edit = Place(new QLineEdit(parent), name, x, y, w, h);
    edit->setReadOnly(true);
    edit->setBackgroundRole(QPalette::Button);
    return edit;
}

// Page 0: the twelve primitive buttons, ids 1..12 in reading order.
constexpr struct {
    const char* Name;
    const char* Caption;
} PrimitiveButtons[] = {
    {"btnCube", "Cube"},         {"btnSphere", "Sphere"}, {"btnCone", "Cone"},
    {"btnCylinder", "Cylinder"}, {"btnTorus", "Torus"},   {"btnDisc", "Disc"},
    {"btnIcosa", "Icosa"},       {"btnOcta", "Octa"},     {"btnTetra", "Pyramid"},
    {"btnDodeca", "Dodeca"},     {"btnPlane", "Plane"},   {"btnTeapot", "Teapot"},
};

// Range 1..100, starting at 1; given its geometry only later, once the captions beside it have
// been measured.
QSpinBox* TilingSpinner(QWidget* parent, const char* name, const char* editName) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(1, 100);
    spin->setValue(1);
    spin->setWrapping(false);
    // The spinner's own edit field carries the name of the edit it stands for.
    if (auto* edit = spin->findChild<QLineEdit*>())
        edit->setObjectName(editName);
    return spin;
}

// Every type name from the one below FirstObjectType through LastObjectType; the Modify page sizes
// its type field so that the widest of them shows whole.
QStringList TypeNames() {
    QStringList names;
    for (int type = FirstObjectType - 1; type <= LastObjectType; ++type) // 0: "Unknown"
        names << QString::fromStdString(TypeName(type));
    return names;
}

// Index 0 is the caption text, 1..3 the field names from left to right, 4 the reset button;
// FitModifyPage reads columns c + 1 and 4 by these indices.
constexpr const char* TransformRows[3][5] = {
    // caption, the three fields, the reset button
    {"Position", "edtXPos", "edtYPos", "edtZPos", "btnResetPos"},
    {"Rotation", "edtXRot", "edtYRot", "edtZRot", "btnResetRot"},
    {"Size", "edtLength", "edtWidth", "edtHeight", "btnResetSize"},
};
// The object name and text of each column's heading, placed at x 0 and centred over its column by
// FitModifyPage.
constexpr const char* AxisCaptions[3][2] = {{"AxisX", "X"}, {"AxisY", "Y"}, {"AxisZ", "Z"}};
constexpr int FieldGap = 4;
constexpr int PropertiesWidth = 75;

// The Modify page, built inside the page control, in whose font it measures: the controls
// placed from the left, and in width the least width its groups need to show every value
// whole. FitModifyPage then fits it to the groups' width.
QWidget* BuildModifyPage(QWidget* pageControl, int& width) {
    // Parented to the page control before anything is measured, so its labels and edits take the
    // page control's font, which the measuring depends on.
    auto* page = new QWidget(pageControl);
    page->setObjectName("ModifyTab");

    QGroupBox* info = Group(page, "GroupBox3", "Information", 5, 8, GroupWidth, 112);
    const int infoX = std::max({56, CaptionEnd(Caption(info, nullptr, "Name:", 8, 22)),
                                CaptionEnd(Caption(info, nullptr, "Type:", 8, 50)),
                                CaptionEnd(Caption(info, nullptr, "Colour:", 8, 80))});
    ReadOnlyEdit(info, "edtName", infoX, 18, 0, 22);
    auto* type = ReadOnlyEdit(info, "edtType", infoX, 46, 0, 22);
    auto* swatch = Place(new QLabel(info), "Image1", infoX, 76, 49, 22);
    swatch->setAutoFillBackground(true);
    swatch->setBackgroundRole(QPalette::Button);
    Place(new QPushButton("...", info), "btnColour", infoX + 54, 76, 25, 22);
    Place(new QPushButton("Properties", info), "btnPropEdit", 0, 76, PropertiesWidth, 25);
    // The widest of: the design width; the type field wide enough for every type name; and the
    // colour row, whose swatch and ... button end at infoX + 79, with the Properties button after
    // it. With infoX 56 that last is 56 + 86 + 75 + 8 = 225, exactly GroupWidth.
    width = std::max({GroupWidth, infoX + EditWidthFor(type, TypeNames()) + Inset,
                      infoX + 86 + PropertiesWidth + Inset});

    // Each row: its caption and Reset button, the three fields below them.
    QGroupBox* transform = Group(page, "GroupBox4", "Transformation", 5, 128, GroupWidth, 178);
    for (const auto& [name, axis] : AxisCaptions)
        Caption(transform, name, axis, 0, 16);
    for (int r = 0; r < 3; ++r) {
        // Rows at top 32, 80 and 128: the caption 4 below top, Reset at top and the fields 24
        // below, so the last fields end at 174 in the 178-high group; the fields keep x 0 and
        // width 0 until FitModifyPage.
        const int top = 32 + r * 48;
        Caption(transform, nullptr, TransformRows[r][0], Inset, top + 4);
        for (int c = 1; c <= 3; ++c)
            Place(new QLineEdit(transform), TransformRows[r][c], 0, top + 24, 0, 22);
        Place(new QPushButton("Reset", transform), TransformRows[r][4], 0, top, 40, 22);
    }
    QStringList widest;
    for (const std::string& text : WidestTransformTexts(LocaleDecimalSeparator()))
        widest << QString::fromStdString(text);
    // All transform fields share one font, so the first one stands for all three columns.
    const int fieldWidth =
        EditWidthFor(transform->findChild<QLineEdit*>(TransformRows[0][1]), widest);
    width = std::max(width, 2 * Inset + 3 * fieldWidth + 2 * FieldGap);

    QGroupBox* tiling = Group(page, "GroupBox6", "Texture Mapping", 5, 314, GroupWidth, 80);
    QSpinBox* spinners[] = {TilingSpinner(tiling, "UpDown1", "Edit3"),
                            TilingSpinner(tiling, "UpDown2", "Edit4")};
    const int spinX =
        std::max({120, CaptionEnd(Caption(tiling, nullptr, "Horizontal Tiling", 8, 22)),
                  CaptionEnd(Caption(tiling, nullptr, "Vertical Tiling", 8, 50))});
    const int spinWidth = std::max(60, spinners[0]->sizeHint().width());
    for (int i = 0; i < 2; ++i)
        spinners[i]->setGeometry(spinX, 18 + i * 28, spinWidth, 22);
    width = std::max(width, spinX + spinWidth + Inset);
    return page;
}

// Widens the groups of a page to width; the controls on their right edges follow.
void FitModifyPage(QWidget* page, int width) {
    for (const char* name : {"GroupBox3", "GroupBox4", "GroupBox6"}) {
        auto* group = page->findChild<QWidget*>(name);
        group->resize(width, group->height());
    }
    for (const char* name : {"edtName", "edtType"}) {
        auto* edit = page->findChild<QWidget*>(name);
        edit->resize(width - Inset - edit->x(), edit->height());
    }
    page->findChild<QWidget*>("btnPropEdit")->move(width - Inset - PropertiesWidth, 76);
    // Integer division: at width 225, (225 - 16 - 8) / 3 = 67, so the columns sit at x 8, 79 and
    // 150 and the last ends at 217 = 225 - 8; a remainder of up to 2 pixels stays at the right.
    const int columnWidth = (width - 2 * Inset - 2 * FieldGap) / 3;
    for (int c = 0; c < 3; ++c) {
        const int x = Inset + c * (columnWidth + FieldGap);
        auto* axis = page->findChild<QWidget*>(AxisCaptions[c][0]);
        axis->move(x + (columnWidth - axis->width()) / 2, axis->y());
        for (const auto& row : TransformRows) {
            auto* field = page->findChild<QWidget*>(row[c + 1]);
            field->setGeometry(x, field->y(), columnWidth, field->height());
        }
    }
    for (const auto& row : TransformRows) {
        auto* reset = page->findChild<QWidget*>(row[4]);
        reset->move(width - Inset - reset->width(), reset->y());
    }
}

// Created without a parent; addTab reparents it. The tree fills the page with no margins, has no
// header and keeps its items sorted ascending by the first column.
QWidget* BuildSelectPage() {
    auto* page = new QWidget;
    page->setObjectName("SelectTab");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tree = new QTreeWidget(page);
    tree->setObjectName("TreeView1");
    tree->setHeaderHidden(true);
    tree->setIndentation(19);
    tree->setIconSize(QSize(16, 16));
    tree->setSortingEnabled(true);
    tree->sortByColumn(0, Qt::AscendingOrder);
    layout->addWidget(tree);
    return page;
}

// The Textures page, built and measured as the Modify page is.
QWidget* BuildTexturesPage(QWidget* pageControl, int& width) {
    auto* page = new QWidget(pageControl);
    page->setObjectName("TabSheet1");

    QGroupBox* info = Group(page, "GroupBox2", "Information", 5, 8, GroupWidth, 165);
    const int fieldX = std::max({56, CaptionEnd(Caption(info, "Label5", "Filename:", 8, 20)),
                                 CaptionEnd(Caption(info, "Label6", "Size:", 8, 48))});
    ReadOnlyEdit(info, "edtFileName", fieldX, 16, 0, 22);
    // The largest texture store is 16384 x 16384 pixels, its sides powers of two.
    auto* size = ReadOnlyEdit(info, "edtTexSize", fieldX, 44, 0, 22);
    // Each sample pair multiplies to 268435456, the pixel count of 16384 x 16384; the field's
    // width is set here, and FitTexturesPage leaves it.
    size->resize(EditWidthFor(size, {"16384, 16384", "268435456, 1", "1048576, 256"}), 22);
    QLabel* current = Caption(info, "Label7", "Current Texture", 8, 74);
    Place(new QLabel(info), "imgCurrent", 9, 92, 64, 64)->setScaledContents(true);
    // The selected caption starts at 112 or past the Current Texture caption, whichever is more.
    // Its image sits 1 pixel further in, as the current image does at 9 under its caption at 8.
    const int selectedX = std::max(112, CaptionEnd(current));
    QLabel* selected = Caption(info, "Label8", "Selected Texture", selectedX, 74);
    Place(new QLabel(info), "imgSelected", selectedX + 1, 92, 64, 64)->setScaledContents(true);
    // Enough for the size field, for the selected caption or its 64-pixel image, and for fieldX +
    // 73, each plus the inset; never below GroupWidth.
    width = std::max({GroupWidth, fieldX + size->width() + Inset,
                      selectedX + std::max(64, selected->width()) + Inset, fieldX + 73 + Inset});

    QGroupBox* browser = Group(page, "GroupBox5", "Browser", 5, 180, GroupWidth, 149);
    // 209 wide at the design width; FitTexturesPage stretches it to Inset short of the group's
    // right edge.
    auto* tabs = Place(new TTabControl(browser), "TexTabCtl", 8, 16, GroupWidth - 2 * Inset, 125);
    // Applied to the viewport, so any area the view does not cover shows black.
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    auto* scroll = new QScrollArea;
    scroll->setObjectName("ScrollBox1");
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view keeps the size it is given instead of the viewport's; horizontal scrolling is off.
    scroll->setWidgetResizable(false);
    scroll->viewport()->setPalette(black);
    auto* view = new TTexView;
    view->resize(181, 85);
    scroll->setWidget(view);
    view->FollowWidthOf(scroll->viewport());
    tabs->SetClient(scroll);

    // On the page, not in a group: at the design width Assign All ends at 227, 3 pixels inside the
    // group's right edge at 230.
    Place(new QPushButton("Assign", page), "btnAssign", 72, 344, 75, 25);
    Place(new QPushButton("Assign All", page), "btnAssignAll", 152, 344, 75, 25);
    return page;
}

void FitTexturesPage(QWidget* page, int width) {
    for (const char* name : {"GroupBox2", "GroupBox5"}) {
        auto* group = page->findChild<QWidget*>(name);
        group->resize(width, group->height());
    }
    for (const char* name : {"edtFileName", "TexTabCtl"}) {
        auto* control = page->findChild<QWidget*>(name);
        control->resize(width - Inset - control->x(), control->height());
    }
    // E.g. width 250 gives shift 25, which puts the buttons at 97 and 177.
    const int shift = width - GroupWidth; // the buttons keep to the right edge
    for (const auto& [name, x] : {std::pair{"btnAssign", 72}, std::pair{"btnAssignAll", 152}}) {
        auto* button = page->findChild<QWidget*>(name);
        button->move(x + shift, button->y());
    }
}

QWidget* BuildCreatePage(TMainForm& form) {
    auto* page = new QWidget;
    page->setObjectName("CreateTab");
    QGroupBox* group = Group(page, "GroupBox1", "Primitives", 5, 8, 225, 145);
    // Three columns by four rows: column i % 3 at x 8, 80 or 152, row i / 3 at y 16, 48, 80 or
    // 112; e.g. i = 7, Octa, sits at (80, 80) with id 8.
    for (int i = 0; i < 12; ++i) {
        const int typeId = i + 1;
        auto* button = Place(new QPushButton(PrimitiveButtons[i].Caption, group),
                             PrimitiveButtons[i].Name, 8 + (i % 3) * 72, 16 + (i / 3) * 32, 65, 25);
        // The form is the connection's context, so the connection is dropped when the form is
        // destroyed; the lambda holds the form by reference.
        QObject::connect(button, &QPushButton::clicked, &form,
                         [&form, typeId] { form.CreateButtonClick(typeId); });
    }
    return page;
}
} // namespace

void TMainForm::BuildPageControl() {
    PageControl1 = new QTabWidget(ClientArea);
    PageControl1->setObjectName("PageControl1");
    // Set before the Modify and Textures pages are built as children of the page control, so they
    // measure in this font; the Create and Select pages take it on when addTab reparents them.
    PageControl1->setFont(QFont("Arial", 8));
    PageControl1->setUsesScrollButtons(false);
    int modifyWidth = GroupWidth, texturesWidth = GroupWidth;
    PageControl1->addTab(BuildCreatePage(*this), "Create");
    QWidget* modify = BuildModifyPage(PageControl1, modifyWidth);
    PageControl1->addTab(modify, "Modify");
    PageControl1->addTab(BuildSelectPage(), "Select");
    TexturesPage = BuildTexturesPage(PageControl1, texturesWidth);
    PageControl1->addTab(TexturesPage, "Textures");
    // Both pages' groups as wide as the wider needs; the page control wider by as much.
    const int groupWidth = std::max(modifyWidth, texturesWidth);
    FitModifyPage(modify, groupWidth);
    FitTexturesPage(TexturesPage, groupWidth);
    PageControl1->setFixedWidth(PageControlWidth + groupWidth - GroupWidth);
    // This form's eventFilter sees the Textures page's and the page control's events first; mouse
    // tracking makes the page control send move events while no button is held.
    TexturesPage->installEventFilter(this);
    PageControl1->installEventFilter(this);
    PageControl1->setMouseTracking(true);
}
