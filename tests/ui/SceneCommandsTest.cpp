// The main window's scene commands under a scripted prompter: New, Open, Save, Save As,
// the close question, a file given at start, the Select page's tree and the "Object
// Properties" dialog; and the real save dialog's question before replacing a file.
#include "app/MainForm.h"
#include "app/QtPrompter.h"
#include "art/Icons.h"
#include "editing/CreateObject.h"
#include "scene/BaseObject.h"
#include "scene/ObjectTypes.h"
#include "support/FindControl.h"
#include "support/ScriptedPrompter.h"

#include <memory>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <fstream>

namespace {
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The 264-byte head of a scene file: header text, version, count.
QByteArray Head(int32_t count, float version) {
    QByteArray bytes(264, '\0');
    const QByteArray text = "TSF FILE 0.9.2 BY MODELSMITH";
    bytes[0] = char(text.size());
    bytes.replace(1, text.size(), text);
    std::memcpy(bytes.data() + 256, &version, 4);
    std::memcpy(bytes.data() + 260, &count, 4);
    return bytes;
}

// QVERIFY inside a void helper returns from this helper only, so on a failed open the calling test
// carries on and fails later on the file's contents.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// Each test function and each data row gets a fresh scripted prompter, main form and temporary
// directory from init. The prompter answers message boxes, file dialogs and dialog actions from
// queues the test fills beforehand, and records every message and file dialog it was asked to
// show.
class SceneCommandsTest : public QObject {
    Q_OBJECT

private:
    // The form is built with a reference to this prompter, so the prompter must outlive the form;
    // cleanup and the restarts in the start-file test reset Form first.
    std::unique_ptr<TScriptedPrompter> Prompter;
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<QTemporaryDir> Dir;

    TEditorState& State() { return Form->State(); }
    // Finds a named control, action or widget among the form's descendants; the type argument
    // picks what kind of object is looked up.
    template <typename T = QWidget> T* Find(const char* name) {
        return FindControl<T>(Form.get(), name);
    }
    QAction* Item(const char* name) { return Find<QAction>(name); }
    QString Path(const QString& name) const { return Dir->filePath(name); }

    // The created object lands at index ObjectCount, since objects are numbered from 1 (see
    // Names). A rename writes Data.Name directly, so the tree still shows the old text until
    // RebuildSceneTree is called.
    void Create(int type, const char* name = nullptr) {
        Form->CreateButtonClick(type);
        if (name)
            State().Objects[State().ObjectCount]->Data.Name = name;
    }
    // Lists object names in index order, 1 through ObjectCount; an empty scene gives an empty
    // list.
    QStringList Names() {
        QStringList names;
        for (int i = 1; i <= State().ObjectCount; ++i)
            names << QString::fromStdString(State().Objects[i]->Data.Name);
        return names;
    }
    // The iterator walks the tree depth-first in pre-order, so the root "Scene" always comes
    // first, followed by its children in display order.
    QStringList TreeTexts() {
        auto* tree = Find<QTreeWidget>("TreeView1");
        QStringList texts;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            texts << (*it)->text(0);
        return texts;
    }
    // Returns the first node whose text matches, in pre-order; with repeated names the later nodes
    // cannot be reached this way, and nullptr means no such node.
    QTreeWidgetItem* Node(const QString& text) {
        auto* tree = Find<QTreeWidget>("TreeView1");
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == text)
                return *it;
        return nullptr;
    }
    // Gives an empty string when no message has been shown yet, so a comparison fails instead of
    // reading past the end.
    QString LastMessage() const {
        return Prompter->Messages.empty() ? QString() : Prompter->Messages.back().Text;
    }
    // Saves the current scene to the path through Save As.
    void SaveAs(const QString& path) {
        // The answer must be queued before the trigger, because the dialog is asked for during
        // trigger(); a modified scene's own questions need MessageAnswers queued as well.
        Prompter->SaveAnswers.push_back(path);
        Item("SaveAs1")->trigger();
    }

private slots:
    // QTest runs init before every test function, and once before each data row of a data-driven
    // test.
    void init() {
        Prompter = std::make_unique<TScriptedPrompter>();
        Form = std::make_unique<TMainForm>(*Prompter);
        Dir = std::make_unique<QTemporaryDir>();
        QVERIFY(Dir->isValid());
    }
    void cleanup() {
        // The form goes before the prompter it references; the directory goes last, removing every
        // file the test wrote.
        Form.reset();
        Prompter.reset();
        Dir.reset();
    }

