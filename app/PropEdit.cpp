// TPropertyEditor: the "Object Properties" dialog.
#include "app/PropEdit.h"
#include "app/PlaceWidget.h"

#include "app/Prompter.h"
#include "editing/NumberFormat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include <span>
#include <vector>

namespace {
// The fixed client size: the flag groups at x 290, 265 wide, end at 555, and the OK and Cancel row
// at y 362, 25 high, ends at 387, both inside it.
constexpr QSize ClientSize(565, 394);
constexpr int RowHeight = 24;

// The label is sized to its text first, so the geometry it is placed with is that size; it gets no
// object name.
QLabel* Caption(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    return Place(label, nullptr, x, y, label->width(), label->height());
}

// Per flag row: the check box's object name, its caption, the name given to the spinner's edit
// field, and the spinner's object name.
struct TFlagRow {
    const char* Box;
    const char* Caption;
    const char* Edit;
    const char* Spinner;
};

constexpr TFlagRow NeedFlags[] = {
    {"cbxComfort", "Hunger", "edtComfort", "udComfort"},
    {"CheckBox2", "Comfort", "Edit1", "UpDown1"},
    {"CheckBox3", "Hygiene", "Edit2", "UpDown2"},
    {"CheckBox4", "Bladder", "Edit3", "UpDown3"},
    {"CheckBox5", "Energy", "Edit4", "UpDown4"},
    {"CheckBox6", "Fun", "Edit5", "UpDown5"},
    {"CheckBox7", "Room", "Edit6", "UpDown6"},
};

constexpr TFlagRow JobFlags[] = {
    {"CheckBox8", "Cooking", "Edit7", "UpDown7"},
    {"CheckBox9", "Mechanical", "Edit8", "UpDown8"},
    {"CheckBox10", "Charisma", "Edit9", "UpDown9"},
    {"CheckBox11", "Body", "Edit10", "UpDown10"},
    {"CheckBox12", "Logic", "Edit11", "UpDown11"},
    {"CheckBox13", "Creativity", "Edit12", "UpDown12"},
};

// A check box, its "Value" label and its value field with spinner (0..100, from 0).
std::pair<QCheckBox*, QSpinBox*> FlagRow(QWidget* group, const TFlagRow& row, int y) {
    // Within the 265-wide group: the box at 10, the Value caption at 130 and 3 pixels lower, the
    // spinner from 170 to 240.
    auto* box = Place(new QCheckBox(row.Caption, group), row.Box, 10, y, 110, 21);
    Caption(group, "Value", 130, y + 3);
    auto* spin = Place(new QSpinBox(group), row.Spinner, 170, y, 70, 21);
    spin->setRange(0, 100);
    spin->setValue(0);
    spin->setWrapping(false);
    // The spinner's own edit field carries the name of the value field it stands for.
    if (auto* edit = spin->findChild<QLineEdit*>())
        edit->setObjectName(row.Edit);
    return {box, spin};
}

// Builds one group at x 290 and appends its rows to made in table order, so a second call
// continues after the first call's rows. Each group is rows * 24 + 26 high, e.g. 194 for seven
// rows.
QGroupBox* FlagGroup(QWidget* parent, const char* name, const QString& caption,
                     std::span<const TFlagRow> rows, int y,
                     std::vector<std::pair<QCheckBox*, QSpinBox*>>& made) {
    auto* group =
        Place(new QGroupBox(caption, parent), name, 290, y, 265, int(rows.size()) * RowHeight + 26);
    // Row r sits at 20 + 24r, so the last of seven rows starts at 164 and ends at 185, inside the
    // 194-high group.
    for (size_t r = 0; r < rows.size(); ++r)
        made.push_back(FlagRow(group, rows[r], 20 + int(r) * RowHeight));
    return group;
}
} // namespace

