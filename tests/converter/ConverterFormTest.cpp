// Pixmill's window under a recording prompter: its controls, the listing of the folder
// chosen in the tree or the drive box, Convert with the status line painted for each file,
// a broken bitmap reported by name, and Exit.
#include "converter/ConverterForm.h"
#include "converter/ConverterPrompter.h"

#include "BmpBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>

#include <memory>

namespace {
// Keeps every error text the form hands to its prompter, in order, so a test can check how many
// errors came and what they say.
class TRecordingPrompter : public TConverterPrompter {
public:
    QStringList Errors;
    // Only appends the text. Nothing is shown, so a failing conversion never waits on a dialog.
    void ShowError(const QString& text) override { Errors << text; }
};

// Records the text of a label each time it is painted.
class TPaintRecorder : public QObject {
public:
    QStringList Painted;

protected:
    // Records what the label really painted, not only what its text was set to. The cast assumes
    // the filter is installed on a QLabel only. Returning false lets the label paint as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted << static_cast<QLabel*>(watched)->text();
        return false;
    }
};

// Ignores the coordinates, so every pixel of the picture gets the same colour.
uint32_t Grey(int, int) {
    return 0x808080;
}
} // namespace

class ConverterFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> Dir;
    // The form holds a reference to this prompter, so it must outlive Form; cleanup resets Form
    // first.
    std::unique_ptr<TRecordingPrompter> Prompter;
    std::unique_ptr<TForm1> Form;

    QString Path(const QString& name) const { return QDir(Dir->path()).filePath(name); }
    void Write(const QString& name, const bmp::Bytes& bytes) {
        QVERIFY(bmp::WriteFile(Path(name), bytes));
    }
    // qFatal ends the whole test program when no control has that object name. Callers can
    // therefore use the pointer without a null check.
    template <typename T> T* Find(const char* name) {
        T* found = Form->findChild<T*>(name);
        if (!found)
            qFatal("no control named %s", name);
        return found;
    }
    QString Status() { return Find<QLabel>("Label1")->text(); }
    // A zero Pause keeps Convert from resting between files. Waiting until the window is exposed
    // makes its geometry and painting real before a test checks them.
    void Open() {
        Form = std::make_unique<TForm1>(*Prompter, Dir->path());
        Form->Pause = std::chrono::milliseconds(0);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    }
    // Resolves links, so two spellings of the temporary folder compare equal.
    QString Canonical(const QString& folder) { return QDir(folder).canonicalPath(); }

