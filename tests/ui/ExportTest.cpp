// File > Export > Bitmap on the real main window under a scripted prompter: the strip's
// file, size and content, the state put back afterwards, and an export that stops early.
#include "app/MainForm.h"
#include "offscreen/OffscreenProgram.h"
#include "scene/BaseObject.h"
#include "support/ScriptedPrompter.h"

#include <memory>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QOpenGLWidget>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

class ExportTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Folder;
    std::unique_ptr<TScriptedPrompter> Prompter;
    std::unique_ptr<TMainForm> Form;

    TEditorState& State() { return Form->State(); }
    QString Path(const QString& name) { return Folder.filePath(name); }
    void Export() { Form->findChild<QAction*>("Bitmap1")->trigger(); }
    // Exports an untitled scene, answering the save dialog with name.
    QImage ExportAs(const char* scene, const char* strip) {
        Prompter->SaveAnswers = {Path(scene)};
        Export();
        return QImage(Path(strip));
    }
    static bool IsMagenta(QRgb p) { return QColor(p) == QColor(255, 0, 255); }
    void CreateCube() {
        Form->findChild<QAbstractButton*>("btnCube")->click();
        TBaseObject& cube = *State().Objects[State().ObjectCount];
        cube.Data.Colour = {0.1f, 0.9f, 0.2f, 1};
    }

