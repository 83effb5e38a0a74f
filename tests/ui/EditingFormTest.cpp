// Editing through the real main window under a scripted prompter: picking and dragging
// with the mouse, typed values, the colour dialog, the selection keys, the Edit menu and
// undo. The suite runs this program a second time at a device pixel ratio of 2, where a
// click must still pick what lies under the pointer. What depends on real input (quick
// second presses, held keys, lost releases, shortcuts in a focused field) is driven through
// the X server.
#include "app/MainForm.h"
#include "render/ApplyView.h"
#include "scene/BaseObject.h"
#include "scene/ObjectTypes.h"
#include "support/DesktopDriver.h"
#include "support/FindControl.h"
#include "support/ScriptedPrompter.h"

#include <algorithm>
#include <GL/glu.h>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <QtMath>
#include <QToolButton>

#include <vector>

// What real input reached the program's windows, so that a test waits for its own events
// and no longer. It can also lose button releases, as a box that takes them would.
class TInputLog : public QObject {
public:
    QPoint LastMove{-1, -1}; // global position of the latest pointer move
    int Presses = 0, DoubleClicks = 0;
    QList<int> ReleasedKeys;
    bool LoseReleases = false;
    int LostReleases = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWindowType()) // each event once, where it reaches its window
            return false;
        switch (event->type()) {
        case QEvent::MouseMove:
            LastMove = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            break;
        case QEvent::MouseButtonPress:
            ++Presses;
            break;
        case QEvent::MouseButtonDblClick:
            ++DoubleClicks;
            break;
        case QEvent::MouseButtonRelease:
            if (LoseReleases) {
                ++LostReleases;
                return true;
            }
            break;
        case QEvent::KeyRelease:
            ReleasedKeys << static_cast<QKeyEvent*>(event)->key();
            break;
        default:
            break;
        }
        return false;
    }
};

class EditingFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TScriptedPrompter> Prompter;
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TInputLog> Log;

    TEditorState& State() { return Form->State(); }
    template <typename T = QWidget> T* Find(const char* name) {
        return FindControl<T>(Form.get(), name);
    }
    QOpenGLWidget* Viewport() { return Find<QOpenGLWidget>("Viewport"); }
    TBaseObject& Object(int index) { return *State().Objects[index]; }
    QString Text(const char* edit) { return Find<QLineEdit>(edit)->text(); }

    // The viewport point (logical pixels, y down) where a scene point is drawn.
    QPoint PointOf(float x, float y, float z) {
        QOpenGLWidget* view = Viewport();
        view->makeCurrent();
        const qreal dpr = view->devicePixelRatioF();
        const int w = qRound(view->width() * dpr), h = qRound(view->height() * dpr);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        ApplyView(State(), w, h);
        GLdouble model[16], proj[16], wx, wy, wz;
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glPopMatrix();
        gluProject(x, y, z, model, proj, viewport, &wx, &wy, &wz);
        view->doneCurrent();
        return QPointF(wx / dpr, (h - wy) / dpr).toPoint();
    }
    // The middle of the cube's top face, which the default view shows well apart from
    // every handle (a point on a side face can line up with a handle behind it).
    QPoint CubeBody(int index) {
        const TBaseObject& o = Object(index);
        return PointOf(o.XPos(), o.YPos(), o.ZPos() + o.Height());
    }

    void ShowForm() {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        // The viewport's context comes with its first paint, which a busy machine delays:
        // a click before it picks nothing.
        QTRY_VERIFY(Viewport()->isValid());
        QTRY_COMPARE(Prompter->Messages.size(), size_t(1)); // the beta warning
        Prompter->Messages.clear();
    }
    void CreateCube() { Find<QAbstractButton>("btnCube")->click(); }
    void Drag(Qt::MouseButton button, QPoint from, QPoint step, int moves) {
        QTest::mousePress(Viewport(), button, {}, from);
        QPoint at = from;
        for (int i = 0; i < moves; ++i)
            QTest::mouseMove(Viewport(), at += step);
        QTest::mouseRelease(Viewport(), button, {}, at);
    }
    void Hover(QPoint at) {
        // With no button held a test move warps the real pointer, and its event comes back
        // from the X server some time later: each move is awaited before the next. The
        // first, just after a redraw request, is swallowed; the last picks.
        for (const QPoint& point : {at + QPoint(-1, 0), at}) {
            const QPoint global = Viewport()->mapToGlobal(point);
            QTest::mouseMove(Viewport(), point);
            QTRY_COMPARE(Log->LastMove, global);
        }
    }
    void TypeInto(const char* edit, const QString& text) {
        auto* field = Find<QLineEdit>(edit);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Real input through the X server. Points are in the viewport's logical pixels; the
    // server counts device pixels from the screen's corner.
    void StartRealInput() {
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("xdotool is not installed");
    }
    static void XDo(const QStringList& args) { DesktopDriver::XDo(args); }
    void RealMove(QPoint at) {
        const QPoint global = Viewport()->mapToGlobal(at);
        const qreal dpr = Viewport()->devicePixelRatioF();
        XDo({"mousemove", "--sync", QString::number(qRound(global.x() * dpr)),
             QString::number(qRound(global.y() * dpr))});
        QTRY_COMPARE(Log->LastMove, global);
    }
    void RealPress(QPoint at, int button = 1) {
        RealMove(at);
        const int presses = Log->Presses;
        XDo({"mousedown", QString::number(button)});
        QTRY_COMPARE(Log->Presses, presses + 1);
    }
    // Moves as a hand makes them: the first after the press is swallowed, the second
    // records where the drag starts, the others drag.
    void RealMoves(QPoint from, QPoint step, int moves) {
        for (int i = 1; i <= moves; ++i)
            RealMove(from + step * i);
    }
    void RealKey(const QStringList& keys, int lastKey) {
        Log->ReleasedKeys.clear();
        XDo(QStringList{"key", "--clearmodifiers"} + keys);
        QTRY_VERIFY(Log->ReleasedKeys.contains(lastKey));
    }
    void FocusRealWindow() {
        XDo({"windowfocus", "--sync", QString::number(Form->winId())});
        QTRY_VERIFY(Form->isActiveWindow());
    }

    // Whether a line edit draws text whole: the text, the cursor and the font's overhang
    // within the 2-pixel margins inside the edit's contents.
    static bool ShowsWhole(const QLineEdit* edit, const QString& text) {
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.rect = edit->rect();
        frame.lineWidth =
            edit->hasFrame()
                ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit)
                : 0;
        const QRect contents = edit->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &frame, edit)
                                   .marginsRemoved(edit->textMargins());
        const QFontMetricsF metrics(edit->font());
        const qreal needed = metrics.horizontalAdvance(text) + 1 +
                             std::max(0.0, -metrics.minLeftBearing()) +
                             std::max(0.0, -metrics.minRightBearing());
        return needed <= contents.width() - 2 * 2;
    }

