// The main window under a scripted prompter: start-up state, the beta warning, views,
// zoom, display switches, layout on resize, and the Create buttons.
#include "app/MainForm.h"
#include "app/Splash.h"
#include "app/WindowPlacement.h"
#include "editing/ViewCommands.h"
#include "scene/BaseObject.h"
#include "support/FindControl.h"
#include "support/ScriptedPrompter.h"

#include <functional>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLWidget>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

// Counts the events of one type that reach a widget.
class TEventCounter : public QObject {
public:
    // The counter installs itself as the filter and only observes, so the watched widget behaves
    // as without it.
    TEventCounter(QObject* watched, QEvent::Type type) : Type(type) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == Type)
            ++Count;
        // Returning false passes every event on to the watched object, including the counted ones.
        return false;
    }
    // Public so a test can zero it between rounds, as the refresh test does before each click.
    int Count = 0;

private:
    QEvent::Type Type;
};

class MainFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TScriptedPrompter> Prompter;
    std::unique_ptr<TMainForm> Form;

    TEditorState& State() { return Form->State(); }
    // T defaults to QWidget, so Find("name") serves when only geometry or enabled state is
    // checked.
    template <typename T = QWidget> T* Find(const char* name) {
        return FindControl<T>(Form.get(), name);
    }
    QToolButton* Button(const char* name) { return Find<QToolButton>(name); }
    // Clicks a button whose command ends in the redraw request, which re-arms the swallowing
    // of the next mouse move.
    void ClickRedrawing(const char* name) {
        // The flag is set before the click, so finding it false afterwards can only come from the
        // command the button ran.
        State().MouseMoveArmed = true;
        Button(name)->click();
        QVERIFY2(!State().MouseMoveArmed, qPrintable(QString("%1 redraws").arg(name)));
    }
    QAction* Item(const char* name) { return Find<QAction>(name); }
    // Pending events are handled once the window is exposed, so work queued by the showing has run
    // before the test goes on.
    void ShowForm() {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QCoreApplication::processEvents();
    }

