// TMainForm's scene commands: New, Open, Save, Save As, the close question, the scene
// given on the command line, the Select page's tree and the properties dialog. The rules
// live in editing/; these handlers ask the questions and refresh the widgets.
#include "app/MainForm.h"

#include "app/Prompter.h"
#include "app/PropEdit.h"
#include "art/Icons.h"
#include "editing/AnsiText.h"
#include "editing/NumberFormat.h"
#include "editing/SceneFiles.h"
#include "editing/SceneTree.h"
#include "scene/BaseObject.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMenuBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <memory>

namespace {
const QString SceneFilter = "Tessarine scene files (*.cgs)";
const QString SceneSuffix = "cgs";
const QString NewSceneQuestion = "Are you sure you want to start a new scene?";
const QString SaveQuestion = "The scene has been modified.\nDo you want to save your changes?";

// Paths are kept as the file system's own bytes, whole.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A scene-tree node: its children are ordered by the locale's comparison of their names.
// An object's node remembers the object it was made for, without keeping it alive.
class TSceneNode : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        return QString::localeAwareCompare(text(0), other.text(0)) < 0;
    }
    std::weak_ptr<TBaseObject> Object;
};

std::shared_ptr<TBaseObject> ObjectOf(QTreeWidgetItem* node) {
    const auto* sceneNode = dynamic_cast<TSceneNode*>(node);
    return sceneNode ? sceneNode->Object.lock() : nullptr;
}
} // namespace

void TMainForm::ConnectSceneCommands() {
    const std::pair<const char*, void (TMainForm::*)()> items[] = {
        {"New1", &TMainForm::New1Click},
        {"Open1", &TMainForm::Open1Click},
        {"Save1", &TMainForm::Save1Click},
        {"SaveAs1", &TMainForm::SaveAs1Click},
    };
    for (const auto& [name, handler] : items)
        connect(menuBar()->findChild<QAction*>(name), &QAction::triggered, this, handler);
    const std::pair<const char*, void (TMainForm::*)()> buttons[] = {
        {"btnNew", &TMainForm::New1Click},
        {"btnOpen", &TMainForm::Open1Click},
        {"btnSave", &TMainForm::Save1Click},
    };
    for (const auto& [name, handler] : buttons)
        connect(ToolButton(name), &QAbstractButton::clicked, this, handler);
    connect(static_cast<QAbstractButton*>(btnPropEdit), &QAbstractButton::clicked, this,
            &TMainForm::btnPropEditClick);
    PropertyEditor = new TPropertyEditor(UserPrompter, this);
}

void TMainForm::UpdateCaption() {
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(SceneCaption(EditorState))));
}

void TMainForm::New1Click() {
    if (UserPrompter.Message("Tessarine", NewSceneQuestion, TMessageIcon::Question,
                             MessageYes | MessageNo) != MessageYes)
        return;
    // The scene on screen is dropped: its unsaved changes get the close question's offer.
    if (CloseQuery())
        ResetScene();
}

bool TMainForm::SaveScene() {
    if (EditorState.SceneFileName.empty()) {
        QString chosen;
        if (!UserPrompter.SaveFileName(SceneFilter, SceneSuffix, chosen)) {
            FormResize();
            return false;
        }
        EditorState.SceneFileName = LocalPath(chosen);
    }
    const TSaveResult result = SaveSceneToFile(EditorState, EditorState.SceneFileName);
    switch (result.Outcome) {
    case TSaveOutcome::Saved:
        SceneIsClean();
        UpdateCaption();
        RescanTexturesIfMoved();
        FormResize();
        return true;
    case TSaveOutcome::CannotCreate:
        ShowError(result.Message);
        return false;
    case TSaveOutcome::WriteFailed:
        ShowError(result.Message);
        FormResize();
        return false;
    }
    return false;
}

void TMainForm::Save1Click() {
    SaveScene();
}

void TMainForm::SaveAs1Click() {
    EditorState.SceneFileName.clear();
    SaveScene();
}

