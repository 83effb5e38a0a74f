// The Textures page of the real main window over a textures folder built by the test:
// tabs, a bad file reported once, hover and pick, and Assign / Assign All.
#include "app/MainForm.h"
#include "cg/CgTexture.h"
#include "scene/BaseObject.h"
#include "support/FindControl.h"
#include "support/ScriptedPrompter.h"

#include <GL/freeglut.h>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A one-colour *.cgi file: 128-byte header (width, height, flags), then RGBA rows.
void WriteCgi(const QString& path, int32_t size, uint32_t rgba) {
    QByteArray bytes(128, '\0');
    memcpy(bytes.data(), &size, 4);
    memcpy(bytes.data() + 4, &size, 4);
    for (int i = 0; i < size * size; ++i)
        bytes.append(reinterpret_cast<const char*>(&rgba), 4);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}
} // namespace

class TexturesPageTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Root;
    QString StartFolder;
    std::unique_ptr<TScriptedPrompter> Prompter;
    std::unique_ptr<TMainForm> Form;

    TEditorState& State() { return Form->State(); }
    template <typename T = QWidget> T* Find(const char* name) {
        return FindControl<T>(Form.get(), name);
    }
    QTabBar* Tabs() { return Form->findChild<QWidget*>("TexTabCtl")->findChild<QTabBar*>(); }
    QWidget* Grid() { return Find("TexView"); }
    QPoint Cell(int index) { return QPoint((index % 2) * 80 + 40, (index / 2) * 85 + 40); }
    void ShowWood() { Tabs()->setCurrentIndex(2); }

private slots:
    void initTestCase() {
        QVERIFY(Root.isValid());
        const QDir root(Root.path());
        for (const char* category : {"Wood", "brick", "Stone"})
            QVERIFY(root.mkpath(QString("textures/") + category));
        const QString wood = Root.path() + "/textures/Wood/";
        WriteCgi(wood + "ash.cgi", 64, 0xFF00FF00);
        QFile bad(wood + "broken.cgi");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("cut");
        bad.close();
        WriteCgi(wood + "oak.cgi", 64, 0xFF2040C0);
        WriteCgi(wood + "pine.cgi", 32, 0xFF0000FF);
        WriteCgi(wood + "yew.cgi", 64, 0xFFFFFFFF);
        StartFolder = QDir::currentPath();
        QDir::setCurrent(Root.path()); // the program's start folder holds textures/
    }
    void cleanupTestCase() { QDir::setCurrent(StartFolder); }
    void init() {
        Prompter = std::make_unique<TScriptedPrompter>();
        Form = std::make_unique<TMainForm>(*Prompter);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QTRY_COMPARE(Prompter->Messages.size(), size_t(1)); // the beta warning
        Prompter->Messages.clear();
        Find<QTabWidget>("PageControl1")->setCurrentIndex(3);
    }
    void cleanup() {
        Form.reset();
        Prompter.reset();
    }

    void tabsAndTheGridFollowTheCategories() {
        QCOMPARE(Tabs()->count(), 3);
        QCOMPARE(Tabs()->tabText(0), QString("brick"));
        QCOMPARE(Tabs()->tabText(1), QString("Stone"));
        QCOMPARE(Tabs()->tabText(2), QString("Wood"));
        QCOMPARE(Grid()->height(), 85); // brick is empty
        ShowWood();
        QCOMPARE(Grid()->width() / 80, 2);
        QCOMPARE(Grid()->height(), 255); // five files in two columns
        QCOMPARE(Prompter->Messages.size(), size_t(1));
        QVERIFY(Prompter->Messages[0].Text.contains("broken.cgi"));
    }

    void hoverShowsAFileAndABadOneOnlyOnce() {
        ShowWood();
        QTest::mouseMove(Grid(), QPoint(85, 90)); // second row, second column
        QCOMPARE(Find<QLineEdit>("edtFileName")->text(), QString("pine.cgi"));
        QCOMPARE(Find<QLineEdit>("edtTexSize")->text(), QString("32, 32"));
        QVERIFY(!Find<QLabel>("imgCurrent")->pixmap().isNull());
        QTest::mouseMove(Grid(), Cell(1)); // broken.cgi: already reported
        QTest::mouseClick(Grid(), Qt::LeftButton, {}, Cell(1));
        QCOMPARE(Prompter->Messages.size(), size_t(1));
        QCOMPARE(Find<QLineEdit>("edtFileName")->text(), QString("pine.cgi"));
        QVERIFY(Form->SelectedTexture().empty());
        QTest::mouseMove(Grid(), QPoint(170, 10)); // right of the columns
        QCOMPARE(Find<QLineEdit>("edtFileName")->text(), QString("pine.cgi"));
    }

    void pickAndAssignPutTheTextureOnTheSelectedObject() {
        ShowWood();
        Find<QPushButton>("btnCube")->click();
        Find<QTabWidget>("PageControl1")->setCurrentIndex(3);
        State().Modified = false;
        Find<QPushButton>("btnAssign")->click(); // nothing picked yet
        QVERIFY(!State().Objects[1]->Data.Textured);
        QVERIFY(!State().Modified);

        QTest::mouseClick(Grid(), Qt::RightButton, {}, Cell(2));
        QVERIFY(Form->SelectedTexture().empty());
        QTest::mouseClick(Grid(), Qt::LeftButton, {}, Cell(2));
        QCOMPARE(Form->SelectedTexture(), std::string("textures\\Wood\\oak.cgi"));
        QVERIFY(!Find<QLabel>("imgSelected")->pixmap().isNull());

        Find<QPushButton>("btnAssign")->click();
        const TBaseObject& cube = *State().Objects[1];
        QCOMPARE(cube.Data.TextureName, std::string("textures\\Wood\\oak.cgi"));
        QVERIFY(cube.Data.Textured);
        QVERIFY(cube.Texture);
        QCOMPARE(cube.Texture->GetPixel(3, 3), 0xFF2040C0u);
        QVERIFY(State().Modified);

        // Saved, a new scene, opened again: the object comes back with its texture.
        Prompter->SaveAnswers = {Root.filePath("textured.cgs")};
        Form->findChild<QAction*>("Save1")->trigger();
        Prompter->MessageAnswers = {MessageYes};
        Form->findChild<QAction*>("New1")->trigger();
        QCOMPARE(State().ObjectCount, 0);
        Prompter->OpenAnswers = {Root.filePath("textured.cgs")};
        Form->findChild<QAction*>("Open1")->trigger();
        QCOMPARE(State().ObjectCount, 1);
        const TBaseObject& reopened = *State().Objects[1];
        QCOMPARE(reopened.Data.TextureName, std::string("textures\\Wood\\oak.cgi"));
        QVERIFY(reopened.Data.Textured);
        QVERIFY(reopened.Texture);
        QCOMPARE(reopened.Texture->GetPixel(3, 3), 0xFF2040C0u);
    }

    void assignAllTexturesEveryObjectAndKeepsTheSelection() {
        ShowWood();
        for (int i = 0; i < 3; ++i)
            Find<QPushButton>("btnCube")->click();
        State().SelectedIndex = 1;
        Form->FillModifyPanel();
        QTest::mouseClick(Grid(), Qt::LeftButton, {}, Cell(4));
        Find<QPushButton>("btnAssignAll")->click();
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(State().Objects[i]->Data.TextureName, std::string("textures\\Wood\\yew.cgi"));
        QCOMPARE(State().SelectedIndex, 1);
        QCOMPARE(Find<QLineEdit>("edtName")->text(), QString("Cube0"));
    }
};

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    QApplication app(argc, argv);
    TexturesPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TexturesPageTest.moc"