private slots:
    // Each test starts with two bitmaps whose names differ in case and one text file. The text
    // file is never counted, so the count is 2.
    void init() {
        Dir = std::make_unique<QTemporaryDir>();
        Prompter = std::make_unique<TRecordingPrompter>();
        Write("b.bmp", bmp::Picture24(8, 8, Grey));
        Write("A.bmp", bmp::Picture24(8, 8, Grey));
        Write("notes.txt", {'h', 'i'});
    }
    // The form goes first because it refers to the prompter. The folder goes last, after nothing
    // looks at it any more.
    void cleanup() {
        Form.reset();
        Prompter.reset();
        Dir.reset();
    }

    void opensOnTheStartFolderWithItsControls() {
        Open();
        QCOMPARE(Form->windowTitle(), QString("Tessarine Texture converter"));
        QCOMPARE(Form->size(), QSize(365, 351));
        QCOMPARE(Find<QComboBox>("DriveComboBox1")->geometry(), QRect(8, 8, 249, 19));
        QCOMPARE(Find<QTreeView>("DirectoryOutline1")->geometry(), QRect(8, 32, 249, 265));
        QCOMPARE(Find<QPushButton>("Button1")->geometry(), QRect(272, 8, 75, 25));
        QCOMPARE(Find<QPushButton>("Button1")->text(), QString("Convert"));
        QCOMPARE(Find<QPushButton>("Button2")->geometry(), QRect(272, 40, 75, 25));
        QCOMPARE(Find<QPushButton>("Button2")->text(), QString("Exit"));
        QCOMPARE(Find<QLabel>("Label1")->pos(), QPoint(8, 304));

        // notes.txt is not a bitmap, so only A.bmp and b.bmp are counted.
        QCOMPARE(Status(), QString("2 files found to convert."));
        QCOMPARE(Canonical(Form->CurrentFolder()), Canonical(Dir->path()));
        // The drive box holds, for each entry, the root path of a file system. Its current entry
        // must be the root of the one that holds the start folder.
        QCOMPARE(Find<QComboBox>("DriveComboBox1")->currentData().toString(),
                 QStorageInfo(Dir->path()).rootPath());
        auto* tree = Find<QTreeView>("DirectoryOutline1");
        auto* model = static_cast<QFileSystemModel*>(tree->model());
        QCOMPARE(Canonical(model->filePath(tree->currentIndex())), Canonical(Dir->path()));
    }

    // The start folder lies deep down among many folders. The model reads and sorts them in
    // the background, in no fixed order: whenever it changes while the folder is out of
    // sight (here: the tree at its top when a new sort comes), the tree opens, selects and
    // shows the folder again, until the user scrolls it himself.
    void theStartFolderIsShownWhateverTheModelDoesAfterIt() {
        // Beside the test program: a quieter place than the shared temporary folder, whose
        // changes the model would follow.
        QTemporaryDir here(QDir::currentPath() + "/tree-XXXXXX");
        QDir root(here.path());
        for (int i = 0; i < 30; ++i) {
            // The padding gives two digits ("07" rather than "7"), so names sort in number order:
            // a17 becomes row 17 and b23 row 23 when ascending.
            QVERIFY(root.mkpath(QString("a%1").arg(i, 2, 10, QChar('0'))));
            QVERIFY(root.mkpath(QString("a17/b%1").arg(i, 2, 10, QChar('0'))));
        }
        const QString start = root.filePath("a17/b23");
        Form = std::make_unique<TForm1>(*Prompter, start);
        auto* tree = Find<QTreeView>("DirectoryOutline1");
        auto* model = static_cast<QFileSystemModel*>(tree->model());
        // The folders are read in the background and reported from the event loop only.
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        // True only if every folder above the start folder is expanded, the start folder is
        // current, and its row lies wholly inside the viewport.
        auto shown = [&] {
            const QModelIndex index = model->index(start);
            for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
                if (!tree->isExpanded(above))
                    return false;
            return tree->currentIndex() == index &&
                   tree->viewport()->rect().contains(tree->visualRect(index));
        };
        // True once every folder from the start folder up to the root has been reported loaded.
        // Cleaning both sides keeps trailing slashes from making equal paths differ.
        auto allLoaded = [&] {
            QStringList paths;
            for (const QList<QVariant>& signal : loaded)
                paths << QDir::cleanPath(signal[0].toString());
            for (QModelIndex above = model->index(start); above.isValid(); above = above.parent())
                if (!paths.contains(QDir::cleanPath(model->filePath(above))))
                    return false;
            return true;
        };
        // Waits up to 20 s for loading, for ascending order, and for the start folder to be shown.
        QTRY_VERIFY_WITH_TIMEOUT(allLoaded() && model->index(start).row() == 23 &&
                                     model->index(root.filePath("a17")).row() == 17 && shown(),
                                 20000);
        // b23 holds nothing, so the caption uses the wording for zero.
        QCOMPARE(Status(), QString("No files found to convert"));

        tree->scrollToTop();
        QVERIFY(!shown());
        // A new sort changes the model while the folder is out of sight, so the form must show it
        // again.
        model->sort(0, Qt::DescendingOrder);
        QTRY_VERIFY_WITH_TIMEOUT(shown(), 20000);

        // The user's own scrolling wins from then on.
        QWheelEvent wheel(QPointF(20, 20), tree->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tree->viewport(), &wheel);
        tree->scrollToTop();
        // After the user has scrolled, the same kind of re-sort must leave the tree at its top.
        // processEvents lets any reaction run before the scroll bar is read.
        model->sort(0, Qt::AscendingOrder);
        QCoreApplication::processEvents();
        QCOMPARE(tree->verticalScrollBar()->value(), 0);
        // Reset here rather than in cleanup, so the form is gone while the folders of `here` still
        // exist.
        Form.reset();
    }

    void aFolderChosenInTheTreeIsListed() {
        QVERIFY(QDir(Dir->path()).mkdir("empty"));
        Open();
        auto* tree = Find<QTreeView>("DirectoryOutline1");
        auto* model = static_cast<QFileSystemModel*>(tree->model());
        // Only setting the current index, with no click, updates both the caption and
        // CurrentFolder at once.
        tree->setCurrentIndex(model->index(Path("empty")));
        QCOMPARE(Status(), QString("No files found to convert"));
        QCOMPARE(Form->CurrentFolder(), Path("empty"));

        tree->setCurrentIndex(model->index(Dir->path()));
        QCOMPARE(Status(), QString("2 files found to convert."));
    }

    void aDriveChosenInTheBoxShowsItsRootFolder() {
        Open();
        auto* box = Find<QComboBox>("DriveComboBox1");
        const int root = box->findData("/");
        QVERIFY(root >= 0);
        box->setCurrentIndex(root);
        // setCurrentIndex does not emit activated, so the signal a user's choice would give is
        // sent by hand.
        emit box->activated(root);
        QCOMPARE(Form->CurrentFolder(), QString("/"));
        auto* tree = Find<QTreeView>("DirectoryOutline1");
        auto* model = static_cast<QFileSystemModel*>(tree->model());
        QCOMPARE(model->filePath(tree->currentIndex()), QString("/"));
        // The root may hold no bitmaps or some, so either wording is accepted.
        QVERIFY(Status().endsWith("found to convert") || Status().endsWith("found to convert."));
    }

    // A 50 ms Pause makes the form call Wait after each file. The replacement Wait checks that
    // pause and snapshots every text the label has painted so far. The expected snapshots show A's
    // name painted before the first rest and b's before the second.
    void convertPaintsEachNameBeforeItsRestAndEndsWithTheCount() {
        Open();
        auto* label = Find<QLabel>("Label1");
        TPaintRecorder recorder;
        label->installEventFilter(&recorder);
        QStringList paintedAtRest;
        Form->Pause = std::chrono::milliseconds(50);
        Form->Wait = [&](std::chrono::milliseconds pause) {
            QCOMPARE(pause, std::chrono::milliseconds(50));
            paintedAtRest << recorder.Painted.join('|');
        };

        QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);

        QCOMPARE(paintedAtRest,
                 (QStringList{"Converting A.bmp", "Converting A.bmp|Converting b.bmp"}));
        QCOMPARE(Status(), QString("2 files converted"));
        QVERIFY(Prompter->Errors.isEmpty());
        // 16512 is the 128-byte head plus 64 × 64 pixels of 4 bytes.
        QCOMPARE(QFileInfo(Path("A.cgi")).size(), 16512);
        QCOMPARE(QFileInfo(Path("b.cgi")).size(), 16512);
    }

    void aBrokenBitmapIsReportedByNameAndStopsTheRun() {
        // Four bytes only. a2.bmp sorts between A.bmp and b.bmp when case is ignored, so the run
        // stops after A and before b.
        Write("a2.bmp", {'B', 'M', 0, 0});
        Open();
        QCOMPARE(Status(), QString("3 files found to convert."));
        QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);

        QCOMPARE(Prompter->Errors.size(), 1);
        QVERIFY2(Prompter->Errors[0].startsWith("Cannot convert a2.bmp: "),
                 qPrintable(Prompter->Errors[0]));
        // The run stops with the failing file's name still in the status line; no count is shown.
        QCOMPARE(Status(), QString("Converting a2.bmp"));
        QVERIFY(QFile::exists(Path("A.cgi")));
        QVERIFY(!QFile::exists(Path("a2.cgi")));
        QVERIFY(!QFile::exists(Path("b.cgi")));
    }

    void exitClosesTheWindow() {
        Open();
        QTest::mouseClick(Find<QPushButton>("Button2"), Qt::LeftButton);
        QVERIFY(!Form->isVisible());
    }
};

QTEST_MAIN(ConverterFormTest)
#include "ConverterFormTest.moc"
