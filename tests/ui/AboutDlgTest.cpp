// The about dialog: its layout, the figure lines from a fake source, the once-a-second
// refresh only while it is shown, and Help > About from the main window with the real
// driver strings and the program picture.
#include "about/About.h"
#include "app/MainForm.h"
#include "art/Icons.h"
#include "support/FindControl.h"
#include "support/ScriptedPrompter.h"

#include <functional>
#include <GL/gl.h>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Byte multiples for building the fake figures.
constexpr std::uint64_t KB = 1024, MB = 1024 * KB, GB = 1024 * MB;

// Feeds the dialog fixed figures. Reads counts the memory reads, so the tests can see when a
// refresh ran. Resources are always absent, which gives the "none on this system" line.
struct TFakeSource : TSysFigureSource {
    TMemoryStatus Memory;
    std::optional<std::uint64_t> Disk;
    int Reads = 0;

    TMemoryStatus MemoryStatus() override {
        ++Reads;
        return Memory;
    }
    std::optional<std::uint64_t> DiskSize() override { return Disk; }
    std::optional<int> FreeResources(TResourceKind) override { return std::nullopt; }
};

// A prompter that shows the dialog it is asked to run without blocking, hands it to the
// test while it is up, and closes it again.
struct TShowingPrompter : TScriptedPrompter {
    std::function<void(QDialog&)> WhileShown;
    // The base call records the dialog's name and uses up any queued action; its return value is
    // ignored. The callback runs only if the dialog was exposed, and the dialog's own result is
    // returned after closing it.
    int RunDialog(QDialog& dialog) override {
        TScriptedPrompter::RunDialog(dialog);
        dialog.show();
        if (QTest::qWaitForWindowExposed(&dialog) && WhileShown)
            WhileShown(dialog);
        dialog.close();
        return dialog.result();
    }
};
} // namespace

class AboutDlgTest : public QObject {
    Q_OBJECT

private:
    // Points into the source moved into Dialog; valid only between init and cleanup.
    TFakeSource* Source = nullptr; // owned by Dialog
    std::unique_ptr<TAboutDlg> Dialog;

    template <typename T = QWidget> T* Find(const char* name) {
        return FindControl<T>(Dialog.get(), name);
    }
    QString Text(const char* label) { return Find<QLabel>(label)->text(); }
    QTimer* Timer() { return Find<QTimer>("Timer1"); }
    // A failing QVERIFY here returns from this helper only, so the calling test goes on.
    void Show() {
        Dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(Dialog.get()));
    }