private slots:
    // Each test gets a new prompter and form. The form holds the prompter by reference, so cleanup
    // destroys the form first.
    void init() {
        Prompter = std::make_unique<TScriptedPrompter>();
        Form = std::make_unique<TMainForm>(*Prompter);
    }
    void cleanup() {
        Form.reset();
        Prompter.reset();
    }

    void startsWithTheResetSceneOnTheCreatePage() {
        QCOMPARE(Form->windowTitle(), QString("Tessarine - <noname.cgs>"));
        // Index 3 is the "Duvu View" tab, matching the ViewDuvu state checked below.
        QCOMPARE(Find<QTabBar>("TabSet1")->currentIndex(), 3);
        QCOMPARE(Find<QTabWidget>("PageControl1")->currentWidget()->objectName(),
                 QString("CreateTab"));
        for (const char* down : {"btnShaded", "btnSnap", "btnGrid", "btnAxis"})
            QVERIFY2(Button(down)->isChecked(), down);
        for (const char* up : {"btnWire", "btnLitWireframe", "btnTextured", "btnAxes"})
            QVERIFY2(!Button(up)->isChecked(), up);
        for (const char* off : {"btnCut", "btnCopy", "btnPaste"})
            QVERIFY2(!Button(off)->isEnabled(), off);
        for (const char* off : {"mnuCut", "mnuCopy", "mnuPaste"})
            QVERIFY2(!Item(off)->isEnabled(), off);
        for (const char* off : {"btnColour", "btnPropEdit"}) // nothing is selected
            QVERIFY2(!Find(off)->isEnabled(), off);
        QCOMPARE(State().ViewIndex, int(ViewDuvu));
        QCOMPARE(State().RenderMode, int(RenderShaded));
        QCOMPARE(State().GridSize, 8);
        QVERIFY(State().ClipboardObject != nullptr);
        QVERIFY(!State().StartDirectory.empty());
        QCOMPARE(Prompter->Messages.size(), size_t(0)); // the warning waits for the showing
    }

    // Hiding and showing again and waiting 50 ms must not add a second message, so the warning
    // comes once per form.
    void showsTheBetaWarningOnceWithItsExactLines() {
        ShowForm();
        QTRY_COMPARE(Prompter->Messages.size(), size_t(1));
        const auto& box = Prompter->Messages.front();
        QCOMPARE(box.Caption, QString("Tessarine"));
        QCOMPARE(box.Text.split('\n'),
                 QStringList({"WARNING!", "", "This is a BETA version of Tessarine and",
                              "may be prone to crashes or lockups", "",
                              "Please refer to the release notes on",
                              "known problems and workarounds.", "", "Have a nice day!"}));
        QCOMPARE(box.Icon, TMessageIcon::Warning);
        QCOMPARE(box.Buttons, int(MessageOk));
        Form->hide();
        Form->show();
        QTest::qWait(50);
        QCOMPARE(Prompter->Messages.size(), size_t(1));
    }

    void showsMaximisedAndRestoresTo795By571Centred() {
        ShowMaximised(*Form);
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QCoreApplication::processEvents();
        QVERIFY(Form->isMaximized());
        const QRect screen = Form->screen()->availableGeometry();
        const QRect restored = Form->normalGeometry();
        QCOMPARE(restored.size(), QSize(795, 571));
        const QPoint offCentre = restored.center() - screen.center();
        // A tolerance of one pixel each way allows for the halving of an odd difference between
        // screen and window sizes.
        QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
                 qPrintable(QString("restored at %1,%2").arg(restored.x()).arg(restored.y())));
        // Without a window manager (as under the suite's Xvfb) the window fills the screen
        // by itself.
        if (!WindowManagerRunning())
            QTRY_COMPARE(Form->geometry(), screen);
    }

    // A window manager is known by its check window, named in the root window and in itself.
    // Made up here for a moment on the test's display, with no window manager of its own.
    void windowManagerIsKnownByItsCheckWindow() {
        // nativeInterface returns null on any platform other than X11, and the xcb calls below
        // need the X11 connection.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            QSKIP("not an X11 display");
        // A real window manager already owns the root window's property, which this test would
        // overwrite and then delete.
        if (WindowManagerRunning())
            QSKIP("a window manager runs on this display");
        xcb_connection_t* c = x11->connection();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const char* name = "_NET_SUPPORTING_WM_CHECK";
        // Passing 0 as only_if_exists creates the atom if the display lacks it. The reply is the
        // caller's to free, which the next lines do after copying the atom.
        xcb_intern_atom_reply_t* atomReply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        QVERIFY(atomReply);
        const xcb_atom_t atom = atomReply->atom;
        free(atomReply);
        const xcb_window_t check = xcb_generate_id(c);
        // A 1 x 1 input-only child of the root, never mapped. It exists only so the property can
        // name a real window.
        xcb_create_window(c, XCB_COPY_FROM_PARENT, check, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        // Writes one 32-bit WINDOW value into the property, replacing any old one, and flushes so
        // the request reaches the server before WindowManagerRunning checks.
        auto nameIn = [&](xcb_window_t on, xcb_window_t named) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, on, atom, XCB_ATOM_WINDOW, 32, 1, &named);
            xcb_flush(c);
        };
        nameIn(check, check);
        nameIn(root, check);
        // Both the root and the check window name the check window, which is the state taken for a
        // running window manager.
        const bool running = WindowManagerRunning();
        // check + 1000 is an id this connection never created a window for, so the root names no
        // window that answers.
        nameIn(root, check + 1000); // left behind, naming a window that is not there
        const bool stale = WindowManagerRunning();
        // Everything is undone before any QVERIFY, because a failed check returns at once and
        // would leave the property on the display.
        xcb_delete_property(c, root, atom);
        xcb_destroy_window(c, check);
        xcb_flush(c);
        QVERIFY(running);
        QVERIFY(!stale);
        QVERIFY(!WindowManagerRunning());
    }

    void viewTabsAndFunctionKeysChooseTheView() {
        ShowForm();
        auto* tabs = Find<QTabBar>("TabSet1");
        // Zooming out before the view changes lets the last check show that the zoom survives both
        // the tab click and the function keys.
        Button("btnZoomOut")->click();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(State().ViewIndex, int(ViewTop));
        QTest::keyClick(Find("Viewport"), Qt::Key_F4);
        QCOMPARE(State().ViewIndex, int(ViewSide));
        QCOMPARE(tabs->currentIndex(), 2);
        // F3 is sent to a line edit, not the viewport, yet it still changes the view.
        QTest::keyClick(Find("edtXPos"), Qt::Key_F3); // the window sees keys first
        QCOMPARE(State().ViewIndex, int(ViewFront));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(State().ViewRight, 110.0f); // the zoom stays with a view change
    }

    // The zoom arithmetic is the core tests'; here: each button runs its command and
    // redraws, and a click at a limit beeps.
    void zoomButtonsRunTheirCommandsAndBeepAtTheLimits() {
        // Sets a square view of half units each way from the origin, as the zoom limits expect.
        auto box = [this](float half) {
            State().ViewLeft = State().ViewBottom = -half;
            State().ViewRight = State().ViewTop = half;
        };
        // A default state run through the same commands gives the expected values, so the zoom
        // arithmetic is not repeated here.
        TEditorState expected;
        ZoomIn(expected);
        ClickRedrawing("btnZoomIn");
        QCOMPARE(State().ViewRight, expected.ViewRight);
        ZoomOut(expected);
        ZoomOut(expected);
        ClickRedrawing("btnZoomOut");
        ClickRedrawing("btnZoomOut");
        QCOMPARE(State().ViewRight, expected.ViewRight);
        ClickRedrawing("btnDefaultZoom");
        QCOMPARE(State().ViewRight, ZoomDefault);
        QCOMPARE(Prompter->Beeps, 0);

        // At the closest zoom a further zoom in beeps and leaves the extent alone. The same holds
        // for zooming out at the farthest.
        box(ZoomClosest);
        Button("btnZoomIn")->click();
        QCOMPARE(Prompter->Beeps, 1);
        QCOMPARE(State().ViewRight, ZoomClosest);
        box(ZoomFarthest);
        Button("btnZoomOut")->click();
        QCOMPARE(Prompter->Beeps, 2);
        QCOMPARE(State().ViewRight, ZoomFarthest);
        // The default zoom is never at a limit, so the beep count stays at 2.
        Button("btnDefaultZoom")->click();
        QCOMPARE(Prompter->Beeps, 2);
    }

    void rotationAndCentringButtonsRunTheirCommands() {
        TEditorState expected;
        RotateSceneLeft(expected);
        ClickRedrawing("btnRotateLeft");
        QCOMPARE(State().SceneRotation, expected.SceneRotation);
        RotateSceneRight(expected);
        RotateSceneRight(expected);
        ClickRedrawing("btnRotateRight");
        ClickRedrawing("btnRotateRight");
        QCOMPARE(State().SceneRotation, expected.SceneRotation);

        // The same object goes into the live state and the expected one. Slot 1 is the first
        // object, since Objects is indexed from 1.
        for (TEditorState* s : {&State(), &expected}) {
            auto obj = std::make_shared<TBaseObject>();
            obj->Data.Position = MakeVec4(40, 30, 0);
            obj->Data.Size = MakeVec4(16, 8, 16);
            s->Objects[1] = obj;
            s->ObjectCount = 1;
        }
        CenterObjects(expected);
        ClickRedrawing("btnCenter");
        QCOMPARE(State().Objects[1]->Data.Position.x, expected.Objects[1]->Data.Position.x);
        QCOMPARE(State().Objects[1]->Data.Position.y, expected.Objects[1]->Data.Position.y);
    }

    // The N rows change only the grid size and expect render mode 2, the mode the form starts in.
    // The others expect 0, 1 or 3 with the grid left at its starting 8.
    void displaySwitchesSetTheState_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("menuItem");
        QTest::addColumn<int>("renderMode");
        QTest::addColumn<int>("gridSize");
        QTest::newRow("btnWire") << "btnWire" << false << 0 << 8;
        QTest::newRow("btnLitWireframe") << "btnLitWireframe" << false << 1 << 8;
        QTest::newRow("btnTextured") << "btnTextured" << false << 3 << 8;
        QTest::newRow("Textured1") << "Textured1" << true << 3 << 8;
        QTest::newRow("N21") << "N21" << true << 2 << 2;
        QTest::newRow("N41") << "N41" << true << 2 << 4;
        QTest::newRow("N161") << "N161" << true << 2 << 16;
        QTest::newRow("N321") << "N321" << true << 2 << 32;
    }
    // Each row ends with Shaded1, which must bring back both the shaded mode and the checked
    // shaded button.
    void displaySwitchesSetTheState() {
        QFETCH(QString, control);
        QFETCH(bool, menuItem);
        QFETCH(int, renderMode);
        QFETCH(int, gridSize);
        // Latin-1 bytes because Item and Button take a const char* name.
        const QByteArray name = control.toLatin1();
        if (menuItem)
            Item(name)->trigger();
        else
            Button(name)->click();
        QCOMPARE(State().RenderMode, renderMode);
        QCOMPARE(State().GridSize, gridSize);
        // Only the textured rows check exclusivity: textured checked means shaded is released.
        if (renderMode == RenderTextured)
            QVERIFY(Button("btnTextured")->isChecked() && !Button("btnShaded")->isChecked());
        Item("Shaded1")->trigger();
        QCOMPARE(State().RenderMode, int(RenderShaded));
        QVERIFY(Button("btnShaded")->isChecked());
    }

    // Grid, snap and axis start down and axes starts up, so one click each flips them. The second
    // grid click shows the switch turns back on.
    void toggleButtonsFollowTheirDownState() {
        Button("btnGrid")->click();
        Button("btnSnap")->click();
        Button("btnAxes")->click();
        Button("btnAxis")->click();
        QVERIFY(!State().ShowGrid);
        QVERIFY(!State().SnapToGrid);
        QVERIFY(State().ShowObjectAxes);
        QVERIFY(!State().ShowWorldAxes);
        Button("btnGrid")->click();
        QVERIFY(State().ShowGrid);
    }

    // Refresh is the redraw request: the viewport paints again and the next mouse move is
    // swallowed again, and nothing else changes.
    void refreshRedrawsWithoutChangingState() {
        ShowForm();
        // Zooming and rotating first makes the compared tuple differ from the start-up values, so
        // a refresh that resets state would be seen.
        Button("btnZoomIn")->click();
        Button("btnRotateRight")->click();
        TEventCounter paints(Find("Viewport"), QEvent::Paint);
        TEditorState& s = State();
        const auto before = std::tuple(s.ViewIndex, s.RenderMode, s.ViewLeft, s.SceneRotation,
                                       s.GridSize, s.ShowGrid, s.ObjectCount, s.Modified);
        for (const bool menu : {false, true}) {
            // Waits out any paint in progress and flushes queued events before zeroing the count,
            // so only paints caused by the refresh are counted.
            QTRY_VERIFY(!Form->Surface()->IsPainting());
            QCoreApplication::processEvents();
            paints.Count = 0;
            s.MouseMoveArmed = true;
            if (menu)
                Item("Refresh1")->trigger();
            else
                Button("btnRefresh")->click();
            QTRY_VERIFY2(paints.Count > 0, menu ? "Refresh1" : "btnRefresh");
            QVERIFY(!s.MouseMoveArmed);
        }
        // Comparing the tuple checks all eight fields at once, covering the view, mode, zoom,
        // rotation, grid, object count and Modified.
        QVERIFY(before == std::tuple(s.ViewIndex, s.RenderMode, s.ViewLeft, s.SceneRotation,
                                     s.GridSize, s.ShowGrid, s.ObjectCount, s.Modified));
        QCOMPARE(Form->windowTitle(), QString("Tessarine - <noname.cgs>"));
    }

    void viewMenuShowsThePagesAndAboutRunsThroughThePrompter() {
        auto* pages = Find<QTabWidget>("PageControl1");
        const std::pair<const char*, const char*> items[] = {
            {"ModifyTab1", "ModifyTab"}, {"SelectTab1", "SelectTab"}, {"CreateTab1", "CreateTab"}};
        for (const auto& [item, page] : items) {
            Item(item)->trigger();
            QCOMPARE(pages->currentWidget()->objectName(), QString(page));
        }
        Item("AboutTessarine1")->trigger();
        // The About item goes through the prompter, which records the dialog's name instead of
        // showing it.
        QCOMPARE(Prompter->Dialogs, std::vector<QString>{"AboutDlg"});
    }

    void resizingKeepsTabSetAndAssignButtonsInPlace() {
        ShowForm();
        auto* pages = Find<QTabWidget>("PageControl1");
        // Page 3 is the Textures page (TabSheet1), whose assign buttons and browser are checked
        // below.
        pages->setCurrentIndex(3);
        auto* client = Find("ClientArea");
        auto* tabs = Find("TabSet1");
        auto* page = Find("TabSheet1");
        for (QSize size : {QSize(900, 700), QSize(700, 520), QSize(1000, 800)}) {
            Form->resize(size);
            // Waits until the client area has taken the central widget's new height, so the checks
            // see the finished layout.
            QTRY_COMPARE(client->height(), Form->centralWidget()->height());
            QCoreApplication::processEvents();
            const QString at = QString("window %1 x %2").arg(size.width()).arg(size.height());
            // The view tabs hug the bottom-left and span the width left of the pages. The viewport
            // fills everything above them.
            QVERIFY2(tabs->geometry().bottom() == client->height() - 1, qPrintable(at));
            QVERIFY2(tabs->x() == 0, qPrintable(at));
            QVERIFY2(tabs->width() == client->width() - pages->width(), qPrintable(at));
            QVERIFY2(pages->geometry().right() == client->width() - 1, qPrintable(at));
            QCOMPARE(Find("Viewport")->geometry(), QRect(0, 0, tabs->width(), tabs->y()));
            auto* assign = Find("btnAssign");
            auto* browser = Find("GroupBox5");
            // The assign buttons sit 5 pixels above the page bottom, the browser 5 pixels above
            // them, and the texture control is 32 pixels shorter than the browser.
            QVERIFY2(assign->y() + assign->height() == page->height() - 5, qPrintable(at));
            QVERIFY2(Find("btnAssignAll")->y() == assign->y(), qPrintable(at));
            QVERIFY2(browser->y() + browser->height() == assign->y() - 5, qPrintable(at));
            QVERIFY2(Find("TexTabCtl")->height() == browser->height() - 32, qPrintable(at));
        }
    }

    void viewportIsClearedToTheBackgroundGrey() {
        ShowForm();
        auto* viewport = Find<QOpenGLWidget>("Viewport");
        // Grid and world axis start on, so these clicks turn them off and leave only the cleared
        // background at the corners.
        Button("btnGrid")->click();
        Button("btnAxis")->click();
        const QImage frame = viewport->grabFramebuffer();
        QVERIFY(!frame.isNull());
        for (QPoint p : {QPoint(2, 2), QPoint(frame.width() - 3, frame.height() - 3)}) {
            const QColor c = frame.pixelColor(p);
            // Each channel must be within 2 of 202, allowing for small rounding in the framebuffer
            // read.
            QVERIFY2(qAbs(c.red() - 202) <= 2 && qAbs(c.green() - 202) <= 2 &&
                         qAbs(c.blue() - 202) <= 2,
                     qPrintable(QString("pixel %1,%2 is %3").arg(p.x()).arg(p.y()).arg(c.name())));
        }
    }

    void createButtonAddsAnObjectAndShowsTheModifyPage() {
        Find<QAbstractButton>("btnCube")->click();
        QCOMPARE(State().ObjectCount, 1);
        // The first created object takes slot 1, and its name ends in 0.
        QCOMPARE(State().Objects[1]->Data.Name, std::string("Cube0"));
        QCOMPARE(State().SelectedIndex, 1);
        QCOMPARE(Find<QTabWidget>("PageControl1")->currentWidget()->objectName(),
                 QString("ModifyTab"));
        QVERIFY(Item("mnuCut")->isEnabled());
        QVERIFY(Button("btnCopy")->isEnabled());
        QVERIFY(!Item("mnuPaste")->isEnabled());
        QVERIFY(Prompter->Messages.empty());
    }

    void createButtonOnAFullSceneSaysSoAndChangesNothing() {
        // Slots 1 to MaxObjects are filled directly, so the scene is full without running any
        // command.
        for (int i = 1; i <= MaxObjects; ++i)
            State().Objects[i] = std::make_shared<TBaseObject>();
        State().ObjectCount = MaxObjects;
        Find<QAbstractButton>("btnSphere")->click();
        QCOMPARE(State().ObjectCount, MaxObjects);
        QCOMPARE(State().SelectedIndex, 0);
        QVERIFY(!State().Modified);
        // Index 0 is the Create page, so the page did not switch to Modify.
        QCOMPARE(Find<QTabWidget>("PageControl1")->currentIndex(), 0);
        QCOMPARE(Prompter->Messages.size(), size_t(1));
        QCOMPARE(Prompter->Messages[0].Caption, QString("Tessarine"));
        QCOMPARE(Prompter->Messages[0].Text,
                 QString("The scene already holds 99 objects, the most it can hold."));
    }

    void toolbarHoldsEveryButtonInOrderWithHintAndStyle() {
        struct TButton {
            const char* Name;
            // btnAxis has an empty hint, not a null one, so it is checked as a button.
            const char* Hint; // null for a separator
            bool Check;
        };
        const TButton expected[] = {
            {"ToolButton1", nullptr, false},
            {"btnNew", "New", false},
            {"btnOpen", "Open", false},
            {"btnSave", "Save", false},
            {"ToolButton2", nullptr, false},
            {"btnCut", "Cut", false},
            {"btnCopy", "Copy", false},
            {"btnPaste", "Paste", false},
            {"ToolButton3", nullptr, false},
            {"btnWire", "Wireframe", true},
            {"btnLitWireframe", "Lit Wireframe", true},
            {"btnShaded", "Flat Shaded", true},
            {"btnTextured", "Textured", true},
            {"ToolButton4", nullptr, false},
            {"btnRefresh", "Refresh", false},
            {"ToolButton5", nullptr, false},
            {"btnSnap", "Snap to Grid", true},
            {"btnGrid", "Show Grid", true},
            {"ToolButton6", "Grid Size", false},
            {"btnAxes", "Show Axes", true},
            {"btnAxis", "", true},
            {"ToolButton7", nullptr, false},
            {"btnZoomIn", "Zoom In", false},
            {"btnZoomOut", "Zoom Out", false},
            {"btnDefaultZoom", "Default Zoom", false},
            {"ToolButton9", nullptr, false},
            {"btnRotateLeft", "Rotate Scene Left", false},
            {"btnRotateRight", "Rotate Scene Right", false},
            {"btnCenter", "Center Objects in Scene", false},
        };
        auto* bar = Find<QToolBar>("ToolBar1");
        const QList<QAction*> actions = bar->actions();
        // Matching counts first keeps the loop from indexing expected past its end when the
        // toolbar has extra actions.
        QCOMPARE(actions.size(), qsizetype(std::size(expected)));
        for (int i = 0; i < actions.size(); ++i) {
            const TButton& want = expected[i];
            if (!want.Hint) {
                QVERIFY2(actions[i]->isSeparator(), want.Name);
                QCOMPARE(actions[i]->objectName(), QString(want.Name));
                continue;
            }
            // widgetForAction gives the tool button the toolbar made for the action; a null result
            // means the action is not a tool button.
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(actions[i]));
            QVERIFY2(button, want.Name);
            QCOMPARE(button->objectName(), QString(want.Name));
            QCOMPARE(button->toolTip(), QString(want.Hint));
            QCOMPARE(button->isCheckable(), want.Check);
            QVERIFY2(!button->icon().isNull(), want.Name);
        }
        auto* gridSize = Button("ToolButton6");
        QVERIFY(gridSize->menu());
        QCOMPARE(gridSize->menu()->objectName(), QString("PopupMenu1"));
        QStringList sizes;
        for (QAction* item : gridSize->menu()->actions())
            sizes << item->objectName() + "=" + item->text();
        // N81 is in the grid menu but not in the display-switch rows, since 8 is the starting size
        // they return from.
        QCOMPARE(sizes, QStringList({"N21=2", "N41=4", "N81=8", "N161=16", "N321=32"}));
        // The render-mode buttons are one group: pressing one lets the others up.
        Button("btnWire")->click();
        QVERIFY(!Button("btnShaded")->isChecked());
        // A second click on the checked wire button leaves it checked, so the group never ends up
        // with no mode.
        Button("btnWire")->click();
        QVERIFY(Button("btnWire")->isChecked());
    }

    void mainMenuHoldsEveryItemWithCaptionAndShortcut() {
        // name=caption[=shortcut]; "-name" is a separator, ">name=caption" a sub-menu.
        const QStringList expected = {
            "File1=&File",
            "New1=&New",
            "Open1=&Open...",
            "Save1=&Save",
            "SaveAs1=Save &As...",
            "-N4",
            ">Export1=&Export",
            "Bitmap1=&Bitmap",
            "-N3",
            "Exit1=E&xit",
            "Edit1=&Edit",
            "mnuCut=&Cut=Ctrl+X",
            "mnuCopy=C&opy=Ctrl+C",
            "mnuPaste=&Paste=Ctrl+V",
            "-N2",
            "Undo1=&Undo=Ctrl+Z",
            "View1=&View",
            "CreateTab1=&Create Tab",
            "ModifyTab1=&Modify Tab",
            "SelectTab1=&Select Tab",
            "-N1",
            "Shaded1=S&haded",
            "Textured1=&Textured",
            "-N27",
            "Refresh1=&Refresh",
            "Help1=&Help",
            "AboutTessarine1=&About Tessarine...",
        };
        QStringList got;
        // The std::function lets the lambda call itself for nested sub-menus.
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* item : menu->actions()) {
                if (item->isSeparator()) {
                    got << "-" + item->objectName();
                } else if (item->menu()) {
                    // A sub-menu entry uses the sub-menu's objectName with the action's text, and
                    // its items follow it in the list.
                    got << ">" + item->menu()->objectName() + "=" + item->text();
                    walk(item->menu());
                } else {
                    QString entry = item->objectName() + "=" + item->text();
                    if (!item->shortcut().isEmpty())
                        entry += "=" + item->shortcut().toString();
                    got << entry;
                }
            }
        };
        QCOMPARE(Form->menuBar()->objectName(), QString("MainMenu1"));
        for (QAction* top : Form->menuBar()->actions()) {
            // Each top-level action must carry a menu, or top->menu() is null here.
            got << top->menu()->objectName() + "=" + top->text();
            walk(top->menu());
        }
        QCOMPARE(got, expected);
    }

    void pagesAndViewTabsCarryTheirCaptions() {
        auto* pages = Find<QTabWidget>("PageControl1");
        QStringList got;
        for (int i = 0; i < pages->count(); ++i)
            got << pages->widget(i)->objectName() + "=" + pages->tabText(i);
        QCOMPARE(got, QStringList({"CreateTab=Create", "ModifyTab=Modify", "SelectTab=Select",
                                   "TabSheet1=Textures"}));
        auto* tabs = Find<QTabBar>("TabSet1");
        QStringList views;
        for (int i = 0; i < tabs->count(); ++i)
            views << tabs->tabText(i);
        QCOMPARE(views, QStringList({"Top View", "Front View", "Side View", "Duvu View"}));
        const char* primitives[] = {"btnCube",  "btnSphere", "btnCone",  "btnCylinder",
                                    "btnTorus", "btnDisc",   "btnIcosa", "btnOcta",
                                    "btnTetra", "btnDodeca", "btnPlane", "btnTeapot"};
        for (int i = 0; i < 12; ++i)
            QCOMPARE(Find(primitives[i])->pos(), QPoint(8 + (i % 3) * 72, 16 + (i / 3) * 32));
        QCOMPARE(Find<QAbstractButton>("btnTetra")->text(), QString("Pyramid"));
        // The other pages' controls are there under their names, for the pages' own commands.
        for (const char* name :
             {"GroupBox3",   "edtName",     "edtType",     "Image1",       "btnColour",
              "btnPropEdit", "GroupBox4",   "edtXPos",     "edtYPos",      "edtZPos",
              "edtXRot",     "edtYRot",     "edtZRot",     "edtLength",    "edtWidth",
              "edtHeight",   "btnResetPos", "btnResetRot", "btnResetSize", "GroupBox6",
              "Edit3",       "UpDown1",     "Edit4",       "UpDown2",      "TreeView1",
              "GroupBox2",   "edtFileName", "edtTexSize",  "imgCurrent",   "imgSelected",
              "GroupBox5",   "TexTabCtl",   "ScrollBox1",  "TexView",      "btnAssign",
              "btnAssignAll"})
            Find(name);
        QCOMPARE(Find<QAbstractButton>("btnAssignAll")->text(), QString("Assign All"));
        QVERIFY(Find<QLineEdit>("edtFileName")->isReadOnly());
    }

    void splashWindowShowsTheVersionAndClosesOnAPress() {
        QPixmap picture(639, 426);
        picture.fill(Qt::darkBlue);
        // Each round builds a new splash and closes it a different way: Space, a click near its
        // lower-right corner, and a click on the Image1 label.
        for (int press = 0; press < 3; ++press) {
            TSplashWindow splash(picture);
            QCOMPARE(splash.objectName(), QString("SplashWindow"));
            QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
            QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
            auto* version = splash.findChild<QLabel*>("Label2");
            QVERIFY(version);
            QCOMPARE(version->text(), QString("Version 0.99b2"));
            // The version label is placed at a fixed point on the 639 x 426 picture.
            QCOMPARE(version->pos(), QPoint(525, 40));
            splash.ShowNow();
            QVERIFY(QTest::qWaitForWindowExposed(&splash));
            QCOMPARE(splash.size(), QSize(639, 426));
            if (press == 0)
                QTest::keyClick(&splash, Qt::Key_Space);
            else if (press == 1)
                QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(600, 400));
            else
                QTest::mouseClick(splash.findChild<QLabel*>("Image1"), Qt::LeftButton, {},
                                  QPoint(10, 10));
            QVERIFY2(!splash.isVisible(), qPrintable(QString("press %1").arg(press)));
        }
    }

    void exitClosesTheWindow() {
        ShowForm();
        Item("Exit1")->trigger();
        // Exit must leave the form hidden, not merely minimised.
        QVERIFY(!Form->isVisible());
    }
};

int main(int argc, char** argv) {
    // The QApplication must exist before the test object, since every test builds widgets.
    QApplication app(argc, argv);
    MainFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainFormTest.moc"