TPropertyEditor::TPropertyEditor(TPrompter& prompter, QWidget* parent)
    : QDialog(parent), Prompter(prompter) {
    setObjectName("PropertyEditor");
    setWindowTitle("Object Properties");
    setFixedSize(ClientSize);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Caption(this, "Name:", 10, 14);
    edtName = Place(new QLineEdit(this), "edtName", 60, 10, 218, 22);
    Caption(this, "Price:", 10, 44);
    edtPrice = Place(new QLineEdit(this), "edtPrice", 60, 40, 110, 22);
    Caption(this, "Description", 10, 72);
    Memo1 = Place(new QPlainTextEdit(this), "Memo1", 10, 90, 268, 150);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The three radio buttons at x 10, 96 and 182 share this group as parent, so checking one
    // unchecks the others; All starts checked.
    auto* age = Place(new QGroupBox("Age", this), "RadioGroup1", 10, 248, 268, 50);
    const char* ages[] = {"Child", "Adult", "All"};
    for (int i = 0; i < 3; ++i) {
        auto* choice = Place(new QRadioButton(ages[i], age), nullptr, 10 + i * 86, 22, 80, 21);
        choice->setChecked(i == 2);
    }
    auto* other = Place(new QGroupBox("Other Flags", this), "GroupBox3", 10, 306, 268, 50);
    Place(new QCheckBox("Group Activity", other), "CheckBox1", 10, 22, 150, 21);

    std::vector<std::pair<QCheckBox*, QSpinBox*>> rows;
    FlagGroup(this, "GroupBox1", "Need Flags", NeedFlags, 6, rows);
    // The job group starts at 6 + 7 * 24 + 34 = 208, 8 pixels below the need group's bottom at
    // 200, and ends at 378.
    FlagGroup(this, "GroupBox2", "Job Flags", JobFlags, 6 + 7 * RowHeight + 34, rows);
    // rows holds the seven need rows, then the six job rows, so front is the first need row.
    cbxComfort = rows.front().first;
    udComfort = rows.front().second;
    for (auto [box, spin] : rows) {
        // Every box runs the one handler; each of the others also governs its own row.
        connect(box, &QCheckBox::clicked, this, [this, box, spin] {
            cbxComfortClick();
            if (box != cbxComfort)
                spin->setEnabled(box->isChecked());
        });
    }

    // OK is the default button, so Enter goes through Button1Click's price check; Cancel rejects
    // with no check.
    auto* ok = Place(new QPushButton("OK", this), "Button1", 120, 362, 75, 25);
    ok->setDefault(true);
    auto* cancel = Place(new QPushButton("Cancel", this), "Button2", 203, 362, 75, 25);
    connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Shown and Separator are kept for Button1Click, which checks the typed price against them.
void TPropertyEditor::ShowTexts(const TPropertyTexts& texts, char separator) {
    Shown = texts;
    Separator = separator;
    edtName->setText(texts.Name);
    edtPrice->setText(texts.Price);
    Memo1->setPlainText(texts.Description);
    edtName->setFocus();
    edtName->selectAll();
}

TPropertyTexts TPropertyEditor::TypedTexts() const {
    return {edtName->text(), edtPrice->text(), Memo1->toPlainText()};
}

void TPropertyEditor::Button1Click() {
    // InvalidPrice is given the texts shown, the texts typed now and the separator; a set result
    // is the text handed to the conversion message.
    if (const auto invalid = InvalidPrice(Shown, TypedTexts(), Separator)) {
        Prompter.Message("Tessarine",
                         QString::fromStdString(InvalidFloatMessage(invalid->toStdString())),
                         TMessageIcon::Critical, MessageOk);
        edtPrice->setFocus();
        edtPrice->selectAll();
        return;
    }
    accept();
}

void TPropertyEditor::cbxComfortClick() {
    udComfort->setEnabled(cbxComfort->isChecked());
}

// Recentres on every showing, after the base class has handled it: an available area of 1920 x
// 1040 at the origin has centre (959, 519) and the dialog's rect centre is (282, 196), so it moves
// to (677, 323).
void TPropertyEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
