// Pixmill's program body: the texture converter's single window. The converting itself
// lands with the converter's own work; for now the window opens with its caption.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessarine Texture Converter");
    QMainWindow window;
    window.setObjectName("Form1");
    window.setWindowTitle("Tessarine Texture converter");
    window.resize(365, 351);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
