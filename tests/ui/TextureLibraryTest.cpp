// The Textures page over libraries built by the test: a big category that leaves the
// window free while its thumbnails arrive, files changed on disk by another program shown
// and drawn, and category tabs in rows that show every name whole.
#include "app/MainForm.h"
#include "app/TabControl.h"
#include "browser/TextureWatcher.h"
#include "browser/ThumbnailLoader.h"
#include "cg/CgTexture.h"
#include "scene/BaseObject.h"
#include "support/FindControl.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <memory>
#include <sstream>

namespace {
// A *.cgi file of one colour. inPlace: the same file written again, as `cp new.cgi old.cgi`
// does (a watch on the folder alone does not see it); otherwise a new file renamed over it,
// as most programs save.
void WriteCgi(const QString& path, uint32_t rgba, bool inPlace = true, int32_t side = 32) {
    QByteArray bytes(128, '\0');
    memcpy(bytes.data(), &side, 4);
    memcpy(bytes.data() + 4, &side, 4);
    bytes[8] = 3;
    for (int i = 0; i < side * side; ++i)
        bytes.append(reinterpret_cast<const char*>(&rgba), 4);
    const QString written = inPlace ? path : path + ".part";
    QFile file(written);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (!inPlace)
        QCOMPARE(
            ::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()),
            0);
}
} // namespace

class TextureLibraryTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> Root;
    QString StartFolder;
    std::unique_ptr<TScriptedPrompter> Prompter;
    std::unique_ptr<TMainForm> Form;

    TEditorState& State() { return Form->State(); }
    template <typename T = QWidget> T* Find(const char* name) {
        return FindControl<T>(Form.get(), name);
    }
    TTabControl* Tabs() { return Find<TTabControl>("TexTabCtl"); }
    QWidget* Grid() { return Find("TexView"); }
    QString Path(const QString& relative) { return Root->path() + "/textures/" + relative; }
    static QPoint Cell(int index) { return QPoint((index % 2) * 80 + 40, (index / 2) * 85 + 40); }
    void HoverAt(QPoint p) {
        QMouseEvent move(QEvent::MouseMove, p, Grid()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Grid(), &move);
    }
    void PickAt(QPoint p) {
        QMouseEvent up(QEvent::MouseButtonRelease, p, Grid()->mapToGlobal(p), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Grid(), &up);
    }
    TTabButton* TabNamed(const QString& text) {
        for (TTabButton* tab : Tabs()->findChildren<TTabButton*>())
            if (tab->text() == text)
                return tab;
        return nullptr;
    }
    // The Textures page of a window started in a new folder whose textures/ holds these
    // categories.
    void Open(const QStringList& categories) {
        Root = std::make_unique<QTemporaryDir>();
        QVERIFY(Root->isValid());
        for (const QString& category : categories)
            QVERIFY(QDir(Root->path()).mkpath("textures/" + category));
        QDir::setCurrent(Root->path());
    }
    void Start() {
        Prompter = std::make_unique<TScriptedPrompter>();
        Form = std::make_unique<TMainForm>(*Prompter);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QTRY_COMPARE(Prompter->Messages.size(), size_t(1)); // the beta warning
        Prompter->Messages.clear();
        Find<QTabWidget>("PageControl1")->setCurrentIndex(3);
        QTRY_VERIFY(Form->TexturePageLoaded());
    }
    // Every tab lies whole in the part of the tab rows in view once it is current.
    void ExpectWholeWhenCurrent(int index) {
        TTabButton* tab = Tabs()->Tab(index);
        const QRect shown(tab->mapTo(Tabs(), QPoint(0, 0)), tab->size());
        QVERIFY2(Tabs()->VisibleTabArea().contains(shown), qPrintable(tab->text()));
        QVERIFY2(tab->width() > tab->fontMetrics().horizontalAdvance(tab->text()),
                 qPrintable(tab->text()));
    }