private slots:
    // Runs before each test: a fresh source and dialog. Memory is given as total then available,
    // and 20 GB of disk shows as 20480 MB.
    void init() {
        auto source = std::make_unique<TFakeSource>();
        Source = source.get();
        Source->Memory = {130484 * KB, 41236 * KB};
        Source->Disk = 20 * GB;
        QPixmap picture(64, 32);
        picture.fill(Qt::red);
        Dialog = std::make_unique<TAboutDlg>(picture, nullptr, std::move(source));
    }
    // Destroying the dialog also destroys the source it owns.
    void cleanup() { Dialog.reset(); }

    void hasItsControlsWhereTheyBelong() {
        QCOMPARE(Dialog->objectName(), QString("AboutDlg"));
        QCOMPARE(Dialog->windowTitle(), QString("About Tessarine"));
        QCOMPARE(Dialog->size(), QSize(625, 363));
        QCOMPARE(Dialog->minimumSize(), Dialog->maximumSize()); // a dialog border: no resizing
        const struct {
            const char* Name;
            QRect Geometry;
        } controls[] = {
            {"Image1", {8, 8, 321, 201}},
            {"GroupBox2", {336, 8, 281, 201}},
            {"GroupBox1", {8, 216, 609, 97}},
            {"Button1", {536, 328, 75, 25}},
        };
        for (const auto& c : controls) {
            QCOMPARE(Find(c.Name)->parentWidget(), Dialog.get());
            QCOMPARE(Find(c.Name)->geometry(), c.Geometry);
        }
        const struct {
            const char* Name;
            QPoint Pos;
        } lines[] = {{"lblMemory", {14, 18}},
                     {"lblDisk", {14, 37}},
                     {"lblResources", {14, 55}},
                     {"lblOpenGL", {14, 74}}};
        for (const auto& l : lines) {
            QCOMPARE(Find(l.Name)->parentWidget(), Find("GroupBox1"));
            QCOMPARE(Find(l.Name)->pos(), l.Pos);
        }
        QCOMPARE(Find<QGroupBox>("GroupBox1")->title(), QString("System Information"));
        QCOMPARE(Find<QGroupBox>("GroupBox2")->title(), QString("Program Information"));

        auto* image = Find<QLabel>("Image1");
        QVERIFY(image->hasScaledContents()); // the picture is stretched to the frame
        // The red fill shows that the picture passed to the constructor is the one displayed.
        QCOMPARE(image->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));

        auto* ok = Find<QPushButton>("Button1");
        QCOMPARE(ok->text(), QString("OK"));
        QVERIFY(ok->isDefault());
        QCOMPARE(Timer()->interval(), 1000);
        // The timer is set up but idle until the dialog is shown.
        QVERIFY(!Timer()->isActive());
    }

    void showsTheVersionCentredInItsBox() {
        Show();
        auto* box = Find("GroupBox2");
        auto* caption = Find<QLabel>("Label1");
        auto* version = Find<QLabel>("Label2");
        QCOMPARE(caption->text(), QString("Version"));
        QCOMPARE(version->text(), QString("0.99b2"));
        QCOMPARE(caption->parentWidget(), box);
        QVERIFY(caption->geometry().bottom() < version->geometry().top());
        for (QLabel* label : {caption, version})
            QVERIFY(qAbs(label->geometry().center().x() - box->width() / 2) <= 1);
    }

    void fillsTheLinesFromItsFiguresWhenShown_data() {
        QTest::addColumn<quint64>("available");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<QString>("memoryLine");
        // Usage is the used share: (130484 - 41236) / 130484 is about 68.4 %, shown as 68; 96 of
        // 128 MB used gives 75.
        QTest::newRow("41,236 of 130,484 KB")
            << quint64(41236 * KB) << quint64(130484 * KB)
            << "Memory: Available: 41236 KB, Total: 130484 KB, Usage: 68 %";
        QTest::newRow("32 of 128 MB") << quint64(32 * MB) << quint64(128 * MB)
                                      << "Memory: Available: 32768 KB, Total: 131072 KB, "
                                         "Usage: 75 %";
    }
    void fillsTheLinesFromItsFiguresWhenShown() {
        QFETCH(quint64, available);
        QFETCH(quint64, total);
        QFETCH(QString, memoryLine);
        // Set after construction, which shows the figures are read when the dialog is shown.
        Source->Memory = {total, available}; // after creation: the showing reads them
        // No version string gives "n/a" in the OpenGL line.
        Dialog->SetDriverStrings(QString("Vendor V"), QString("Renderer R"), std::nullopt);
        Show();
        QCOMPARE(Text("lblMemory"), memoryLine);
        QCOMPARE(Text("lblDisk"), QString("Disk (Drive C:): 20480 MB"));
        QCOMPARE(Text("lblResources"),
                 QString("Resources: GDI: none on this system, User: none on this system, "
                         "System: none on this system"));
        QCOMPARE(Text("lblOpenGL"),
                 QString("OpenGL: Vendor: Vendor V, Renderer: Renderer R, Version: n/a"));
    }

    // Mesa's driver strings make a line wider than the box: every line is shown whole,
    // inside the box's margins, and the box and the OK button make room below.
    void longLinesAreShownWholeInsideTheBox() {
        const QString version = "4.5 (Compatibility Profile) Mesa 22.3.6 - "
                                "built from a long branch name with its commit and date";
        Dialog->SetDriverStrings(QString("Mesa"), QString("llvmpipe (LLVM 15.0.6, 256 bits)"),
                                 version);
        Show();
        auto* box = Find<QGroupBox>("GroupBox1");
        int previousBottom = 0;
        for (const char* name : {"lblMemory", "lblDisk", "lblResources", "lblOpenGL"}) {
            auto* line = Find<QLabel>(name);
            const QRect area = line->geometry();
            // Word-wrapped at the label's width inside a very tall box, this gives the height the
            // text needs without clipping it.
            const QRect needed = line->fontMetrics().boundingRect(QRect(0, 0, area.width(), 10000),
                                                                  Qt::TextWordWrap, line->text());
            QVERIFY2(needed.height() <= area.height() && needed.width() <= area.width(), name);
            // 14 pixels of margin on each side of the box.
            QVERIFY2(area.left() >= 14 && area.right() <= box->width() - 14, name);
            // Each line must start below the previous one and end inside the box.
            QVERIFY2(area.top() > previousBottom && area.bottom() < box->height(), name);
            previousBottom = area.bottom();
        }
        QVERIFY(Text("lblOpenGL").endsWith(version));
        // The long OpenGL line wraps, so it is taller than the one-line disk line.
        QVERIFY(Find<QLabel>("lblOpenGL")->height() > Find<QLabel>("lblDisk")->height());
        auto* ok = Find("Button1");
        QVERIFY(box->geometry().bottom() < ok->geometry().top());
        QVERIFY(Dialog->rect().contains(ok->geometry()));
    }

    void refreshesOnceASecondOnlyWhileShown() {
        Show();
        QVERIFY(Timer()->isActive());
        Source->Memory = {128 * MB, 32 * MB};
        // 2500 ms leaves room for at least two 1000 ms ticks.
        QTRY_COMPARE_WITH_TIMEOUT(Text("lblMemory"),
                                  QString("Memory: Available: 32768 KB, Total: 131072 KB, "
                                          "Usage: 75 %"),
                                  2500);

        Dialog->close();
        QVERIFY(!Timer()->isActive());
        const int readsWhenClosed = Source->Reads;
        // Emptied while closed, so a refresh behind the closed dialog would show up in the read
        // count.
        Source->Memory = {};
        // Longer than one timer interval.
        QTest::qWait(1300);
        QCOMPARE(Source->Reads, readsWhenClosed); // no refresh behind a closed dialog
        QCOMPARE(Text("lblDisk"), QString("Disk (Drive C:): 20480 MB"));

        Source->Disk = std::nullopt;
        Show(); // reopened: refreshed at once and every second again
        QVERIFY(Timer()->isActive());
        // Checked without waiting: reopening refreshes at once, and the empty figures read as n/a.
        QCOMPARE(Text("lblMemory"), QString("Memory: Available: n/a, Total: n/a, Usage: n/a"));
        QCOMPARE(Text("lblDisk"), QString("Disk (Drive C:): n/a"));
        const int readsWhenReopened = Source->Reads;
        QTRY_VERIFY_WITH_TIMEOUT(Source->Reads > readsWhenReopened, 2500);
    }

    void okClosesWithOkAndStopsTheRefresh() {
        Show();
        // OK accepts and hides the dialog; Escape below closes it too, and both stop the timer.
        QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
        QVERIFY(!Dialog->isVisible());
        QCOMPARE(Dialog->result(), int(QDialog::Accepted));
        QVERIFY(!Timer()->isActive());

        Show();
        QTest::keyClick(Dialog.get(), Qt::Key_Escape);
        QVERIFY(!Dialog->isVisible());
        QVERIFY(!Timer()->isActive());
    }

    void driverStringsAreReadOnceFromTheCurrentContext() {
        // No context is current yet, so the strings stay n/a.
        Dialog->ReadDriverStrings(); // no current context: nothing to read yet
        Show();
        QCOMPARE(Text("lblOpenGL"), QString("OpenGL: Vendor: n/a, Renderer: n/a, Version: n/a"));

        QOpenGLContext context;
        QVERIFY(context.create());
        QOffscreenSurface surface;
        surface.create();
        QVERIFY(context.makeCurrent(&surface));
        // The driver's vendor string, read through the context made current here, for comparison
        // with the line.
        const QString vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
        QVERIFY(!vendor.isEmpty());
        Dialog->ReadDriverStrings();
        QVERIFY2(Text("lblOpenGL").startsWith("OpenGL: Vendor: " + vendor + ", Renderer: "),
                 qPrintable(Text("lblOpenGL")));

        // Setting the strings explicitly counts as having read them, so the next read leaves them
        // as they are.
        Dialog->SetDriverStrings(QString("A"), QString("B"), QString("C"));
        Dialog->ReadDriverStrings(); // read already: the strings stay
        QCOMPARE(Text("lblOpenGL"), QString("OpenGL: Vendor: A, Renderer: B, Version: C"));
        context.doneCurrent();
    }

    void helpAboutShowsTheViewportsDriverAndTheProgramPicture() {
        TShowingPrompter prompter;
        // The form runs its about dialog through the prompter's RunDialog, which lets the test
        // inspect the dialog while it is up.
        TMainForm form(prompter);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* viewport = form.findChild<QOpenGLWidget*>("Viewport");
        // Waits until the viewport has created its context.
        QTRY_VERIFY(viewport->context() != nullptr);
        viewport->makeCurrent();
        const QString expected = QString("OpenGL: Vendor: %1, Renderer: %2, Version: %3")
                                     .arg(reinterpret_cast<const char*>(glGetString(GL_VENDOR)),
                                          reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                                          reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        // Released so the form has to make the viewport's context current itself to read the
        // strings.
        viewport->doneCurrent(); // the form has to make it current itself

        QString openGL, memory;
        QImage picture;
        bool timerRan = false;
        // The controls are read inside the callback, while the dialog is still shown.
        prompter.WhileShown = [&](QDialog& dialog) {
            openGL = dialog.findChild<QLabel*>("lblOpenGL")->text();
            memory = dialog.findChild<QLabel*>("lblMemory")->text();
            picture = dialog.findChild<QLabel*>("Image1")->pixmap().toImage();
            timerRan = dialog.findChild<QTimer*>("Timer1")->isActive();
        };
        // Help > About, triggered by its action's object name.
        form.findChild<QAction*>("AboutTessarine1")->trigger();
        QCOMPARE(prompter.Dialogs, std::vector<QString>{"AboutDlg"});
        QCOMPARE(openGL, expected);
        QVERIFY2(!openGL.contains("n/a"), qPrintable(openGL));
        QVERIFY(timerRan);
        QVERIFY2(memory.startsWith("Memory: Available: ") && !memory.contains("n/a"),
                 qPrintable(memory)); // this machine's figures
        // The dialog shows the program's splash picture.
        QCOMPARE(picture, SplashPicture().toImage());
    }
};

int main(int argc, char** argv) {
    // A QApplication is needed for the widgets; qExec runs every private slot as a test, with init
    // and cleanup around each.
    QApplication app(argc, argv);
    AboutDlgTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AboutDlgTest.moc"
