// TMainForm's editing: the viewport's mouse handlers, the selection keys, the Modify
// page and the Edit menu. The rules live in editing/; these handlers turn
// events into calls and refresh the widgets from the state.
#include "app/MainForm.h"

#include "app/Prompter.h"
#include "editing/AnsiText.h"
#include "editing/EditCommands.h"
#include "editing/NumberFormat.h"
#include "editing/ViewCommands.h"
#include "render/Picking.h"
#include "scene/BaseObject.h"
#include "scene/ObjectTypes.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <cmath>
#include <cstdint>

namespace {
// One object name per transform field, in the index order of TTransformTexts: position x, y, z,
// rotation x, y, z, then length, width, height; ConnectEditing looks each one up on the Modify
// page.
const char* const TransformEditNames[TransformFieldCount] = {"edtXPos",   "edtYPos",  "edtZPos",
                                                             "edtXRot",   "edtYRot",  "edtZRot",
                                                             "edtLength", "edtWidth", "edtHeight"};

// Any shape not listed falls back to the arrow.
Qt::CursorShape CursorOf(TPointerShape shape) {
    switch (shape) {
    case TPointerShape::SizeVertical:
        return Qt::SizeVerCursor;
    case TPointerShape::SizeHorizontal:
        return Qt::SizeHorCursor;
    case TPointerShape::SizeAll:
        return Qt::SizeAllCursor;
    case TPointerShape::Hand:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// The toolkit's colour integer is 0x00BBGGRR.
QColor ColourOf(const TCGRGBA& colour) {
    const int32_t c = RGBAToColorInt(colour);
    // Example: the colour integer 0x00563412 gives red 0x12, green 0x34 and blue 0x56; ColorIntOf
    // below packs them back the same way and drops alpha.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int32_t ColorIntOf(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// Spinners show the low 16 bits of a tiling count, within their 1..100 range.
int SpinnerPosition(int32_t tiling) {
    // Example: 5 stays 5, 0x10005 becomes 5, and 0x8001 becomes -32767 as a signed 16-bit value,
    // which QSpinBox then clamps into its range.
    return int16_t(uint16_t(uint32_t(tiling) & 0xFFFF));
}
} // namespace

void TMainForm::ConnectEditing() {
    // Pages by index: 1 is Modify, 2 holds the scene tree, 3 the texture file-name field.
    QWidget* modify = PageControl1->widget(1);
    edtName = modify->findChild<QLineEdit*>("edtName");
    edtType = modify->findChild<QLineEdit*>("edtType");
    Image1 = modify->findChild<QLabel*>("Image1");
    btnColour = modify->findChild<QWidget*>("btnColour");
    btnPropEdit = modify->findChild<QWidget*>("btnPropEdit");
    UpDown1 = modify->findChild<QSpinBox*>("UpDown1");
    UpDown2 = modify->findChild<QSpinBox*>("UpDown2");
    TreeView1 = PageControl1->widget(2)->findChild<QTreeWidget*>("TreeView1");

    // Enter in the name field, in any transform field or in the texture file-name field applies
    // the Modify page's typed values.
    const auto applyOnEnter = [this](QLineEdit* edit) {
        connect(edit, &QLineEdit::returnPressed, this, [this] { edtNameKeyDown(); });
    };
    applyOnEnter(edtName);
    for (int f = 0; f < TransformFieldCount; ++f) {
        TransformEdits[f] = modify->findChild<QLineEdit*>(TransformEditNames[f]);
        applyOnEnter(TransformEdits[f]);
    }
    // The file-name field is connected only when the lookup finds it.
    if (auto* fileName = PageControl1->widget(3)->findChild<QLineEdit*>("edtFileName"))
        applyOnEnter(fileName);

    const std::pair<const char*, void (TMainForm::*)()> buttons[] = {
        {"btnResetPos", &TMainForm::btnResetPosClick},
        {"btnResetRot", &TMainForm::btnResetRotClick},
        {"btnResetSize", &TMainForm::btnResetSizeClick},
        {"btnColour", &TMainForm::btnColourClick},
    };
    for (const auto& [name, handler] : buttons)
        connect(modify->findChild<QPushButton*>(name), &QPushButton::clicked, this, handler);

    // A typed count reaches the object when the field is confirmed, like an arrow press.
    for (auto [spinner, axis] :
         {std::pair{UpDown1, TTilingAxis::Horizontal}, std::pair{UpDown2, TTilingAxis::Vertical}}) {
        spinner->setKeyboardTracking(false);
        connect(spinner, &QSpinBox::valueChanged, this,
                [this, axis](int position) { UpDownChange(axis, position); });
    }
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { TreeView1Change(node); });

    // The viewport's mouse events come to eventFilter, which hands them to FormMouseDown,
    // FormMouseMove and FormMouseUp.
    Surface()->installEventFilter(this);
    Surface()->setMouseTracking(true); // the hover pointer shape follows every move
}

void TMainForm::RefreshSelection() {
    UpdateObjectButtons();
    UpdateEditCommands();
    FillModifyPanel();
}

void TMainForm::ShowObjectChange(bool changed) {
    // Nothing is refreshed when the command left the object as it was.
    if (!changed)
        return;
    FillModifyPanel();
    FormResize();
}

void TMainForm::UpdateObjectButtons() {
    const bool selected = EditorState.Selected() != nullptr;
    btnColour->setEnabled(selected);
    btnPropEdit->setEnabled(selected);
}

// With no selection every field is emptied, ShownTexts too, and the swatch takes the window's
// button colour; otherwise the fields show the selected object, and ShownTexts keeps the texts
// shown for edtNameKeyDown to hand to ApplyTypedValues along with the typed ones.
void TMainForm::FillModifyPanel() {
    const TBaseObject* object = EditorState.Selected();
    QPalette swatch = Image1->palette();
    if (!object) {
        edtName->clear();
        edtType->clear();
        for (QLineEdit* edit : TransformEdits)
            edit->clear();
        ShownTexts = {};
        swatch.setColor(Image1->backgroundRole(), palette().color(QPalette::Button));
        Image1->setPalette(swatch);
        return;
    }
    edtType->setText(QString::fromStdString(TypeName(object->Data.ObjectType)));
    edtName->setText(FromAnsiText(object->Data.Name));
    // The decimal separator is the locale's, the same one edtNameKeyDown parses with.
    ShownTexts = TransformTextsOf(*object, LocaleDecimalSeparator());
    for (int f = 0; f < TransformFieldCount; ++f)
        TransformEdits[f]->setText(QString::fromStdString(ShownTexts[f]));
    swatch.setColor(Image1->backgroundRole(), ColourOf(object->Data.Colour));
    Image1->setPalette(swatch);
    // Without the blockers, setValue would run UpDownChange and write the tiling back to the
    // object.
    const QSignalBlocker block1(UpDown1), block2(UpDown2); // showing is not choosing
    UpDown1->setValue(SpinnerPosition(object->Data.HorzTiling));
    UpDown2->setValue(SpinnerPosition(object->Data.VertTiling));
}

TDragGeometry TMainForm::DragGeometry() const {
    // frameGeometry includes the window frame, so the drag code gets the outer window size
    // together with the pages' width.
    const QRect frame = frameGeometry();
    return {frame.width(), frame.height(), PageControl1->width()};
}

// Returns PickNone until the viewport has a context; otherwise the context is made current just
// for the pick and released afterwards.
int TMainForm::PickAt(QPointF pos) {
    if (!Surface() || !Surface()->context())
        return PickNone;
    Surface()->makeCurrent();
    const qreal dpr = Surface()->devicePixelRatioF();
    // The centre of the pixel under the pointer, in device pixels.
    const float x = float((std::floor(pos.x()) + 0.5) * dpr);
    const float y = float((std::floor(pos.y()) + 0.5) * dpr);
    const int code = ::PickAt(EditorState, qRound(Surface()->width() * dpr),
                              qRound(Surface()->height() * dpr), x, y);
    Surface()->doneCurrent();
    return code;
}

void TMainForm::FormMouseDown(Qt::MouseButton button, QPointF pos) {
    // When PressMouse returns true the Modify page comes up; the selection widgets and the view
    // are refreshed either way.
    if (PressMouse(EditorState, PickAt(pos), button == Qt::LeftButton))
        PageControl1->setCurrentIndex(1);
    RefreshSelection();
    FormResize();
}

void TMainForm::FormMouseMove(QPointF pos, Qt::MouseButtons held) {
    // A drag whose button was released where the viewport did not see it ends here, before the
    // move is handled; the left button and all other buttons are passed separately.
    if (EndDragWithoutButtons(EditorState, held & Qt::LeftButton, held & ~Qt::LeftButton))
        FormResize();
    // Control is read from the keyboard's current state rather than from the event.
    const bool ctrl = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    const QPoint p = pos.toPoint();
    switch (MovePointer(EditorState, DragGeometry(), p.x(), p.y(), ctrl)) {
    // A hover picks again under the pointer to shape the cursor; a Changed drag refreshes only the
    // fields and the viewport, not the layout.
    case TDragResult::Hover:
        EditorState.LastPick = PickAt(pos);
        Surface()->setCursor(CursorOf(PointerShapeFor(EditorState.LastPick)));
        break;
    case TDragResult::Changed:
        FillModifyPanel();
        Surface()->update();
        break;
    default:
        break;
    }
}

void TMainForm::FormMouseUp() {
    ReleaseMouse(EditorState);
    FormResize();
}

void TMainForm::FormDragInterrupted() {
    // Both false: reported as if no button were still held, so any drag under way ends.
    if (EndDragWithoutButtons(EditorState, false, false))
        FormResize();
}

bool TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // A focused field would take these for its own text.
    const QKeySequence typed(QKeyCombination(modifiers, Qt::Key(key)));
    // An Edit shortcut is used up even when its command is disabled, so a focused field never gets
    // it.
    for (QAction* command : {mnuCut, mnuCopy, mnuPaste, Undo1}) {
        if (command->shortcut() == typed) {
            if (command->isEnabled())
                command->trigger();
            return true;
        }
    }
    if (key >= Qt::Key_F2 && key <= Qt::Key_F5) {
        // F2..F5 give views 0..3, so F3 picks the second tab; setting the tab also runs
        // TabSet1Change.
        const int view = key - Qt::Key_F2;
        SetView(EditorState, view);
        TabSet1->setCurrentIndex(view);
        FormResize();
        return true;
    }
    switch (key) {
    case Qt::Key_Delete:
        // Without a selection the key goes on to the field it was typed into.
        if (!DeleteSelected(EditorState))
            return false;
        break;
    case Qt::Key_PageUp:
        SelectPrevious(EditorState);
        break;
    case Qt::Key_PageDown:
        SelectNext(EditorState);
        break;
    default:
        return false;
    }
    // Only a used key reaches here: the buttons, the edit commands and the Modify page follow the
    // new selection.
    RefreshSelection();
    FormResize();
    return true;
}

void TMainForm::edtNameKeyDown() {
    // Enter with nothing selected does nothing.
    if (!EditorState.Selected())
        return;
    TTransformTexts typed;
    for (int f = 0; f < TransformFieldCount; ++f)
        typed[f] = TransformEdits[f]->text().toStdString();
    const TApplyResult result =
        ApplyTypedValues(EditorState, ShownTexts, typed, LocaleDecimalSeparator());
    if (result.InvalidText) {
        // The fields keep what was typed, for the user to mend; the view shows what was
        // applied before the bad one.
        FormResize();
        ShowError(InvalidFloatMessage(*result.InvalidText));
        return;
    }
    // On success the fields are refilled from the object, which also renews ShownTexts, and the
    // tree is rebuilt so it shows a changed name.
    FillModifyPanel();
    RebuildSceneTree();
    FormResize();
}

void TMainForm::btnResetPosClick() {
    ShowObjectChange(ResetSelectedPosition(EditorState));
}

void TMainForm::btnResetRotClick() {
    ShowObjectChange(ResetSelectedRotation(EditorState));
}

void TMainForm::btnResetSizeClick() {
    ShowObjectChange(ResetSelectedSize(EditorState));
}

void TMainForm::btnColourClick() {
    const TBaseObject* object = EditorState.Selected();
    if (!object)
        return;
    QColor chosen;
    // A cancelled colour box leaves the object untouched.
    if (!UserPrompter.PickColour(ColourOf(object->Data.Colour), chosen))
        return;
    // The chosen colour is made opaque: its alpha is set to 1.
    ShowObjectChange(SetSelectedColour(EditorState, ColorIntToRGBA(ColorIntOf(chosen), 1.0f)));
}

void TMainForm::UpDownChange(TTilingAxis axis, int position) {
    // No refill of the panel is needed, since the spinner already shows the count just set.
    if (SetSelectedTiling(EditorState, axis, position))
        FormResize();
}

void TMainForm::mnuCutClick() {
    if (!CutSelected(EditorState))
        return;
    RefreshSelection();
    FormResize();
}

void TMainForm::mnuCopyClick() {
    // Copying leaves the scene as it is, so only the edit commands, such as paste's enabled state,
    // are updated.
    if (CopySelected(EditorState))
        UpdateEditCommands();
}

void TMainForm::mnuPasteClick() {}

void TMainForm::Undo1Click() {
    UndoLastChange(EditorState);
    UpdateCaption(); // undoing a load brings back the previous scene's file name
    RefreshSelection();
    FormResize();
}