    void saveNamesTheFileInTheTitleAndClearsModified() {
        Create(TypeCube);
        QVERIFY(State().Modified);
        // The scene is still untitled, so the first Save opens the save dialog and consumes this
        // queued path.
        Prompter->SaveAnswers.push_back(Path("house.cgs"));
        Find<QToolButton>("btnSave")->click();
        QCOMPARE(Prompter->FileDialogs.size(), size_t(1));
        QVERIFY(Prompter->FileDialogs[0].Save);
        QCOMPARE(Prompter->FileDialogs[0].Filter, QString("Tessarine scene files (*.cgs)"));
        QCOMPARE(Prompter->FileDialogs[0].DefaultSuffix, QString("cgs"));
        QCOMPARE(Form->windowTitle(), QString("Tessarine - <house.cgs>"));
        QVERIFY(!State().Modified);
        // One cube gives a 1144-byte file, which is the 264-byte head plus one 880-byte record,
        // matching the two-cube size checked in the undo test.
        QCOMPARE(FileBytes(Path("house.cgs")).size(), 1144);
        QCOMPARE(FileBytes(Path("house.cgs")).at(804), char(1));

        // The next Save writes to the same file without asking.
        Create(TypeSphere);
        Item("Save1")->trigger();
        QCOMPARE(Prompter->FileDialogs.size(), size_t(1));
        // The remembered name is reused, so the dialog count stays at 1; adding the sphere grows
        // the file from 1144 to 2060 bytes.
        QCOMPARE(FileBytes(Path("house.cgs")).size(), 1144 + 916);
    }

    void saveAsCancelledLeavesTheSceneUntitled() {
        Create(TypeCube);
        SaveAs(Path("house.cgs"));
        // A null optional stands for pressing Cancel in the save dialog.
        Prompter->SaveAnswers.push_back(std::nullopt);
        Item("SaveAs1")->trigger();
        // The cancelled Save As drops the remembered name, while the clean state left by the first
        // save stays.
        QVERIFY(State().SceneFileName.empty());
        QVERIFY(!State().Modified);
        Item("Save1")->trigger(); // asks again, and is cancelled again
        // Three dialogs in all: the first Save As, the cancelled one, and the one Save raised
        // because no name was left.
        QCOMPARE(Prompter->FileDialogs.size(), size_t(3));
        QVERIFY(State().SceneFileName.empty());
    }

    void aFailedSaveShowsItsMessageAndKeepsTheSceneModified() {
        Create(TypeCube);
        // The subdirectory does not exist, so creating the file fails; the message joins the path
        // with the system's error text.
        const QString path = Path("missing/house.cgs");
        SaveAs(path);
        QCOMPARE(LastMessage(), "Cannot create file " + path + "\nNo such file or directory");
        QVERIFY(State().Modified);
        // A failed save leaves the untitled name in the title.
        QCOMPARE(Form->windowTitle(), QString("Tessarine - <noname.cgs>"));
    }

    void newAsksAndOnlyYesResets() {
        Create(TypeCube);
        // No to the new-scene question must keep the cube and leave the scene alone.
        Prompter->MessageAnswers = {MessageNo};
        Find<QToolButton>("btnNew")->click();
        const auto& box = Prompter->Messages.back();
        QCOMPARE(box.Caption, QString("Tessarine"));
        QCOMPARE(box.Text, QString("Are you sure you want to start a new scene?"));
        QCOMPARE(box.Icon, TMessageIcon::Question);
        QCOMPARE(box.Buttons, int(MessageYes | MessageNo));
        QCOMPARE(State().ObjectCount, 1);

        // Saving clears Modified, so the next New asks only its own question and not the close
        // question; the size check of 1 shows this.
        SaveAs(Path("house.cgs"));
        Prompter->Messages.clear();
        Prompter->MessageAnswers = {MessageYes};
        Item("New1")->trigger();
        QCOMPARE(Prompter->Messages.size(), size_t(1)); // a saved scene is not offered
        QCOMPARE(State().ObjectCount, 0);
        QVERIFY(!State().Modified);
        QVERIFY(State().SceneFileName.empty());
        QCOMPARE(Form->windowTitle(), QString("Tessarine - <noname.cgs>"));
        QCOMPARE(TreeTexts(), QStringList{"Scene"});
        // With the scene reset nothing is selected, so the colour and property buttons must be
        // disabled.
        for (const char* off : {"btnColour", "btnPropEdit"}) // the sphere was selected
            QVERIFY2(!Find(off)->isEnabled(), off);
    }