bool TMainForm::CloseQuery() {
    if (!EditorState.Modified)
        return true;
    switch (UserPrompter.Message("Tessarine", SaveQuestion, TMessageIcon::Question,
                                 MessageYes | MessageNo | MessageCancel)) {
    case MessageYes:
        // Unsaved changes the user wanted kept: the window stays unless they were saved.
        return SaveScene();
    case MessageNo:
        return true;
    default:
        return false;
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    SceneIsClean(); // saved, or the user chose to drop the changes
    event->accept();
}

void TMainForm::Open1Click() {
    LoadScene();
}

bool TMainForm::LoadScene() {
    // The scene on screen is replaced: its unsaved changes get the close question's offer.
    if (!CloseQuery())
        return false;
    QString chosen;
    if (!UserPrompter.OpenFileName(SceneFilter, SceneSuffix, chosen))
        return false;
    return OpenSceneFile(chosen);
}

bool TMainForm::OpenSceneFile(const QString& path) {
    const TLoadResult result = LoadSceneFromFile(EditorState, LocalPath(path));
    if (result.Outcome == TLoadOutcome::Loaded)
        SceneIsClean();
    ShowLoadResult(result);
    return result.Outcome == TLoadOutcome::Loaded;
}

void TMainForm::ShowLoadResult(const TLoadResult& result) {
    switch (result.Outcome) {
    case TLoadOutcome::CannotOpen:
        ShowError(result.Message);
        return;
    case TLoadOutcome::WrongVersion:
        UserPrompter.Message("Tessarine",
                             QFile::decodeName(QByteArray::fromStdString(result.Message)),
                             TMessageIcon::Warning, MessageOk);
        break;
    case TLoadOutcome::Unreadable:
        ShowError(result.Message);
        break;
    case TLoadOutcome::Loaded:
        UpdateCaption();
        RescanTexturesIfMoved();
        break;
    }
    UpdateObjectButtons();
    UpdateEditCommands();
    FillModifyPanel();
    RebuildSceneTree();
    SelectTreeNode();
    FormResize();
    WatchTextures(); // the files of the scene's textures
    if (result.TextureNotice)
        UserPrompter.Message("Tessarine",
                             QFile::decodeName(QByteArray::fromStdString(*result.TextureNotice)),
                             TMessageIcon::Warning, MessageOk);
}

void TMainForm::SetStartFile(const QString& path) {
    StartFile = path;
}

void TMainForm::btnPropEditClick() {
    if (!EditorState.Selected())
        return;
    const char separator = LocaleDecimalSeparator();
    const TPropertyTexts shown = PropertyTextsOf(*EditorState.Selected(), separator);
    PropertyEditor->ShowTexts(shown, separator);
    if (UserPrompter.RunDialog(*PropertyEditor) != QDialog::Accepted)
        return;
    if (!ApplyProperties(EditorState, shown, PropertyEditor->TypedTexts(), separator).Applied)
        return; // the dialog lets no invalid price through
    RebuildSceneTree();
    FillModifyPanel();
}

void TMainForm::RebuildSceneTree() {
    const QSignalBlocker block(TreeView1); // rebuilding chooses nothing
    TreeView1->clear();
    auto* root = new TSceneNode(TreeView1, {"Scene"});
    for (int i = 1; i <= EditorState.ObjectCount; ++i) {
        const TObjectData& d = EditorState.Objects[i]->Data;
        auto* node = new TSceneNode(root, {FromAnsiText(d.Name)});
        node->Object = EditorState.Objects[i];
        node->setIcon(0, ObjectIcon(d.ObjectType)); // an unknown type gets the plain icon
    }
    TreeView1->sortItems(0, Qt::AscendingOrder);
    TreeView1->expandAll();
}

void TMainForm::SelectTreeNode() {
    const TBaseObject* object = EditorState.Selected();
    if (!object) {
        TreeView1->setCurrentItem(nullptr);
        return;
    }
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        if (ObjectOf(*it).get() == object) {
            TreeView1->setCurrentItem(*it);
            return;
        }
    }
}

void TMainForm::TreeView1Change(QTreeWidgetItem* node) {
    if (!node || !node->parent()) // the root names no object
        return;
    const int index =
        ObjectIndexForNode(EditorState, ObjectOf(node).get(), ToAnsiText(node->text(0)));
    if (index == 0)
        return;
    EditorState.SelectedIndex = index;
    RefreshSelection();
    FormResize();
}
