// Pixmill's program body: the application and its one window, the texture converter.
#include "converter/ConverterForm.h"
#include "converter/ConverterPrompter.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessarine Texture Converter");
    TQtConverterPrompter prompter;
    TForm1 form(prompter);
    prompter.SetParent(&form);
    form.show();
    return QApplication::exec();
}
