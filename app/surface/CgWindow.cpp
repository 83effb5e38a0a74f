// TCGForm: a main window that carries its own OpenGL drawing surface and context.
#include "app/surface/CgWindow.h"

#include "app/surface/PixelFormat.h"

#include <QOpenGLContext>

TCGSurface::TCGSurface(TCGForm& form, QWidget* parent) : QOpenGLWidget(parent), Form(form) {}

void TCGSurface::initializeGL() {
    Form.InitializeSurface();
}

void TCGSurface::paintGL() {
    // Painting is raised around PaintSurface so that SwapGLBuffers, called from inside it, does
    // not start a nested repaint.
    Painting = true;
    const qreal dpr = devicePixelRatioF();
    // Example: a surface 400 logical pixels wide at ratio 1.5 is painted as 600 device pixels.
    Form.PaintSurface(qRound(width() * dpr), qRound(height() * dpr));
    Painting = false;
}

TCGForm::TCGForm(QWidget* parent) : QMainWindow(parent) {}

TCGForm::~TCGForm() {
    FinalizeGL();
}

void TCGForm::InitializeGL(QWidget* parent) {
    if (GLSurface)
        return; // a surface's format is fixed for its whole life
    // parent owns the widget, but the form keeps the pointer and deletes it itself in FinalizeGL.
    GLSurface = new TCGSurface(*this, parent);
    GLSurface->setObjectName("Viewport");
    GLSurface->setFormat(SurfaceFormatFor(TakePixelFormatRequest()));
}

void TCGForm::MakeCurrent() {
    if (GLSurface && GLSurface->context())
        GLSurface->makeCurrent();
}

void TCGForm::SwapGLBuffers() {
    if (GLSurface && !GLSurface->IsPainting())
        GLSurface->repaint();
}

void TCGForm::FinalizeGL() {
    if (!GLSurface)
        return;
    // There is a context to release only once the surface has been shown.
    if (GLSurface->context())
        GLSurface->doneCurrent();
    delete GLSurface;
    GLSurface = nullptr;
}