private slots:
    void initTestCase() { StartFolder = QDir::currentPath(); }
    void cleanup() {
        Form.reset();
        Prompter.reset();
        QDir::setCurrent(StartFolder);
        Root.reset();
    }

    // The page's names show at once, with the thumbnails still to come: with the reading
    // thread held, the tab change returns, and hover and pick work on a file whose thumbnail
    // has not arrived; once the reader goes on, its picture shows.
    void aBigCategoryLeavesTheWindowFree() {
        Open({"Many", "Alone"}); // the first tab, Alone, is read first
        const int count = 3000;
        for (int i = 0; i < count; ++i)
            WriteCgi(Path(QString("Many/t%1.cgi").arg(i, 4, 10, QChar('0'))), 0xFF00FF00u);
        WriteCgi(Path("Alone/only.cgi"), 0xFF0000FFu);
        Start();
        Find<QPushButton>("btnCube")->click();
        Find<QTabWidget>("PageControl1")->setCurrentIndex(3);

        auto* loader = static_cast<TThumbnailLoader*>(Form->findChild<QObject*>("ThumbnailLoader"));
        QVERIFY(loader);
        loader->Hold(true);
        TabNamed("Many")->click(); // a page read on the window's thread would be whole here
        QCoreApplication::processEvents();
        QVERIFY(!Form->TexturePageLoaded());
        QCOMPARE(Grid()->height(), (count / 2 + 1) * 85);
        const int last = count - 1;
        Find<QScrollArea>("ScrollBox1")->ensureVisible(0, Cell(last).y(), 0, 0);
        HoverAt(Cell(last));
        QCOMPARE(Find<QLineEdit>("edtFileName")->text(), QString("t2999.cgi"));
        QVERIFY(Find<QLabel>("imgCurrent")->pixmap().isNull());
        PickAt(Cell(last));
        QCOMPARE(Form->SelectedTexture(), std::string("textures\\Many\\t2999.cgi"));
        QVERIFY(!Form->TexturePageLoaded());

        loader->Hold(false);
        QTRY_VERIFY_WITH_TIMEOUT(Form->TexturePageLoaded(), 60000);
        QCOMPARE(Find<QLineEdit>("edtTexSize")->text(), QString("32, 32"));
        QVERIFY(!Find<QLabel>("imgCurrent")->pixmap().isNull());
        QVERIFY(!Find<QLabel>("imgSelected")->pixmap().isNull());
        Find<QPushButton>("btnAssign")->click();
        QCOMPARE(State().Objects[1]->Texture->GetPixel(0, 0), 0xFF00FF00u);
        QVERIFY(Prompter->Messages.empty());
    }

    // Another program adds, rewrites (in place and by a rename) and creates texture files
    // while the window is open: the grid, the tabs and the objects follow once the watcher
    // reports the change settled; the objects' records stay as they were.
    void changesOnDiskShowInTheGridAndOnTheObjects() {
        Open({"Wood"});
        WriteCgi(Path("Wood/oak.cgi"), 0xFF2040C0u);
        Start();
        QSignalSpy settled(Find<TTextureWatcher>("TextureWatcher"), &TTextureWatcher::Settled);
        const auto waitForRefresh = [&] {
            QVERIFY(settled.wait(10000));
            QTRY_VERIFY(Form->TexturePageLoaded());
        };
        for (int i = 0; i < 2; ++i)
            Find<QPushButton>("btnCube")->click();
        State().Objects[1]->Data.Textured = true; // opened while its file was missing
        State().Objects[1]->Data.TextureName = "textures\\Wood\\yew.cgi";
        Find<QTabWidget>("PageControl1")->setCurrentIndex(3);
        PickAt(Cell(0));
        State().SelectedIndex = 2;
        Find<QPushButton>("btnAssign")->click();
        const auto recordBytes = [this] {
            std::ostringstream bytes;
            WriteObjectData(bytes, State().Objects[2]->Data);
            return bytes.str();
        };
        const std::string record = recordBytes();

        WriteCgi(Path("Wood/yew.cgi"), 0xFFFFFFFFu); // added
        waitForRefresh();
        HoverAt(Cell(1));
        QCOMPARE(Find<QLineEdit>("edtFileName")->text(), QString("yew.cgi"));
        QVERIFY(State().Objects[1]->Texture);
        QCOMPARE(State().Objects[1]->Texture->GetPixel(0, 0), 0xFFFFFFFFu);

        const struct {
            uint32_t Colour;
            bool InPlace;
        } rewrites[] = {{0xFF00FF00u, true}, {0xFF0000FFu, false}, {0xFFFF0000u, true}};
        // Another program still reads the file that the rename replaces: its inode lives on,
        // and only a watch renewed on the name sees the next write in place.
        QFile reader(Path("Wood/oak.cgi"));
        for (const auto& rewrite : rewrites) {
            if (!rewrite.InPlace)
                QVERIFY(reader.open(QIODevice::ReadOnly));
            WriteCgi(Path("Wood/oak.cgi"), rewrite.Colour, rewrite.InPlace);
            waitForRefresh();
            QCOMPARE(State().Objects[2]->Texture->GetPixel(0, 0), rewrite.Colour);
            const QImage grid = Grid()->grab().toImage();
            const uint32_t c = rewrite.Colour; // R in the low byte
            QCOMPARE(grid.pixel(QPoint(20, 20) * grid.devicePixelRatio()),
                     qRgb(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF));
        }
        QCOMPARE(recordBytes(), record);

        QVERIFY(QDir(Root->path()).mkpath("textures/Metal")); // a new category
        waitForRefresh();
        QCOMPARE(Tabs()->TabTexts(), QStringList({"Metal", "Wood"}));
        QCOMPARE(Tabs()->TabText(Tabs()->CurrentIndex()), QString("Wood"));
        QVERIFY(Prompter->Messages.empty());
    }

    // The last category removed while a page's thumbnails are still to come: the grid is
    // empty and read at once, and what was pending of the old page is dropped.
    void theLastCategoryGoneLeavesAnEmptyPage() {
        Open({"Wood"});
        WriteCgi(Path("Wood/oak.cgi"), 0xFF2040C0u);
        Start();
        QSignalSpy settled(Find<TTextureWatcher>("TextureWatcher"), &TTextureWatcher::Settled);
        auto* loader = static_cast<TThumbnailLoader*>(Form->findChild<QObject*>("ThumbnailLoader"));
        QVERIFY(loader);
        loader->Hold(true);
        WriteCgi(Path("Wood/yew.cgi"), 0xFFFFFFFFu); // the page is read again, held
        QVERIFY(settled.wait(10000));
        QVERIFY(!Form->TexturePageLoaded());

        QVERIFY(QDir(Path("Wood")).removeRecursively());
        QVERIFY(settled.wait(10000));
        QCOMPARE(Tabs()->Count(), 0);
        QVERIFY(Form->TexturePageLoaded());
        loader->Hold(false);
        HoverAt(Cell(0));
        QCOMPARE(Find<QLineEdit>("edtFileName")->text(), QString());
        QVERIFY(Prompter->Messages.empty());
    }

    // A scene saved into a folder of its own: that folder's textures are watched from then
    // on, so a texture it names that was missing turns up on its object and in the browser;
    // New stops watching the folder.
    void theScenesOwnFolderIsWatchedUntilNew() {
        Open({"Wood"});
        Start();
        QTemporaryDir project;
        QVERIFY(QDir(project.path()).mkpath("textures/Mine"));
        Find<QPushButton>("btnCube")->click();
        State().Objects[1]->Data.Textured = true;
        State().Objects[1]->Data.TextureName = "textures\\Mine\\wall.cgi";
        Prompter->SaveAnswers = {project.filePath("wall.cgs")};
        Form->findChild<QAction*>("SaveAs1")->trigger();
        const QString mine = project.filePath("textures/Mine");
        QVERIFY(Find<TTextureWatcher>("TextureWatcher")->Watched().contains(mine));

        QSignalSpy settled(Find<TTextureWatcher>("TextureWatcher"), &TTextureWatcher::Settled);
        WriteCgi(mine + "/wall.cgi", 0xFF123456u, false);
        QVERIFY(settled.wait(10000));
        QVERIFY(State().Objects[1]->Texture);
        QCOMPARE(State().Objects[1]->Texture->GetPixel(0, 0), 0xFF123456u);
        QCOMPARE(Tabs()->TabTexts(), QStringList({"Mine", "Wood"}));

        Prompter->MessageAnswers = {MessageYes}; // start a new scene
        Form->findChild<QAction*>("New1")->trigger();
        QCOMPARE(Tabs()->TabTexts(), QStringList({"Wood"}));
        QVERIFY(!Find<TTextureWatcher>("TextureWatcher")->Watched().contains(mine));
    }

    // The starter library's five categories show whole at once; forty are each reachable
    // from the keyboard and whole once current, the grid keeping most of the page.
    void everyCategoryTabShowsWhole() {
        Open({"Fabric", "Metal", "Stone", "Tiles", "Wood"});
        Start();
        QVERIFY(Tabs()->Rows() <= TTabControl::MaxRows);
        for (int i = 0; i < Tabs()->Count(); ++i)
            ExpectWholeWhenCurrent(i);
        cleanup();

        QStringList many;
        for (int i = 0; i < 40; ++i)
            many << QString("Category %1%2").arg(i, 2, 10, QChar('0')).arg(QString(i % 7, 'w'));
        Open(many);
        Start();
        QCOMPARE(Tabs()->Count(), 40);
        QVERIFY(Tabs()->Rows() > TTabControl::MaxRows);
        QVERIFY(Find("ScrollBox1")->height() > Tabs()->height() / 2);
        for (int i = 0; i < 40; ++i) {
            QCOMPARE(Tabs()->CurrentIndex(), i);
            ExpectWholeWhenCurrent(i);
            if (QTest::currentTestFailed())
                return;
            QTest::keyClick(Tabs()->Tab(i), Qt::Key_Right);
        }
        QTest::keyClick(Tabs()->Tab(39), Qt::Key_Home);
        QCOMPARE(Tabs()->CurrentIndex(), 0);
        TTabButton* tab = TabNamed(many[1]);
        QTest::mouseClick(tab, Qt::LeftButton);
        QCOMPARE(Tabs()->CurrentIndex(), 1);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TextureLibraryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TextureLibraryTest.moc"
