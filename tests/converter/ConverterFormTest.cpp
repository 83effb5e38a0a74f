// Pixmill's window under a recording prompter: its controls, the listing of the folder
// chosen in the tree or the drive box, Convert with the status line painted for each file,
// a broken bitmap reported by name, and Exit.
#include "converter/ConverterForm.h"
#include "converter/ConverterPrompter.h"

#include "BmpBuilder.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {
class TRecordingPrompter : public TConverterPrompter {
public:
    QStringList Errors;
    void ShowError(const QString& text) override { Errors << text; }
};

// Records the text of a label each time it is painted.
class TPaintRecorder : public QObject {
public:
    QStringList Painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted << static_cast<QLabel*>(watched)->text();
        return false;
    }
};

uint32_t Grey(int, int) {
    return 0x808080;
}
} // namespace

class ConverterFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TRecordingPrompter> Prompter;
    std::unique_ptr<TForm1> Form;

    QString Path(const QString& name) const { return QDir(Dir->path()).filePath(name); }
    void Write(const QString& name, const bmp::Bytes& bytes) {
        QVERIFY(bmp::WriteFile(Path(name), bytes));
    }
    template <typename T> T* Find(const char* name) {
        T* found = Form->findChild<T*>(name);
        if (!found)
            qFatal("no control named %s", name);
        return found;
    }
    QString Status() { return Find<QLabel>("Label1")->text(); }
    void Open() {
        Form = std::make_unique<TForm1>(*Prompter, Dir->path());
        Form->Pause = std::chrono::milliseconds(0);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    }
    QString Canonical(const QString& folder) { return QDir(folder).canonicalPath(); }

private slots:
    void init() {
        Dir = std::make_unique<QTemporaryDir>();
        Prompter = std::make_unique<TRecordingPrompter>();
        Write("b.bmp", bmp::Picture24(8, 8, Grey));
        Write("A.bmp", bmp::Picture24(8, 8, Grey));
        Write("notes.txt", {'h', 'i'});
    }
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

        QCOMPARE(Status(), QString("2 files found to convert."));
        QCOMPARE(Canonical(Form->CurrentFolder()), Canonical(Dir->path()));
        QCOMPARE(Find<QComboBox>("DriveComboBox1")->currentData().toString(),
                 QStorageInfo(Dir->path()).rootPath());
        auto* tree = Find<QTreeView>("DirectoryOutline1");
        auto* model = static_cast<QFileSystemModel*>(tree->model());
        QCOMPARE(Canonical(model->filePath(tree->currentIndex())), Canonical(Dir->path()));
    }

    void aFolderChosenInTheTreeIsListed() {
        QVERIFY(QDir(Dir->path()).mkdir("empty"));
        Open();
        auto* tree = Find<QTreeView>("DirectoryOutline1");
        auto* model = static_cast<QFileSystemModel*>(tree->model());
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
        emit box->activated(root);
        QCOMPARE(Form->CurrentFolder(), QString("/"));
        auto* tree = Find<QTreeView>("DirectoryOutline1");
        auto* model = static_cast<QFileSystemModel*>(tree->model());
        QCOMPARE(model->filePath(tree->currentIndex()), QString("/"));
        QVERIFY(Status().endsWith("found to convert") || Status().endsWith("found to convert."));
    }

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
        QCOMPARE(QFileInfo(Path("A.cgi")).size(), 16512);
        QCOMPARE(QFileInfo(Path("b.cgi")).size(), 16512);
    }

    void aBrokenBitmapIsReportedByNameAndStopsTheRun() {
        Write("a2.bmp", {'B', 'M', 0, 0});
        Open();
        QCOMPARE(Status(), QString("3 files found to convert."));
        QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);

        QCOMPARE(Prompter->Errors.size(), 1);
        QVERIFY2(Prompter->Errors[0].startsWith("Cannot convert a2.bmp: "),
                 qPrintable(Prompter->Errors[0]));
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
