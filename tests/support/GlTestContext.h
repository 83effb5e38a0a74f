// A current compatibility-profile OpenGL context for tests that draw and read pixels
// back. Needs a display (the suite runs under Xvfb with Mesa's software renderer).
#pragma once

#include <memory>
#include <QImage>

class QGuiApplication;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

class GlTestContext {
public:
    // Makes a context current with a width x height RGBA framebuffer with depth and
    // stencil bound, so that glReadPixels reads what the test drew.
    explicit GlTestContext(int width = 64, int height = 64);
    ~GlTestContext();

    int Width() const { return W; }
    int Height() const { return H; }

    // The pixel at (x, y), y counted from the bottom row as OpenGL does.
    QColor PixelAt(int x, int y) const;
    // The whole framebuffer, top row first, opaque as the screen shows it.
    QImage Grab() const;

private:
    int W, H;
    std::unique_ptr<QOffscreenSurface> Surface;
    std::unique_ptr<QOpenGLContext> Context;
    std::unique_ptr<QOpenGLFramebufferObject> Fbo;
};

// Creates the QGuiApplication once per test process; call from main()
// or lazily from the first GlTestContext.
void EnsureGlTestApplication();
