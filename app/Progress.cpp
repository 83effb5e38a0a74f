// TProgressForm: the progress window of the bitmap export, hidden until an export runs.
#include "app/Progress.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace {
constexpr int ProgressStep = 10, ProgressMax = 120;
// How long the window system may take to show the window before the export goes on.
constexpr int ShowingWaitMs = 1000;

// While it lives, the events of one window (its widgets and its native window) are
// handled, and of the others only what cannot wait: input stays queued (the caller
// excludes it), and the window system's events for other windows, timer ticks and
// repaints of other widgets are dropped (ticks come again, and the export repaints the
// main window when it ends). Queued calls still run: a posted event cannot be held back
// without being lost.
class TOwnEventsFirst : public QObject {
public:
    explicit TOwnEventsFirst(QWidget* window) : Window(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TOwnEventsFirst() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (Belongs(receiver))
            return false;
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Paint:
            return true;
        default:
            return event->spontaneous();
        }
    }

private:
    bool Belongs(const QObject* object) const {
        for (; object; object = object->parent())
            if (object == Window || object == Window->windowHandle())
                return true;
        return false;
    }

    QWidget* Window;
};
} // namespace

TProgressForm::TProgressForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ProgressForm");
    setWindowTitle("Exporting bitmaps");
    setFixedSize(371, 122);
    auto* label = new QLabel("Exporting Bitmaps. Please wait...", this);
    label->setObjectName("Label1");
    label->move(120, 16);
    label->adjustSize();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(24, 56, 313, 25);
    ProgressBar1->setRange(0, ProgressMax);
    ProgressBar1->setTextVisible(false);
}

void TProgressForm::Start() {
    ProgressBar1->setValue(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Painted only once the window system has shown it: before that, a repaint never
    // reaches the screen. Its own showing is handled, nothing else.
    {
        const TOwnEventsFirst ownEvents(this);
        const QDeadlineTimer deadline(ShowingWaitMs);
        while (!(windowHandle() && windowHandle()->isExposed()) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::yieldCurrentThread();
        }
    }
    repaint();
}

void TProgressForm::StepIt() {
    ProgressBar1->setValue(std::min(ProgressMax, ProgressBar1->value() + ProgressStep));
    ProgressBar1->repaint();
}

int TProgressForm::Position() const {
    return ProgressBar1->value();
}