    // After Yes to the new-scene question, a modified scene gets the close question.
    void newOffersToSaveAModifiedScene_data() {
        // Every row begins with Yes to "start a new scene?"; this column holds the answers that
        // follow it, starting with the reply to the close question. In the failed-save row,
        // MessageOk dismisses the save error.
        QTest::addColumn<QList<int>>("answers"); // after the first Yes
        QTest::addColumn<QString>("saveTo");     // save dialog answer; empty: cancel
        QTest::addColumn<bool>("resets");
        QTest::addColumn<bool>("saved");
        // Reading the rows: a successful save or a No lets the reset go ahead; a cancelled dialog,
        // a failed save or Cancel keep the cube and leave it modified.
        QTest::newRow("yes, saved") << QList<int>{MessageYes} << "house.cgs" << true << true;
        QTest::newRow("yes, save dialog cancelled")
            << QList<int>{MessageYes} << "" << false << false;
        QTest::newRow("yes, save failed")
            << QList<int>{MessageYes, MessageOk} << "missing/house.cgs" << false << false;
        QTest::newRow("no") << QList<int>{MessageNo} << "" << true << false;
        QTest::newRow("cancel") << QList<int>{MessageCancel} << "" << false << false;
    }

    void newOffersToSaveAModifiedScene() {
        QFETCH(QList<int>, answers);
        QFETCH(QString, saveTo);
        QFETCH(bool, resets);
        QFETCH(bool, saved);
        Create(TypeCube);
        Prompter->MessageAnswers = {MessageYes};
        Prompter->MessageAnswers.insert(Prompter->MessageAnswers.end(), answers.begin(),
                                        answers.end());
        // An empty saveTo is turned into a null optional, meaning the save dialog is cancelled.
        Prompter->SaveAnswers.push_back(saveTo.isEmpty() ? std::optional<QString>() : Path(saveTo));

        Item("New1")->trigger();
        QVERIFY(Prompter->Messages.size() >= 2);
        // Messages[0] is the new-scene question, so the close question is expected at index 1.
        QCOMPARE(Prompter->Messages[1].Text,
                 QString("The scene has been modified.\nDo you want to save your changes?"));
        QCOMPARE(Prompter->Messages[1].Buttons, int(MessageYes | MessageNo | MessageCancel));
        QCOMPARE(QFile::exists(Path("house.cgs")), saved);
        QCOMPARE(State().ObjectCount, resets ? 0 : 1);
        QCOMPARE(State().Modified, !resets);
        if (saved) // the saved file holds the scene that was dropped
            QCOMPARE(FileBytes(Path("house.cgs")).size(), 1144);
    }

