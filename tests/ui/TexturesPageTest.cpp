// The Textures page of the real main window over a textures folder built by the test:
// tabs, a bad file reported once, hover and pick, and Assign / Assign All.
#include "app/MainForm.h"
#include "app/TabControl.h"
#include "cg/CgTexture.h"
#include "scene/BaseObject.h"
#include "support/FindControl.h"
#include "support/ScriptedPrompter.h"

#include <memory>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A one-colour *.cgi file: 128-byte header (width, height, flags), then RGBA rows.
void WriteCgi(const QString& path, int32_t width, int32_t height, uint32_t rgba) {
    QByteArray bytes(128, '\0');
    memcpy(bytes.data(), &width, 4);
    memcpy(bytes.data() + 4, &height, 4);
    for (int i = 0; i < width * height; ++i)
        bytes.append(reinterpret_cast<const char*>(&rgba), 4);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

void WriteBadFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("cut");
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
    TTabControl* Tabs() { return Form->findChild<TTabControl*>("TexTabCtl"); }
    // A click on the category's tab, as a user picks it, then every thumbnail read.
    void Show(const QString& category) {
        TTabButton* tab = nullptr;
        for (TTabButton* t : Tabs()->findChildren<TTabButton*>())
            if (t->text() == category)
                tab = t;
        QVERIFY(tab);
        QTest::mouseClick(tab, Qt::LeftButton);
        QCOMPARE(Tabs()->TabText(Tabs()->CurrentIndex()), category);
        QTRY_VERIFY(Form->TexturePageLoaded());
    }
    QWidget* Grid() { return Find("TexView"); }
    QPoint Cell(int index) { return QPoint((index % 2) * 80 + 40, (index / 2) * 85 + 40); }
    void ShowWood() { Show("Wood"); }
    // A pointer move delivered to the grid itself, wherever the scroll box shows it.
    void HoverAt(QPoint p) {
        QMouseEvent move(QEvent::MouseMove, p, Grid()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Grid(), &move);
    }
    QString HoveredFile() { return Find<QLineEdit>("edtFileName")->text(); }

private slots:
    void initTestCase() {
        QVERIFY(Root.isValid());
        const QDir root(Root.path());
        for (const char* category : {"Wood", "brick", "Stone", "Zinc"})
            QVERIFY(root.mkpath(QString("textures/") + category));
        const QString wood = Root.path() + "/textures/Wood/";
        WriteCgi(wood + "ash.cgi", 64, 64, 0xFF00FF00);
        WriteBadFile(wood + "broken.cgi");
        WriteCgi(wood + "oak.cgi", 64, 64, 0xFF2040C0);
        WriteCgi(wood + "pine.cgi", 32, 32, 0xFF0000FF);
        WriteCgi(wood + "yew.cgi", 64, 64, 0xFFFFFFFF);
        WriteCgi(Root.path() + "/textures/Stone/wide.cgi", 64, 16, 0xFF808080);
        // Zinc: one readable texture, then seven that are not.
        WriteCgi(Root.path() + "/textures/Zinc/a-good.cgi", 64, 64, 0xFF00FF00);
        for (int i = 1; i <= 7; ++i)
            WriteBadFile(Root.path() + QString("/textures/Zinc/b%1.cgi").arg(i));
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
        QTRY_VERIFY(Form->TexturePageLoaded());
    }
    void cleanup() {
        Form.reset();
        Prompter.reset();
    }

    void tabsAndTheGridFollowTheCategories() {
        QCOMPARE(Tabs()->TabTexts(), QStringList({"brick", "Stone", "Wood", "Zinc"}));
        QCOMPARE(Grid()->height(), 85); // brick is empty
        ShowWood();
        QCOMPARE(Grid()->width() / 80, 2);
        QCOMPARE(Grid()->height(), 255); // five files in two columns
        QCOMPARE(Prompter->Messages.size(), size_t(1));
        QVERIFY(Prompter->Messages[0].Text.contains("broken.cgi"));
    }

    // A folder's name is shown as written: the tab's text is the folder's own name (the
    // tab paints it without taking '&' as a shortcut mark, and grabs no Alt shortcut), and
    // a pick stores the folder's own name.
    void aCategoryWithAnAmpersandShowsAndPicksAsWritten() {
        const QString rock = Root.path() + "/textures/Rock&Roll";
        QVERIFY(QDir().mkpath(rock));
        WriteCgi(rock + "/amp.cgi", 64, 64, 0xFF00FF00);
        Form.reset();
        Form = std::make_unique<TMainForm>(*Prompter);
        const QString caption = Tabs()->TabText(1); // brick, Rock&Roll, Stone, ...
        const QKeySequence shortcut = Tabs()->Tab(1)->shortcut();
        Show("Rock&Roll");
        QTest::mouseClick(Grid(), Qt::LeftButton, {}, Cell(0));
        const std::string picked = Form->SelectedTexture();
        QDir(rock).removeRecursively();
        QCOMPARE(caption, QString("Rock&Roll"));
        QVERIFY(shortcut.isEmpty());
        QCOMPARE(picked, std::string("textures\\Rock&Roll\\amp.cgi"));
    }

    void hoverShowsAFileAndABadOneOnlyOnce() {
        ShowWood();
        HoverAt(QPoint(85, 90)); // second row, second column
        QCOMPARE(Find<QLineEdit>("edtFileName")->text(), QString("pine.cgi"));
        QCOMPARE(Find<QLineEdit>("edtTexSize")->text(), QString("32, 32"));
        QVERIFY(!Find<QLabel>("imgCurrent")->pixmap().isNull());
        HoverAt(Cell(1)); // broken.cgi: already reported
        QTest::mouseClick(Grid(), Qt::LeftButton, {}, Cell(1));
        QCOMPARE(Prompter->Messages.size(), size_t(1));
        QCOMPARE(Find<QLineEdit>("edtFileName")->text(), QString("pine.cgi"));
        QVERIFY(Form->SelectedTexture().empty());
        HoverAt(QPoint(170, 10)); // right of the columns
        QCOMPARE(Find<QLineEdit>("edtFileName")->text(), QString("pine.cgi"));
    }

    // Each thumbnail lies in the cell that hover answers for: inside its four corners the
    // grid shows the texture's colour, and hovering there names its file.
    void everyRowDrawsItsThumbnailsInTheCellsHoverUses() {
        ShowWood();
        const QImage grid = Grid()->grab().toImage();
        const qreal dpr = grid.devicePixelRatio();
        const struct {
            int Index;
            const char* File;
            QColor Colour;
        } cells[] = {{0, "ash.cgi", QColor(0, 255, 0)},
                     {2, "oak.cgi", QColor(0xC0, 0x40, 0x20)},
                     {3, "pine.cgi", QColor(255, 0, 0)},
                     {4, "yew.cgi", QColor(255, 255, 255)}};
        for (const auto& c : cells) {
            const QPoint thumb((c.Index % 2) * 80 + 8, (c.Index / 2) * 85 + 2);
            for (QPoint corner : {QPoint(1, 1), QPoint(62, 1), QPoint(1, 62), QPoint(62, 62)}) {
                const QPoint p = thumb + corner;
                QCOMPARE(grid.pixelColor(p * dpr).rgb(), c.Colour.rgb());
                HoverAt(p);
                QCOMPARE(HoveredFile(), QString(c.File));
            }
        }
    }

    void aTextureSizeReadsWidthThenHeight() {
        Show("Stone");
        HoverAt(Cell(0));
        QCOMPARE(HoveredFile(), QString("wide.cgi"));
        QCOMPARE(Find<QLineEdit>("edtTexSize")->text(), QString("64, 16"));
    }

    void aPageOfUnreadableFilesGivesOneBoxAndStillShowsTheRest() {
        Show("Zinc");
        QCOMPARE(Prompter->Messages.size(), size_t(1));
        const QString text = Prompter->Messages[0].Text;
        QVERIFY2(text.startsWith("7 texture files could not be read:\n"), qPrintable(text));
        for (const char* listed : {"b1.cgi", "b5.cgi", "and 2 more."})
            QVERIFY2(text.contains(listed), listed);
        QVERIFY(!text.contains("b6.cgi"));
        HoverAt(Cell(0));
        QCOMPARE(HoveredFile(), QString("a-good.cgi"));
        QVERIFY(!Find<QLabel>("imgCurrent")->pixmap().isNull());

        ShowWood(); // every page load reports its own files, in one box
        Show("Zinc");
        QCOMPARE(Prompter->Messages.size(), size_t(3));
        QCOMPARE(Prompter->Messages[2].Text, text);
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

    // A scene kept in another folder with its own textures: opened, it finds them and the
    // browser lists that folder's categories too; one missing texture does not stop the
    // load, one box names it, its object takes a texture by Assign; New forgets the folder.
    void aSceneElsewhereBringsItsOwnTexturesAndOneMissingDoesNotStopIt() {
        QTemporaryDir project;
        QVERIFY(QDir(project.path()).mkpath("textures/Mine"));
        WriteCgi(project.filePath("textures/Mine/wall.cgi"), 64, 64, 0xFF123456);
        Find<QPushButton>("btnCube")->click();
        Find<QPushButton>("btnCube")->click();
        State().Objects[1]->Data.Textured = State().Objects[2]->Data.Textured = true;
        State().Objects[1]->Data.TextureName = "textures\\Mine\\wall.cgi";
        State().Objects[2]->Data.TextureName = "textures\\Gone\\oak.cgi";
        Prompter->SaveAnswers = {project.filePath("wall.cgs")};
        Form->findChild<QAction*>("SaveAs1")->trigger();
        QVERIFY(Tabs()->Count() == 5 && Tabs()->TabText(1) == "Mine");

        Prompter->MessageAnswers = {MessageYes};
        Form->findChild<QAction*>("New1")->trigger();
        QCOMPARE(Tabs()->Count(), 4);
        Prompter->Messages.clear();
        Prompter->OpenAnswers = {project.filePath("wall.cgs")};
        Form->findChild<QAction*>("Open1")->trigger();
        QCOMPARE(State().ObjectCount, 2);
        QCOMPARE(Form->windowTitle(), QString("Tessarine - <wall.cgs>"));
        QCOMPARE(State().Objects[1]->Texture->GetPixel(3, 3), 0xFF123456u);
        QVERIFY(!State().Objects[2]->Texture);
        QCOMPARE(Prompter->Messages.size(), size_t(1));
        QVERIFY2(Prompter->Messages[0].Text.endsWith("textures\\Gone\\oak.cgi: no such file"),
                 qPrintable(Prompter->Messages[0].Text));
        QCOMPARE(Tabs()->TabText(1), QString("Mine"));

        State().SelectedIndex = 2;
        Show("Wood");
        QTest::mouseClick(Grid(), Qt::LeftButton, {}, Cell(2));
        Find<QPushButton>("btnAssign")->click();
        QCOMPARE(State().Objects[2]->Texture->GetPixel(3, 3), 0xFF2040C0u);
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
    QApplication app(argc, argv);
    TexturesPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TexturesPageTest.moc"
