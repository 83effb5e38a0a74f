// TSplashWindow: the program picture shown while the main window sets itself up.
#pragma once

#include <QWidget>

class TSplashWindow : public QWidget {
public:
    explicit TSplashWindow(const QPixmap& picture);

    // Shows the window centred on the screen and paints it at once.
    void ShowNow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
