// TCGForm: a main window that carries its own OpenGL drawing surface and context.
#pragma once

#include <QMainWindow>
#include <QOpenGLWidget>

class TCGForm;

// The OpenGL surface of a TCGForm: hands initialisation and painting to its form.
class TCGSurface : public QOpenGLWidget {
public:
    explicit TCGSurface(TCGForm& form, QWidget* parent = nullptr);
    bool IsPainting() const { return Painting; }

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    TCGForm& Form;
    bool Painting = false;
};

class TCGForm : public QMainWindow {
public:
    explicit TCGForm(QWidget* parent = nullptr);
    ~TCGForm() override;

    // Creates the surface (object name "Viewport") with the pixel format taken from the
    // pending request, as a child of parent. Call once. The context exists from the
    // surface's first showing on; InitializeSurface runs then, with it current.
    void InitializeGL(QWidget* parent);
    // Makes the surface's context current, when it exists.
    void MakeCurrent();
    // Presents the frame. The surface presents by itself after each paint, so inside
    // a paint this does nothing; outside one it redraws and presents at once.
    void SwapGLBuffers();
    // Releases the context and the surface. Runs on destruction too.
    void FinalizeGL();

    TCGSurface* Surface() const { return GLSurface; }

protected:
    friend class TCGSurface;
    // Called once with the context current, before the first frame.
    virtual void InitializeSurface() {}
    // Draws one frame into the surface; width and height in device pixels.
    virtual void PaintSurface(int width, int height) {}

private:
    TCGSurface* GLSurface = nullptr;
};
