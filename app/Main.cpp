// Tessarine's program body: the application, the main window, the message loop.
#include "app/MainForm.h"
#include "app/QtPrompter.h"
#include "app/render/RendererMemory.h"
#include "app/WindowPlacement.h"

#include <GL/freeglut.h>
#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv) {
    KeepRendererMemory();
    // freeglut's solid shapes end the process unless glutInit ran once.
    glutInit(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessarine");
    TQtPrompter prompter;
    TMainForm form(prompter);
    prompter.SetParent(&form);
    // tessarine FILE.cgs opens that scene once the window is up.
    if (const QStringList args = QApplication::arguments(); args.size() > 1)
        form.SetStartFile(QFileInfo(args[1]).absoluteFilePath());
    ShowMaximised(form);
    return QApplication::exec();
}