private slots:
    void init() {
        Prompter = std::make_unique<TScriptedPrompter>();
        Form = std::make_unique<TMainForm>(*Prompter);
        // At a device pixel ratio of 2 still within the screen, where the real pointer
        // reaches every point of it.
        Form->resize(600, 450);
        Form->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        Log = std::make_unique<TInputLog>();
        qApp->installEventFilter(Log.get()); // after the window's: it sees events first
    }
    void cleanup() {
        if (Log && QTest::currentTestFailed()) // nothing stays held for the next test
            XDo({"mouseup", "1", "mouseup", "3", "keyup", "ctrl", "shift"});
        Log.reset();
        Form.reset();
        Prompter.reset();
    }

    void clicksSelectAndDeselectUnderThePointer() {
        ShowForm();
        CreateCube();
        CreateCube();
        Object(2).SetXPos(-30);
        Object(2).SetYPos(30);
        State().SelectedIndex = 0;
        Find<QTabWidget>("PageControl1")->setCurrentIndex(0);

        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, CubeBody(2));
        QCOMPARE(State().SelectedIndex, 2);
        QCOMPARE(Text("edtXPos"), QString("-30.00"));
        QCOMPARE(Find<QTabWidget>("PageControl1")->currentIndex(), 1);
        QVERIFY(Find<QToolButton>("btnCut")->isEnabled());
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, CubeBody(1));
        QCOMPARE(State().SelectedIndex, 1);
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointOf(60, -60, 0));
        QCOMPARE(State().SelectedIndex, 0);
        QVERIFY(Text("edtXPos").isEmpty());
        QVERIFY(!Find<QWidget>("btnColour")->isEnabled());
    }

    void aDragMovesTheCubeAndTheFieldsFollow() {
        ShowForm();
        CreateCube();
        State().Modified = false;
        const float x = Object(1).XPos(), y = Object(1).YPos();
        // The first move after the press is swallowed and the second records the start;
        // a few more, as a hand makes, in case a late redraw request swallows another.
        Drag(Qt::LeftButton, CubeBody(1), QPoint(20, 10), 5);
        QVERIFY(State().Modified);
        QVERIFY(Object(1).XPos() < x); // pointer right: towards -X
        QVERIFY(Object(1).YPos() > y); // pointer down: towards +Y
        QCOMPARE(Text("edtXPos").toStdString(), TransformTextsOf(Object(1))[FieldXPos]);
        QCOMPARE(Text("edtYPos").toStdString(), TransformTextsOf(Object(1))[FieldYPos]);
        QCOMPARE(State().LastMouseX, -100); // released
    }

    // Any button but the left one rotates, for as long as it is held: every move after the
    // first turns the object as far as the one before.
    void anotherButtonRotatesAndTheHoverPointerFollowsThePick_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void anotherButtonRotatesAndTheHoverPointerFollowsThePick() {
        QFETCH(Qt::MouseButton, button);
        ShowForm();
        CreateCube();
        State().SnapToGrid = false;
        QPoint at(100, 100);
        QTest::mousePress(Viewport(), button, {}, at);
        std::vector<float> turns;
        for (int i = 0; i < 5; ++i) {
            QTest::mouseMove(Viewport(), at += QPoint(-10, 0));
            turns.push_back(Object(1).XRot());
        }
        QVERIFY(State().RotatingObject);
        QTest::mouseRelease(Viewport(), button, {}, at);
        QVERIFY(Object(1).XRot() > 0); // pointer left adds to XRot
        const float last = turns[4] - turns[3], before = turns[3] - turns[2];
        QVERIFY2(before > 0 && qAbs(last - before) < 0.01f,
                 qPrintable(QString("%1 then %2").arg(before).arg(last)));
        QCOMPARE(State().SelectedIndex, 1);

        // Moves after a redraw request are swallowed; the ones after them pick.
        Find<QAbstractButton>("btnResetRot")->click();
        Hover(CubeBody(1));
        QCOMPARE(State().LastPick, ObjectNameBase + 1);
        QCOMPARE(Viewport()->cursor().shape(), Qt::PointingHandCursor);
        Hover(PointOf(60, -60, 0));
        QCOMPARE(State().LastPick, PickNone);
        QCOMPARE(Viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    // The groups of the Modify and Textures pages widen with their font; the page control
    // widens with them, so that no group and no control is cut off on the right (run at
    // device pixel ratios 1 and 2). How far down they reach depends on the window's height.
    void everyGroupFitsInsideThePageControl() {
        ShowForm();
        auto* pages = Find<QTabWidget>("PageControl1");
        const auto across = [](const QRect& r) { return std::pair{r.left(), r.right()}; };
        const auto inside = [&](const QRect& inner, const QRect& outer) {
            return inner.left() >= outer.left() && inner.right() <= outer.right();
        };
        for (int tab : {1, 3}) {
            pages->setCurrentIndex(tab);
            QWidget* page = pages->currentWidget();
            QTRY_VERIFY(page->isVisible());
            const QRect shown(page->mapTo(pages, QPoint(0, 0)), page->size());
            QVERIFY2(inside(shown, pages->rect()), qPrintable(page->objectName()));
            for (auto* group : page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
                const QString name = group->objectName();
                QVERIFY2(inside(group->geometry(), page->rect()),
                         qPrintable(name + QString(" spans %1..%2 of %3")
                                               .arg(across(group->geometry()).first)
                                               .arg(across(group->geometry()).second)
                                               .arg(page->width())));
                for (auto* control : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    QVERIFY2(inside(control->geometry(), group->rect()),
                             qPrintable(name + " " + control->objectName()));
            }
        }
    }

    void aQuickSecondPressGrabsLikeAnyPress() {
        ShowForm();
        StartRealInput();
        CreateCube();
        State().SnapToGrid = false;
        QStyleHints* hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
        hints->setMouseDoubleClickInterval(2000); // however slowly a loaded machine runs
        const float x = Object(1).XPos();
        const QPoint body = CubeBody(1);
        RealMove(body);
        XDo({"click", "1", "mousedown", "1"});
        QTRY_COMPARE(Log->DoubleClicks, 1);
        QVERIFY(State().MovingObject);
        RealMoves(body, QPoint(10, 5), 4);
        QVERIFY(Object(1).XPos() < x);
        XDo({"mouseup", "1"});
        QTRY_VERIFY(!State().MovingObject);
    }

    void aDragEndsWhenAModalBoxOrALostReleaseTakesItsButton() {
        ShowForm();
        StartRealInput();
        CreateCube();
        State().SnapToGrid = false;
        RealPress(CubeBody(1));
        QVERIFY(State().MovingObject);
        {
            QDialog box(Form.get());
            box.setModal(true);
            box.show();
            QTRY_VERIFY(!State().MovingObject);
            QCOMPARE(State().LastMouseX, -100);
            XDo({"mouseup", "1"}); // the box takes it
        }

        // A release lost on its way: the next move, with no button held, ends the drag.
        const QPoint body = CubeBody(1);
        RealPress(body);
        Log->LoseReleases = true;
        XDo({"mouseup", "1"});
        QTRY_COMPARE(Log->LostReleases, 1);
        Log->LoseReleases = false;
        QVERIFY(State().MovingObject);
        const float x = Object(1).XPos();
        RealMoves(body, QPoint(10, 5), 4);
        QVERIFY(!State().MovingObject);
        QCOMPARE(Object(1).XPos(), x);
    }

    void ctrlHeldDuringADragTakesTheThirdAxisAndShiftDoesNot() {
        ShowForm();
        StartRealInput();
        CreateCube();
        State().SnapToGrid = false;
        for (const QString key : {"", "shift", "ctrl"}) {
            const float x = Object(1).XPos(), y = Object(1).YPos(), z = Object(1).ZPos();
            const QPoint body = CubeBody(1);
            if (!key.isEmpty())
                XDo({"keydown", key});
            RealPress(body);
            RealMoves(body, QPoint(10, -10), 4); // right and up
            XDo({"mouseup", "1"});
            if (!key.isEmpty())
                XDo({"keyup", key});
            QTRY_VERIFY(!State().MovingObject);
            if (key == "ctrl") {
                QCOMPARE(Object(1).XPos(), x);
                QCOMPARE(Object(1).YPos(), y);
                QVERIFY2(Object(1).ZPos() > z, qPrintable(key));
            } else {
                QVERIFY2(Object(1).XPos() < x, qPrintable(key));
                QVERIFY2(Object(1).YPos() < y, qPrintable(key));
                QCOMPARE(Object(1).ZPos(), z);
            }
        }
    }

    void editShortcutsReachTheEditMenuFromAFocusedField() {
        ShowForm();
        StartRealInput();
        CreateCube();
        CreateCube();
        FocusRealWindow();
        auto* field = Find<QLineEdit>("edtXPos");
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        const QString typed = field->text() + "7";
        RealKey({"End", "7"}, Qt::Key_7); // text the field itself could undo
        QCOMPARE(field->text(), typed);

        QGuiApplication::clipboard()->setText("99");
        RealKey({"ctrl+v"}, Qt::Key_V); // Paste does nothing, and the field takes nothing
        QCOMPARE(field->text(), typed);
        RealKey({"ctrl+c"}, Qt::Key_C);
        QVERIFY(Find<QAction>("mnuPaste")->isEnabled());
        RealKey({"ctrl+x"}, Qt::Key_X);
        QCOMPARE(State().ObjectCount, 1);
        RealKey({"ctrl+z"}, Qt::Key_Z);
        QCOMPARE(State().ObjectCount, 2);
    }

    void aCommaLocaleShowsAndReadsCommas() {
        const QLocale before;
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ShowForm();
        CreateCube();
        Object(1).SetXPos(2.5f);
        Form->FillModifyPanel();
        QCOMPARE(Text("edtXPos"), QString("2,50"));
        TypeInto("edtYPos", "2,5");
        QCOMPARE(Object(1).YPos(), 2.5f);
        QCOMPARE(Text("edtYPos"), QString("2,50"));
        QVERIFY(Prompter->Messages.empty());

        Prompter->DialogActions.push_back([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("edtPrice")->setText("2,5");
            dialog.findChild<QPushButton*>("Button1")->click();
        });
        Find<QPushButton>("btnPropEdit")->click();
        QCOMPARE(Object(1).Data.Price, 2.5f);
        QVERIFY(Prompter->Messages.empty());
    }

    void everyFieldAndCaptionShowsItsLongestTextWhole() {
        ShowForm();
        const QStringList transform = {"-999.00", "-1.23E3", "-3.4E38", "-1.23E38", "-8.88E37"};
        QStringList types;
        for (int type = 0; type <= LastObjectType; ++type)
            types << QString::fromStdString(TypeName(type));
        const std::pair<const char*, QStringList> fields[] = {
            {"edtXPos", transform},
            {"edtYPos", transform},
            {"edtZPos", transform},
            {"edtXRot", transform},
            {"edtYRot", transform},
            {"edtZRot", transform},
            {"edtLength", transform},
            {"edtWidth", transform},
            {"edtHeight", transform},
            {"edtType", types},
            {"Edit3", {"100"}},
            {"Edit4", {"100"}},
            {"edtTexSize", {"16384, 16384", "268435456, 1"}},
        };
        for (const auto& [name, texts] : fields)
            for (const QString& text : texts)
                QVERIFY2(ShowsWhole(Find<QLineEdit>(name), text),
                         qPrintable(QString("%1 cuts %2").arg(name, text)));

        // Captions show whole, clear of the controls beside them.
        for (const char* pageName : {"ModifyTab", "TabSheet1"}) {
            QWidget* page = Find(pageName);
            for (const QLabel* caption : page->findChildren<QLabel*>()) {
                if (caption->text().isEmpty())
                    continue;
                const int width =
                    qCeil(QFontMetricsF(caption->font()).horizontalAdvance(caption->text()));
                const QString what = caption->text();
                QVERIFY2(caption->contentsRect().width() >= width, qPrintable(what));
                const QRect drawn(caption->pos(), QSize(width, caption->height()));
                for (const QWidget* other :
                     caption->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    QVERIFY2(other == caption || !other->geometry().intersects(drawn),
                             qPrintable(what + " under " + other->objectName()));
            }
        }
    }

    void typedValuesApplyWithEnterAndABadNumberIsReported() {
        ShowForm();
        CreateCube();
        Object(1).SetYPos(123.456f);
        State().Modified = false;
        Form->FillModifyPanel();

        TypeInto("edtXPos", "250");
        QCOMPARE(Object(1).XPos(), 250.0f);
        QCOMPARE(Object(1).YPos(), 123.456f); // shown as 123.00, left exact
        QCOMPARE(Text("edtXPos"), QString("250.00"));
        QVERIFY(State().Modified);
        // Enter in the Textures page's file name field applies them as well.
        Find<QLineEdit>("edtXPos")->setText("-20");
        QTest::keyClick(Find("edtFileName"), Qt::Key_Return);
        QCOMPARE(Object(1).XPos(), -20.0f);

        Find<QLineEdit>("edtZRot")->setText("30");
        TypeInto("edtYRot", "abc");
        QCOMPARE(Prompter->Messages.size(), size_t(1));
        QCOMPARE(Prompter->Messages[0].Text, QString("'abc' is not a valid floating point value"));
        QCOMPARE(Object(1).ZRot(), 0.0f);
        QCOMPARE(Text("edtYRot"), QString("abc")); // kept for the user to mend
    }

    void colourDialogAndResetButtons() {
        ShowForm();
        CreateCube();
        Object(1).Data.Colour.A = 0;
        State().Modified = false;
        Prompter->ColourAnswers = {std::nullopt, QColor(255, 0, 0)};
        Find<QAbstractButton>("btnColour")->click(); // cancelled
        QCOMPARE(Object(1).Data.Colour.A, 0.0f);
        QVERIFY(!State().Modified);
        Find<QAbstractButton>("btnColour")->click();
        QCOMPARE(Object(1).Data.Colour.R, 1.0f);
        QCOMPARE(Object(1).Data.Colour.G, 0.0f);
        QCOMPARE(Object(1).Data.Colour.A, 1.0f);
        QVERIFY(State().Modified);
        QCOMPARE(Find<QLabel>("Image1")->palette().color(Find<QLabel>("Image1")->backgroundRole()),
                 QColor(255, 0, 0));

        TypeInto("edtLength", "3");
        Find<QAbstractButton>("btnResetSize")->click();
        QCOMPARE(Text("edtLength"), QString("16.00"));
    }

    void deleteInAFieldRemovesTheObjectAndUndoBringsItBack() {
        ShowForm();
        CreateCube();
        CreateCube();
        State().Modified = false;
        QTest::keyClick(Find("edtXPos"), Qt::Key_Delete);
        QCOMPARE(State().ObjectCount, 1);
        QCOMPARE(State().SelectedIndex, 0);
        QVERIFY(State().Modified);
        QVERIFY(Text("edtName").isEmpty());

        Find<QAction>("Undo1")->trigger();
        QCOMPARE(State().ObjectCount, 2);
        QCOMPARE(Object(2).Data.Name, std::string("Cube1"));
    }

    void pageKeysStepTheSelectionAndTheEditMenuCutsAndUndoes() {
        ShowForm();
        for (int i = 0; i < 3; ++i)
            CreateCube();
        QTest::keyClick(Viewport(), Qt::Key_PageDown);
        QCOMPARE(State().SelectedIndex, 1);
        QCOMPARE(Text("edtName"), QString("Cube0"));
        QTest::keyClick(Viewport(), Qt::Key_PageUp);
        QCOMPARE(State().SelectedIndex, 3);

        Find<QAbstractButton>("btnCut")->click();
        QCOMPARE(State().ObjectCount, 2);
        QVERIFY(Find<QAction>("mnuPaste")->isEnabled());
        QVERIFY(!Find<QAction>("mnuCut")->isEnabled());
        Find<QAction>("mnuPaste")->trigger();
        QCOMPARE(State().ObjectCount, 2);
        Find<QAction>("Undo1")->trigger();
        QCOMPARE(State().ObjectCount, 3);
    }

    void undoAfterCreatingClearsTheSelectionSoDeleteLosesNothing() {
        ShowForm();
        CreateCube();
        CreateCube();
        Find<QAction>("Undo1")->trigger();
        QCOMPARE(State().ObjectCount, 1);
        QCOMPARE(State().SelectedIndex, 0);
        QVERIFY(Text("edtName").isEmpty());
        QTest::keyClick(Viewport(), Qt::Key_Delete);
        QCOMPARE(State().ObjectCount, 1);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EditingFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EditingFormTest.moc"