private slots:
    void init() {
        QVERIFY(Folder.isValid());
        Prompter = std::make_unique<TScriptedPrompter>();
        Form = std::make_unique<TMainForm>(*Prompter);
        Form->resize(600, 450); // at a device pixel ratio of 2 still within the screen
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        // The export draws in the viewport's context, which comes with its first paint.
        QTRY_VERIFY(Form->findChild<QOpenGLWidget*>("Viewport")->isValid());
        QTRY_COMPARE(Prompter->Messages.size(), size_t(1)); // the beta warning
        Prompter->Messages.clear();
    }
    void cleanup() {
        Form.reset();
        Prompter.reset();
    }

    void anEmptySceneGivesAMagentaStripBesideTheScene() {
        const QImage strip = ExportAs("chair.cgs", "chair.bmp");
        QVERIFY(QFile::exists(Path("chair.cgs")));
        QCOMPARE(strip.size(), QSize(512, 128));
        QFile file(Path("chair.bmp"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(2), QByteArray("BM")); // a Windows bitmap, whatever reads it
        for (int y = 0; y < 128; y += 7)
            for (int x = 0; x < 512; x += 7)
                QVERIFY2(IsMagenta(strip.pixel(x, y)), qPrintable(QString("%1,%2").arg(x).arg(y)));
        if (!QStandardPaths::findExecutable("identify").isEmpty()) {
            QProcess identify;
            identify.start("identify", {"-format", "%w %h", Path("chair.bmp")});
            QVERIFY(identify.waitForFinished());
            QCOMPARE(identify.readAllStandardOutput().trimmed(), QByteArray("512 128"));
        }
        QVERIFY(Prompter->Messages.empty());
    }

    void eachCellShowsTheCubeWithoutHandlesAndTheStateIsPutBack() {
        CreateCube();
        State().SceneRotation = 90;
        State().RenderMode = RenderWireframe;
        State().SelectedIndex = 0;
        const QImage plain = ExportAs("table.cgs", "table.bmp");
        QCOMPARE(State().SceneRotation, 90);
        QCOMPARE(State().RenderMode, int(RenderWireframe));
        QVERIFY(!Form->findChild<QWidget*>("ProgressForm")->isVisible());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        for (int cell = 0; cell < 4; ++cell) {
            const QColor centre(plain.pixel(cell * 128 + 64, 64));
            QVERIFY2(centre.green() > 100 && centre.red() < 100, qPrintable(centre.name()));
            QVERIFY(IsMagenta(plain.pixel(cell * 128 + 1, 1)));
            QVERIFY(IsMagenta(plain.pixel(cell * 128 + 126, 126)));
        }

        State().SelectedIndex = 1;
        State().ShowObjectAxes = true;
        Export(); // saved under its name now: no dialog
        QCOMPARE(QImage(Path("table.bmp")), plain);
    }

    // Seen from the top (X right, Y up), a cube on the +X side of the rotation centre
    // turns a quarter counterclockwise from each cell to the next: right, up, left, down
    // of the centre of the four (the centre of the turn).
    void theFramesTurnAQuarterCounterclockwiseEach() {
        CreateCube();
        TBaseObject& cube = *State().Objects[1];
        cube.SetXPos(100);
        cube.SetYPos(-8);
        State().ViewIndex = ViewTop;
        State().ViewLeft = State().ViewBottom = -300; // the view is centred near (100, 94)
        State().ViewRight = State().ViewTop = 300;
        const QImage strip = ExportAs("turns.cgs", "turns.bmp");
        QPointF centroids[4];
        for (int cell = 0; cell < 4; ++cell) {
            QPointF sum;
            int count = 0;
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x)
                    if (!IsMagenta(strip.pixel(cell * 128 + x, y))) {
                        sum += QPointF(x, y);
                        ++count;
                    }
            QVERIFY2(count > 0, qPrintable(QString("cell %1 is empty").arg(cell)));
            centroids[cell] = sum / count;
        }
        const QPointF centre = (centroids[0] + centroids[1] + centroids[2] + centroids[3]) / 4;
        const QPointF expected[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}}; // image y runs down
        for (int cell = 0; cell < 4; ++cell) {
            const QPointF offset = centroids[cell] - centre;
            const qreal along = QPointF::dotProduct(offset, expected[cell]);
            const qreal across =
                std::abs(QPointF::dotProduct(offset, {expected[cell].y(), expected[cell].x()}));
            QVERIFY2(
                along > 10 && along > 3 * across,
                qPrintable(
                    QString("cell %1: offset %2, %3").arg(cell).arg(offset.x()).arg(offset.y())));
        }
    }

    void aCancelledSaveWritesNothing() {
        CreateCube();
        State().SceneRotation = 180;
        const QStringList before = QDir(Folder.path()).entryList(QDir::Files);
        Prompter->SaveAnswers = {std::nullopt};
        Export();
        QCOMPARE(State().SceneRotation, 180);
        QVERIFY(!QFile::exists(".bmp"));
        QCOMPARE(QDir(Folder.path()).entryList(QDir::Files), before);
        QVERIFY(!Form->findChild<QWidget*>("ProgressForm")->isVisible());
    }

    void theProgressBarStartsEmptyEachTime() {
        auto* bar = Form->findChild<QProgressBar*>("ProgressBar1");
        std::vector<int> values;
        connect(bar, &QProgressBar::valueChanged, this, [&values](int v) { values.push_back(v); });
        const std::vector<int> twelveSteps = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
        ExportAs("a.cgs", "a.bmp");
        QCOMPARE(values, twelveSteps);
        values.clear();
        Export();
        QCOMPARE(values, twelveSteps);
    }

    // Grabbed from the screen, not from the widget: at each step, the screen shows the
    // window as the widget drew it one step earlier, label and bar.
    void theProgressWindowIsOnScreenWhileTheExportRuns() {
        auto* form = Form->findChild<QWidget*>("ProgressForm");
        auto* bar = Form->findChild<QProgressBar*>("ProgressBar1");
        if (form->devicePixelRatioF() != 1)
            QSKIP("the screen's pixels are the widget's only at a device pixel ratio of 1");
        CreateCube();
        QImage drawn; // the widget as painted at the previous step
        int compared = 0;
        connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
            const QPoint at = form->mapToGlobal(QPoint(0, 0));
            const QImage screen = form->screen()
                                      ->grabWindow(0, at.x(), at.y(), form->width(), form->height())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
            if (!drawn.isNull()) {
                QVERIFY2(screen == drawn, qPrintable(QString("at %1").arg(value)));
                ++compared;
            }
            drawn = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        });
        ExportAs("shown.cgs", "shown.bmp");
        QCOMPARE(compared, 12);
        // What was compared shows the label and a part of the bar filled.
        QVERIFY(drawn != QImage(drawn.size(), drawn.format()));
    }

    void aViewNarrowerThanAPixelStopsWithAMessage() {
        Form->resize(200, 400); // narrower than the side panel
        QTRY_COMPARE(Form->findChild<QWidget*>("Viewport")->width(), 0);
        State().SceneRotation = 270;
        ExportAs("narrow.cgs", "narrow.bmp");
        QVERIFY(!QFile::exists(Path("narrow.bmp")));
        QCOMPARE(Prompter->Messages.size(), size_t(1));
        QCOMPARE(Prompter->Messages[0].Text,
                 QString("The view is too small to export a picture of the scene."));
        QCOMPARE(State().SceneRotation, 270);
    }

    // A scene just opened in a window whose viewport is 512 x 512 device pixels, in any render
    // mode, exports the very bytes that tessarine --export writes for it with no display.
    void theStripIsTheDisplayFreeExportByteForByte() {
        auto* viewport = Form->findChild<QWidget*>("Viewport");
        const qreal dpr = viewport->devicePixelRatioF();
        const QSize wanted(qRound(512 / dpr), qRound(512 / dpr));
        Form->resize(Form->size() + wanted - viewport->size());
        QTRY_COMPARE(viewport->size(), wanted);
        const struct {
            const char* Name;
            std::vector<int> Types, Textured;
            int RenderMode;
        } scenes[] = {
            {"every.cgs", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 2, 11, 12}, RenderShaded},
            {"teapot.cgs", {12}, {12}, RenderWireframe},
            {"pyramid.cgs", {9}, {}, RenderLitWireframe},
            {"empty.cgs", {}, {}, RenderTextured},
        };
        QStringList names;
        std::vector<QByteArray> windowed;
        for (const auto& scene : scenes) {
            QVERIFY(WriteScene(Path(scene.Name), scene.Types, scene.Textured));
            State().StartDirectory = QFile::encodeName(Folder.path()).toStdString();
            QVERIFY(Form->OpenSceneFile(Path(scene.Name)));
            State().RenderMode = scene.RenderMode;
            Export();
            const QString strip = QString(scene.Name).replace(".cgs", ".bmp");
            windowed.push_back(ReadBytes(Path(strip)));
            QVERIFY(QFile::remove(Path(strip)));
            names << scene.Name;
        }
        QVERIFY(Prompter->Messages.empty());
        const TProgramRun run = RunTessarine(QStringList{"--export"} + names, Folder.path());
        QCOMPARE(run.Status, 0);
        for (size_t i = 0; i < windowed.size(); ++i) {
            const QString strip = names[qsizetype(i)].replace(".cgs", ".bmp");
            QVERIFY2(windowed[i].size() > 54, qPrintable(strip));
            QVERIFY2(ReadBytes(Path(strip)) == windowed[i], qPrintable(strip));
        }
    }

    void aStripThatCannotBeWrittenIsReportedOnce() {
        QVERIFY(QDir(Folder.path()).mkdir("blocked.bmp")); // a folder where the strip goes
        ExportAs("blocked.cgs", "blocked.bmp");
        QCOMPARE(Prompter->Messages.size(), size_t(1));
        QCOMPARE(Prompter->Messages[0].Text,
                 "Can't save to file " + Path("blocked.bmp") + "\nIs a directory");
        QVERIFY(!Form->findChild<QWidget*>("ProgressForm")->isVisible());
    }

    // The strip is written as every file the user already has: a linked strip keeps its
    // link, an existing one its mode, owner and group, and a read-only one is not replaced.
    void anExistingStripKeepsItsLinkModeAndOwnerOrIsRefusedWhenReadOnly() {
        const bool root = geteuid() == 0;
        if (!root && qEnvironmentVariableIsSet("CI"))
            QFAIL("giving the strip another owner needs root");
        QVERIFY(QDir(Folder.path()).mkdir("strips"));
        const QByteArray target = QFile::encodeName(Path("strips/kept.bmp"));
        QFile::link(Path("strips/kept.bmp"), Path("kept.bmp"));
        QFile old(Path("strips/kept.bmp"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        QCOMPARE(chmod(target.constData(), 0640), 0);
        if (root)
            QCOMPARE(chown(target.constData(), 65534, 100), 0);

        QCOMPARE(ExportAs("kept.cgs", "kept.bmp").size(), QSize(512, 128));
        QVERIFY(QFileInfo(Path("kept.bmp")).isSymLink());
        struct stat info;
        QCOMPARE(stat(target.constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
        if (root) {
            QCOMPARE(info.st_uid, uid_t(65534));
            QCOMPARE(info.st_gid, gid_t(100));
        }
        QVERIFY(Prompter->Messages.empty());

        QFile readOnly(Path("ro.bmp"));
        QVERIFY(readOnly.open(QIODevice::WriteOnly) && readOnly.write("old") == 3);
        readOnly.close();
        QCOMPARE(chmod(QFile::encodeName(Path("ro.bmp")).constData(), 0444), 0);
        State().SceneFileName.clear(); // asks for the scene's name again
        ExportAs("ro.cgs", "ro.bmp");
        QCOMPARE(Prompter->Messages.size(), size_t(1));
        QCOMPARE(Prompter->Messages[0].Text,
                 "Can't save to file " + Path("ro.bmp") + "\nPermission denied");
        QVERIFY(readOnly.open(QIODevice::ReadOnly));
        QCOMPARE(readOnly.readAll(), QByteArray("old"));
        QCOMPARE(stat(QFile::encodeName(Path("ro.bmp")).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0444));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ExportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExportTest.moc"
