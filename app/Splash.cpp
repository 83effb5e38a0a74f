// TSplashWindow: the program picture shown while the main window sets itself up.
#include "app/Splash.h"

#include "cg/ProgramVersion.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QScreen>

TSplashWindow::TSplashWindow(const QPixmap& picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("SplashWindow");
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setPixmap(picture);
    image->setGeometry(0, 0, picture.width(), picture.height());
    image->installEventFilter(this);
    setFixedSize(picture.size());

    auto* version = new QLabel("Version " + ProgramVersion(), this);
    version->setObjectName("Label2");
    QFont font("MS Sans Serif", 8);
    font.setBold(true);
    version->setFont(font);
    // The caption-text colour: the text colour of a highlighted (active) title.
    version->setForegroundRole(QPalette::HighlightedText);
    version->adjustSize();
    version->move(525, 40);
}

void TSplashWindow::ShowNow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    // Let the window system map the window, then paint it before the set-up goes on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void TSplashWindow::keyPressEvent(QKeyEvent*) {
    close();
}

void TSplashWindow::mousePressEvent(QMouseEvent*) {
    close();
}

bool TSplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        close(); // a press on the picture closes the window as one on the window does
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
