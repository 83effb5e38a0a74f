// TMainForm's right-hand page control: the Create, Modify, Select and Textures pages.
#include "app/MainForm.h"
#include "app/PlaceWidget.h"

#include "app/TabControl.h"
#include "browser/TexView.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int PageControlWidth = 243;

QGroupBox* Group(QWidget* page, const char* name, const QString& caption, int x, int y, int w,
                 int h) {
    return Place(new QGroupBox(caption, page), name, x, y, w, h);
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    return Place(label, name, x, y, label->width(), label->height());
}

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

QSpinBox* TilingSpinner(QWidget* parent, const char* name, const char* editName, int x, int y) {
    auto* spin = Place(new QSpinBox(parent), name, x, y, 60, 22);
    spin->setRange(1, 100);
    spin->setValue(1);
    spin->setWrapping(false);
    // The spinner's own edit field carries the name of the edit it stands for.
    if (auto* edit = spin->findChild<QLineEdit*>())
        edit->setObjectName(editName);
    return spin;
}

QWidget* BuildModifyPage() {
    auto* page = new QWidget;
    page->setObjectName("ModifyTab");

    QGroupBox* info = Group(page, "GroupBox3", "Information", 5, 8, 225, 112);
    Caption(info, nullptr, "Name:", 8, 22);
    ReadOnlyEdit(info, "edtName", 56, 18, 161, 22);
    Caption(info, nullptr, "Type:", 8, 50);
    ReadOnlyEdit(info, "edtType", 56, 46, 161, 22);
    Caption(info, nullptr, "Colour:", 8, 80);
    auto* swatch = Place(new QLabel(info), "Image1", 56, 76, 49, 22);
    swatch->setAutoFillBackground(true);
    swatch->setBackgroundRole(QPalette::Button);
    Place(new QPushButton("...", info), "btnColour", 110, 76, 25, 22);
    Place(new QPushButton("Properties", info), "btnPropEdit", 142, 76, 75, 25);

    QGroupBox* transform = Group(page, "GroupBox4", "Transformation", 5, 128, 225, 128);
    const char* axes[] = {"X", "Y", "Z"};
    for (int c = 0; c < 3; ++c)
        Caption(transform, nullptr, axes[c], 71 + c * 40, 16);
    const struct {
        const char* Caption;
        const char* Edits[3];
        const char* Reset;
    } rows[] = {
        {"Position", {"edtXPos", "edtYPos", "edtZPos"}, "btnResetPos"},
        {"Rotation", {"edtXRot", "edtYRot", "edtZRot"}, "btnResetRot"},
        {"Size", {"edtLength", "edtWidth", "edtHeight"}, "btnResetSize"},
    };
    for (int r = 0; r < 3; ++r) {
        const int y = 34 + r * 30;
        Caption(transform, nullptr, rows[r].Caption, 8, y + 4);
        for (int c = 0; c < 3; ++c)
            Place(new QLineEdit(transform), rows[r].Edits[c], 56 + c * 40, y, 38, 22);
        Place(new QPushButton("Reset", transform), rows[r].Reset, 178, y, 40, 22);
    }

    QGroupBox* tiling = Group(page, "GroupBox6", "Texture Mapping", 5, 264, 225, 80);
    Caption(tiling, nullptr, "Horizontal Tiling", 8, 22);
    TilingSpinner(tiling, "UpDown1", "Edit3", 120, 18);
    Caption(tiling, nullptr, "Vertical Tiling", 8, 50);
    TilingSpinner(tiling, "UpDown2", "Edit4", 120, 46);
    return page;
}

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

QWidget* BuildTexturesPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet1");

    QGroupBox* info = Group(page, "GroupBox2", "Information", 5, 8, 225, 137);
    Caption(info, "Label5", "Filename:", 8, 20);
    ReadOnlyEdit(info, "edtFileName", 56, 16, 73, 22);
    Caption(info, "Label6", "Size:", 136, 20);
    ReadOnlyEdit(info, "edtTexSize", 168, 16, 41, 22);
    Caption(info, "Label7", "Current Texture", 8, 46);
    Place(new QLabel(info), "imgCurrent", 9, 64, 64, 64)->setScaledContents(true);
    Caption(info, "Label8", "Selected Texture", 112, 46);
    Place(new QLabel(info), "imgSelected", 113, 64, 64, 64)->setScaledContents(true);

    QGroupBox* browser = Group(page, "GroupBox5", "Browser", 5, 152, 225, 177);
    auto* tabs = Place(new TTabControl(browser), "TexTabCtl", 8, 16, 209, 153);
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    auto* scroll = new QScrollArea;
    scroll->setObjectName("ScrollBox1");
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(false);
    scroll->viewport()->setPalette(black);
    auto* view = new TTexView;
    view->resize(181, 85);
    scroll->setWidget(view);
    view->FollowWidthOf(scroll->viewport());
    tabs->SetClient(scroll);

    Place(new QPushButton("Assign", page), "btnAssign", 72, 344, 75, 25);
    Place(new QPushButton("Assign All", page), "btnAssignAll", 152, 344, 75, 25);
    return page;
}

QWidget* BuildCreatePage(TMainForm& form) {
    auto* page = new QWidget;
    page->setObjectName("CreateTab");
    QGroupBox* group = Group(page, "GroupBox1", "Primitives", 5, 8, 225, 145);
    for (int i = 0; i < 12; ++i) {
        const int typeId = i + 1;
        auto* button = Place(new QPushButton(PrimitiveButtons[i].Caption, group),
                             PrimitiveButtons[i].Name, 8 + (i % 3) * 72, 16 + (i / 3) * 32, 65, 25);
        QObject::connect(button, &QPushButton::clicked, &form,
                         [&form, typeId] { form.CreateButtonClick(typeId); });
    }
    return page;
}
} // namespace

void TMainForm::BuildPageControl() {
    PageControl1 = new QTabWidget(ClientArea);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setFont(QFont("Arial", 8));
    PageControl1->setFixedWidth(PageControlWidth);
    PageControl1->setUsesScrollButtons(false);
    PageControl1->addTab(BuildCreatePage(*this), "Create");
    PageControl1->addTab(BuildModifyPage(), "Modify");
    PageControl1->addTab(BuildSelectPage(), "Select");
    TexturesPage = BuildTexturesPage();
    PageControl1->addTab(TexturesPage, "Textures");
    TexturesPage->installEventFilter(this);
    PageControl1->installEventFilter(this);
    PageControl1->setMouseTracking(true);
}