    void closeQuestion_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<int>>("answers"); // message answers, in order
        QTest::addColumn<QString>("saveTo");     // save dialog answer; empty: cancel
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("unmodified") << false << QList<int>{} << "" << true << false;
        QTest::newRow("yes, saved")
            << true << QList<int>{MessageYes} << "house.cgs" << true << true;
        QTest::newRow("yes, save dialog cancelled")
            << true << QList<int>{MessageYes} << "" << false << false;
        QTest::newRow("yes, save failed")
            << true << QList<int>{MessageYes, MessageOk} << "missing/house.cgs" << false << false;
        QTest::newRow("no") << true << QList<int>{MessageNo} << "" << true << false;
        QTest::newRow("cancel") << true << QList<int>{MessageCancel} << "" << false << false;
    }

    void closeQuestion() {
        QFETCH(bool, modified);
        QFETCH(QList<int>, answers);
        QFETCH(QString, saveTo);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        // The form is shown so that Exit's close can be seen through isVisible. Showing it posts a
        // warning message, which QTRY_COMPARE waits for by spinning the event loop, so the close
        // question, when it comes, is Messages[1].
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QTRY_COMPARE(Prompter->Messages.size(), size_t(1)); // the beta warning
        Create(TypeCube);
        // Modified is set over the value Create left, so the unmodified row really has nothing to
        // save.
        State().Modified = modified;
        Prompter->MessageAnswers.assign(answers.begin(), answers.end());
        Prompter->SaveAnswers.push_back(saveTo.isEmpty() ? std::optional<QString>() : Path(saveTo));

        Item("Exit1")->trigger();
        // Closing hides the window, so "not visible" means the close went ahead.
        QCOMPARE(!Form->isVisible(), closes);
        if (modified) {
            const auto& box = Prompter->Messages.at(1);
            QCOMPARE(box.Caption, QString("Tessarine"));
            QCOMPARE(box.Text,
                     QString("The scene has been modified.\nDo you want to save your changes?"));
            QCOMPARE(box.Icon, TMessageIcon::Question);
            QCOMPARE(box.Buttons, int(MessageYes | MessageNo | MessageCancel));
        } else {
            QCOMPARE(Prompter->Messages.size(), size_t(1));
        }
        QCOMPARE(QFile::exists(Path("house.cgs")), saved);
        // Modified stays set unless the scene was actually saved; an unmodified scene stays
        // unmodified.
        QCOMPARE(State().Modified, modified && !saved);
    }

    void openOfAModifiedSceneAsksFirst() {
        Create(TypeTorus);
        SaveAs(Path("torus.cgs"));
        // The torus scene was just saved and is unmodified, so New goes straight to its own
        // question without offering to save.
        Item("New1")->trigger();
        Create(TypeCube);

        // Cancel: nothing happens, not even the open dialog.
        Prompter->MessageAnswers = {MessageCancel};
        Item("Open1")->trigger();
        QCOMPARE(Prompter->Messages.back().Buttons, int(MessageYes | MessageNo | MessageCancel));
        // Cancel stops Open before its file dialog, so the only dialog counted is the earlier Save
        // As.
        QCOMPARE(Prompter->FileDialogs.size(), size_t(1)); // only the Save As
        QCOMPARE(Names(), QStringList{"Cube0"});

        // Yes: the scene is saved first, then the other one opened.
        Prompter->MessageAnswers = {MessageYes};
        Prompter->SaveAnswers.push_back(Path("cube.cgs"));
        Prompter->OpenAnswers.push_back(Path("torus.cgs"));
        // With Yes, the save dialog takes cube.cgs, then the open dialog takes torus.cgs, in that
        // order; both answers are queued in their own queues.
        Find<QToolButton>("btnOpen")->click();
        QCOMPARE(FileBytes(Path("cube.cgs")).size(), 1144);
        QCOMPARE(Names(), QStringList{"Torus0"});
        QCOMPARE(Form->windowTitle(), QString("Tessarine - <torus.cgs>"));
        QVERIFY(!State().Modified);
        QCOMPARE(TreeTexts(), (QStringList{"Scene", "Torus0"}));
        // After a load SelectedIndex is 0, which means nothing is selected.
        QCOMPARE(State().SelectedIndex, 0);

        // Unmodified: no question.
        const size_t asked = Prompter->Messages.size();
        Prompter->OpenAnswers.push_back(Path("cube.cgs"));
        Item("Open1")->trigger();
        QCOMPARE(Prompter->Messages.size(), asked);
        QCOMPARE(Names(), QStringList{"Cube0"});
    }

    void undoAfterOpenBringsBackThePreviousSceneWithItsName() {
        Create(TypeTorus);
        SaveAs(Path("torus.cgs"));
        Item("New1")->trigger();
        Create(TypeCube);
        Create(TypeCube);
        // The two cubes are saved under their own name, so undo has a named scene to return to.
        SaveAs(Path("cubes.cgs"));

        Prompter->OpenAnswers.push_back(Path("torus.cgs"));
        Item("Open1")->trigger();
        QCOMPARE(Names(), QStringList{"Torus0"});
        QCOMPARE(Form->windowTitle(), QString("Tessarine - <torus.cgs>"));

        // Undo after Open restores both the object list and the file name the scene had before, as
        // the title check shows.
        Item("Undo1")->trigger();
        QCOMPARE(Names(), (QStringList{"Cube0", "Cube1"}));
        QCOMPARE(Form->windowTitle(), QString("Tessarine - <cubes.cgs>"));
        // Saving now writes the cubes where they came from; the torus file stays.
        const QByteArray torus = FileBytes(Path("torus.cgs"));
        Item("Save1")->trigger();
        QCOMPARE(FileBytes(Path("torus.cgs")), torus);
        // 264 + 2 * 880 = 2024 bytes, meaning the two cubes were written to cubes.cgs and not to
        // the torus file that was last opened.
        QCOMPARE(FileBytes(Path("cubes.cgs")).size(), 264 + 2 * 880);
    }

    void aRefusedOrUnreadableFileKeepsTheSceneItsNameAndTitle_data() {
        QTest::addColumn<QByteArray>("bytes");
        // In the message column, %1 is replaced by the other file's path before comparing.
        QTest::addColumn<QString>("message"); // %1: the path
        QTest::addColumn<int>("selection");
        // Version 1.0 is refused with its own message and no path. In that row the selection ends
        // at 0, while the other rows keep index 2, the sphere selected by the last Create.
        QTest::newRow("version 1.0") << Head(0, 1.0f) << "Incorrect file version: 1" << 0;
        // A count of 100 with no records after the head, a negative count, a head cut to 200 of
        // its 264 bytes, and one announced record followed by only 500 zero bytes must all fail to
        // load.
        QTest::newRow("count 100") << Head(100, 0) << "Can't load file %1" << 2;
        QTest::newRow("count -1") << Head(-1, 0) << "Can't load file %1" << 2;
        QTest::newRow("short header") << Head(0, 0).left(200) << "Can't load file %1" << 2;
        QTest::newRow("record cut short")
            << Head(1, 0) + QByteArray(500, '\0') << "Can't load file %1" << 2;
    }

    void aRefusedOrUnreadableFileKeepsTheSceneItsNameAndTitle() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(int, selection);
        Create(TypeCube);
        Create(TypeSphere);
        SaveAs(Path("mine.cgs"));
        // Written after the save, so the scene is unmodified and Open asks no question before its
        // file dialog.
        WriteFile(Path("other.cgs"), bytes);

        Prompter->OpenAnswers.push_back(Path("other.cgs"));
        Item("Open1")->trigger();
        QCOMPARE(LastMessage(), QString(message).replace("%1", Path("other.cgs")));
        QCOMPARE(Names(), (QStringList{"Cube0", "Sphere0"}));
        QCOMPARE(Form->windowTitle(), QString("Tessarine - <mine.cgs>"));
        QCOMPARE(State().SelectedIndex, selection);
        QVERIFY(!State().Modified);
        // A later Save writes the scene where it came from, not over the other file.
        Item("Save1")->trigger();
        QCOMPARE(FileBytes(Path("other.cgs")), bytes);
    }

    void aFileThatCannotBeOpenedChangesNothing() {
        Create(TypeCube);
        // The new cube leaves the scene modified. No answers the close question, and Open then
        // goes on to its file dialog and the missing file.
        Prompter->MessageAnswers = {MessageNo}; // modified: the question comes first
        Prompter->OpenAnswers.push_back(Path("none.cgs"));
        Item("Open1")->trigger();
        QCOMPARE(LastMessage(), "Cannot open file " + Path("none.cgs"));
        QCOMPARE(Prompter->Messages.back().Icon, TMessageIcon::Critical);
        QCOMPARE(Names(), QStringList{"Cube0"});
        // The failed open keeps the objects and the untitled name alike.
        QVERIFY(State().SceneFileName.empty());
    }

    void aFileGivenAtStartOpensAfterTheWarning() {
        Create(TypeCone);
        SaveAs(Path("cone.cgs"));
        // The form holds a reference to the old prompter, so it is destroyed before that prompter
        // is replaced.
        Form.reset();
        Prompter = std::make_unique<TScriptedPrompter>();
        Form = std::make_unique<TMainForm>(*Prompter);
        Form->SetStartFile(Path("cone.cgs"));
        // A start file is not loaded by SetStartFile itself; loading waits until the form is
        // shown.
        QCOMPARE(State().ObjectCount, 0);
        Form->show();
        QTRY_COMPARE(State().ObjectCount, 1);
        // The start-up warning is shown before the file is loaded, so it is the first message
        // recorded.
        QVERIFY(Prompter->Messages.front().Text.startsWith("WARNING!"));
        QCOMPARE(Form->windowTitle(), QString("Tessarine - <cone.cgs>"));

        // A file that cannot be opened leaves the empty scene and says so.
        Form.reset();
        Prompter = std::make_unique<TScriptedPrompter>();
        Form = std::make_unique<TMainForm>(*Prompter);
        Form->SetStartFile(Path("none.cgs"));
        Form->show();
        // Two messages are expected: the start-up warning, then the open failure.
        QTRY_COMPARE(Prompter->Messages.size(), size_t(2));
        QCOMPARE(LastMessage(), "Cannot open file " + Path("none.cgs"));
        QCOMPARE(State().ObjectCount, 0);
        QCOMPARE(Form->windowTitle(), QString("Tessarine - <noname.cgs>"));
    }

    void treeListsNamesSortedUnderTheSceneRoot() {
        QCOMPARE(TreeTexts(), QStringList{"Scene"});
        Create(TypeSphere, "Sphere2");
        Create(TypeCube, "Cube2");
        Create(TypeCube, "Cube1");
        // Create's direct renames do not refresh the tree, so it is rebuilt by hand before reading
        // it.
        Form->RebuildSceneTree();
        QCOMPARE(TreeTexts(), (QStringList{"Scene", "Cube1", "Cube2", "Sphere2"}));
        QVERIFY(Node("Scene")->isExpanded());

        // The comparison is the locale's, not the character codes' ("a" before "C").
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        State().Objects[1]->Data.Name = "apple";
        // The tree is rebuilt while the English locale is the default, so the sort uses it;
        // restoring the locale afterwards does not reorder the nodes already built.
        Form->RebuildSceneTree();
        QLocale::setDefault(previous);
        QCOMPARE(TreeTexts(), (QStringList{"Scene", "apple", "Cube1", "Cube2"}));
    }

    void treeIconsFollowTheTypeAndUnknownTypesGetThePlainIcon() {
        Create(TypeCube);
        Create(TypeTeapot);
        // 200 stands for any type without an icon of its own; the teapot's node is then expected
        // to show the same image as ObjectIcon(0).
        State().Objects[2]->Data.ObjectType = 200;
        Form->RebuildSceneTree();
        // QIcon has no equality of its own, so icons are compared as 16 by 16 images.
        const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
        const QImage plain = image(ObjectIcon(0));
        QCOMPARE(image(Node("Cube0")->icon(0)), image(ObjectIcon(TypeCube)));
        QVERIFY(image(Node("Cube0")->icon(0)) != plain);
        QCOMPARE(image(Node("Teapot0")->icon(0)), plain);
    }

    void choosingANodeSelectsItsOwnObjectEvenWhenNamesRepeat() {
        Create(TypeCube, "Twin");
        Create(TypeSphere, "Other");
        Create(TypeCone, "Twin");
        Form->RebuildSceneTree();
        auto* tree = Find<QTreeWidget>("TreeView1");
        // Children sort as "Other", "Twin", "Twin", so Other is child 0 of the root and the twins
        // are children 1 and 2.
        tree->setCurrentItem(Node("Other"));
        QCOMPARE(State().SelectedIndex, 2);
        QCOMPARE(Find<QLineEdit>("edtName")->text(), QString("Other"));
        QList<int> chosen; // the two Twin nodes, whichever order the sort left them in
        for (int n : {1, 2}) {
            tree->setCurrentItem(tree->topLevelItem(0)->child(n));
            chosen << State().SelectedIndex;
            // Going back to Other between picks makes each Twin choice a change of the current
            // item, even if the same node were picked twice.
            tree->setCurrentItem(Node("Other"));
        }
        std::sort(chosen.begin(), chosen.end());
        // The two twins must select distinct objects, 1 and 3, whatever order they ended up in;
        // both having the same name makes no difference.
        QCOMPARE(chosen, (QList<int>{1, 3}));
        tree->setCurrentItem(Node("Scene"));
        QCOMPARE(State().SelectedIndex, 2); // the root selects nothing
    }

    // Cube0, Cube1, delete Cube0, create a cube: the new one is Cube1 again, and it is the
    // new one that is selected and takes the typed values.
    void theCreatedObjectIsSelectedWhenItsNameRepeats() {
        Create(TypeCube);
        Create(TypeCube);
        State().SelectedIndex = 1;
        // With index 1 selected, Delete removes Cube0, leaving Cube1 at index 1.
        Form->FormKeyDown(Qt::Key_Delete, Qt::NoModifier);
        Create(TypeCube);
        // The name chosen for the new cube repeats the survivor's name Cube1, yet the new object
        // at index 2 is the one selected.
        QCOMPARE(Names(), (QStringList{"Cube1", "Cube1"}));
        QCOMPARE(State().SelectedIndex, 2);
        const float olderX = State().Objects[1]->XPos();
        auto* xPos = Find<QLineEdit>("edtXPos");
        xPos->setText("96");
        // Return applies the typed position to the selected object only; the older cube keeps its
        // X.
        QTest::keyClick(xPos, Qt::Key_Return);
        QCOMPARE(State().Objects[2]->XPos(), 96.0f);
        QCOMPARE(State().Objects[1]->XPos(), olderX);
    }

    void treeIsRebuiltOnlyAtItsMoments() {
        Create(TypeCube);
        Create(TypeSphere);
        QCOMPARE(TreeTexts(), (QStringList{"Scene", "Cube0", "Sphere0"}));
        QCOMPARE(Find<QTreeWidget>("TreeView1")->currentItem()->text(0), QString("Sphere0"));
        // Cut removes the sphere but leaves the tree untouched; the tree is rebuilt only at its
        // own moments, and this is not one of them.
        Item("mnuCut")->trigger();
        QCOMPARE(TreeTexts(), (QStringList{"Scene", "Cube0", "Sphere0"}));
        State().SelectedIndex = 1;
        Find<QTreeWidget>("TreeView1")->setCurrentItem(Node("Sphere0"));
        // The stale Sphere0 node has no object behind it, so choosing it leaves the selection at
        // 1.
        QCOMPARE(State().SelectedIndex, 1); // the cut object's node selects nothing
        Item("Undo1")->trigger();
        QCOMPARE(TreeTexts(), (QStringList{"Scene", "Cube0", "Sphere0"}));
    }

    void propertiesDialogRenamesAndUpdatesTreeAndModifyPage() {
        Create(TypeCube);
        State().Modified = false;
        auto* button = Find<QPushButton>("btnPropEdit");
        QVERIFY(button->isEnabled());
        // Each queued action runs against the dialog while it is open, in the order queued, one
        // action per opening.
        Prompter->DialogActions.push_back([](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QString("Object Properties"));
            QCOMPARE(dialog.size(), QSize(565, 394));
            auto* name = dialog.findChild<QLineEdit*>("edtName");
            QCOMPARE(name->text(), QString("Cube0"));
            // The name starts fully selected and focused, so typing replaces it whole.
            QCOMPARE(name->selectedText(), QString("Cube0"));
            QCOMPARE(dialog.focusWidget(), name);
            QCOMPARE(dialog.findChild<QLineEdit*>("edtPrice")->text(), QString("0"));
            name->setText(QString::fromUtf8("Chair \u20ac"));
            dialog.findChild<QLineEdit*>("edtPrice")->setText("12.5");
            dialog.findChild<QPlainTextEdit*>("Memo1")->setPlainText("soft\nred");
            dialog.findChild<QPushButton*>("Button1")->click();
        });
        button->click();
        const TObjectData& d = State().Objects[1]->Data;
        // The stored name is single-byte text, with the euro sign held as the byte 0x80; the name
        // box and the tree show it converted back.
        QCOMPARE(d.Name, std::string("Chair \x80"));
        QCOMPARE(d.Price, 12.5f);
        // Line breaks typed in the memo are stored as CR LF and shown again as a plain newline.
        QCOMPARE(d.Description, std::string("soft\r\nred"));
        QVERIFY(State().Modified);
        QCOMPARE(Find<QLineEdit>("edtName")->text(), QString::fromUtf8("Chair \u20ac"));
        QCOMPARE(TreeTexts(), (QStringList{"Scene", QString::fromUtf8("Chair \u20ac")}));

        // Reopened, the stored texts come back; Cancel keeps them whatever was typed.
        Prompter->DialogActions.push_back([](QDialog& dialog) {
            QCOMPARE(dialog.findChild<QLineEdit*>("edtPrice")->text(), QString("12.5"));
            QCOMPARE(dialog.findChild<QPlainTextEdit*>("Memo1")->toPlainText(),
                     QString("soft\nred"));
            dialog.findChild<QLineEdit*>("edtName")->setText("Table");
            // Button2 closes without applying; d is a reference into the object's data, so it
            // shows the current stored name.
            dialog.findChild<QPushButton*>("Button2")->click();
        });
        button->click();
        QCOMPARE(d.Name, std::string("Chair \x80"));
    }

    void anInvalidPriceKeepsTheDialogOpenWithNothingApplied() {
        Create(TypeCube);
        State().Modified = false;
        Prompter->DialogActions.push_back([this](QDialog& dialog) {
            auto* price = dialog.findChild<QLineEdit*>("edtPrice");
            dialog.findChild<QLineEdit*>("edtName")->setText("Chair");
            price->setText("12.5x");
            dialog.findChild<QPlainTextEdit*>("Memo1")->setPlainText("kept");
            // The refused price keeps the dialog open, puts focus back on the price, and applies
            // none of the fields, not even the valid name.
            dialog.findChild<QPushButton*>("Button1")->click();
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.focusWidget(), price);
            QCOMPARE(LastMessage(), QString("'12.5x' is not a valid floating point value"));
            QCOMPARE(State().Objects[1]->Data.Name, std::string("Cube0"));
            QVERIFY(!State().Modified);
            price->setText("7");
            // Once the price is valid, the second click applies everything typed, including the
            // name and memo entered before the refusal.
            dialog.findChild<QPushButton*>("Button1")->click();
        });
        Find<QPushButton>("btnPropEdit")->click();
        QCOMPARE(State().Objects[1]->Data.Name, std::string("Chair"));
        QCOMPARE(State().Objects[1]->Data.Price, 7.0f);
        QCOMPARE(State().Objects[1]->Data.Description, std::string("kept"));
    }

    void dialogFlagsCarryOverAndHungerGovernsItsValue() {
        Create(TypeCube);
        Create(TypeSphere);
        State().SelectedIndex = 1;
        Prompter->DialogActions.push_back([](QDialog& dialog) {
            auto* hunger = dialog.findChild<QCheckBox*>("cbxComfort");
            auto* value = dialog.findChild<QSpinBox*>("udComfort");
            // The value box starts enabled with the box unchecked. Once the box is toggled, the
            // value follows it: checked enables it, unchecked disables it.
            QVERIFY(!hunger->isChecked());
            QVERIFY(value->isEnabled());
            QCOMPARE(value->minimum(), 0);
            QCOMPARE(value->maximum(), 100);
            QVERIFY(dialog.findChild<QLineEdit*>("edtComfort"));
            hunger->click();
            QVERIFY(value->isEnabled());
            hunger->click();
            QVERIFY(!value->isEnabled());
            dialog.findChild<QCheckBox*>("CheckBox1")->click();
            dialog.findChild<QSpinBox*>("UpDown9")->setValue(42);
            const auto ages =
                dialog.findChild<QWidget*>("RadioGroup1")->findChildren<QRadioButton*>();
            QCOMPARE(ages.size(), 3);
            // Three age buttons, with the third checked at first.
            QVERIFY(ages[2]->isChecked());
            ages[0]->click();
            // Button2 closes the dialog, yet the checked box, the 42 and the first age button set
            // here are still shown the next time the dialog opens, even for another object.
            dialog.findChild<QPushButton*>("Button2")->click();
        });
        Find<QPushButton>("btnPropEdit")->click();
        State().SelectedIndex = 2;
        Prompter->DialogActions.push_back([](QDialog& dialog) {
            QCOMPARE(dialog.findChild<QLineEdit*>("edtName")->text(), QString("Sphere0"));
            QVERIFY(!dialog.findChild<QSpinBox*>("udComfort")->isEnabled());
            QVERIFY(dialog.findChild<QCheckBox*>("CheckBox1")->isChecked());
            QCOMPARE(dialog.findChild<QSpinBox*>("UpDown9")->value(), 42);
            QVERIFY(dialog.findChild<QWidget*>("RadioGroup1")
                        ->findChildren<QRadioButton*>()[0]
                        ->isChecked());
        });
        Find<QPushButton>("btnPropEdit")->click();
    }

    // The program's own save dialog asks before replacing a file, also when the name was
    // typed without its suffix.
    void theRealSaveDialogAsksBeforeReplacingAFile() {
        // Only three bytes, so any overwrite would be seen in the check at the end.
        WriteFile(Path("house.cgs"), "old");
        TQtPrompter prompter;
        QString question;
        bool answered = false;
        // A zero-delay timer runs once the modal file dialog's own event loop has started, so it
        // finds the dialog as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->setDirectory(Dir->path());
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            // The suffix is left out on purpose; the default suffix "cgs" turns "house" into the
            // existing house.cgs.
            name->setText("house");
            // This timer is queued before Return is pressed. The overwrite question's modal loop
            // then runs it: it records the text, answers No, and queues a reject of the file
            // dialog. If no question appears, question stays empty and the contains check below
            // fails.
            QTimer::singleShot(0, [&, dialog] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question = box->text();
                    box->button(QMessageBox::No)->click();
                }
                answered = true;
                QTimer::singleShot(0, dialog, &QDialog::reject);
            });
            QTest::keyClick(name, Qt::Key_Return);
        });
        QString chosen = "untouched";
        // A rejected dialog makes SaveFileName return false and leave chosen as it was.
        QVERIFY(!prompter.SaveFileName("Tessarine scene files (*.cgs)", "cgs", chosen));
        QVERIFY(answered);
        QVERIFY2(question.contains("already exists"), qPrintable(question));
        QCOMPARE(chosen, QString("untouched"));
        QCOMPARE(FileBytes(Path("house.cgs")), QByteArray("old"));
    }
};

// A QApplication must exist before any widget is made; qExec runs init and cleanup around each
// test slot and data row.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SceneCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SceneCommandsTest.moc"
