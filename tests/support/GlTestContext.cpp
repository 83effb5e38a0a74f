/*
 * Builds an offscreen OpenGL setup for tests: a QGuiApplication if none exists yet, then a
 * compatibility-profile 2.1 context made current on an offscreen surface, then a framebuffer
 * object with combined depth and stencil bound over the whole viewport. The constructor's steps
 * must run in that order, since the framebuffer object can only be created once the context is
 * current. PixelAt and Grab read from whatever framebuffer is bound, which is the test's own while
 * the object lives.
 */
#include "GlTestContext.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <stdexcept>

void EnsureGlTestApplication() {
    // Static because QGuiApplication keeps references to argc and argv for as long as it exists.
    static int argc = 1;
    static char arg0[] = "gltest";
    static char* argv[] = {arg0, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        // The application is never deleted and stays until the process ends; later calls find it
        // and do nothing.
        new QGuiApplication(argc, argv);
    }
}

GlTestContext::GlTestContext(int width, int height) : W(width), H(height) {
    EnsureGlTestApplication();
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);

    Context = std::make_unique<QOpenGLContext>();
    Context->setFormat(format);
    if (!Context->create())
        throw std::runtime_error("Cannot create an OpenGL context for the test");
    Surface = std::make_unique<QOffscreenSurface>();
    // The surface takes the format the context actually got, which can differ from the one
    // requested.
    Surface->setFormat(Context->format());
    Surface->create();
    if (!Context->makeCurrent(Surface.get()))
        throw std::runtime_error("Cannot make the test's OpenGL context current");

    QOpenGLFramebufferObjectFormat fboFormat;
    fboFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    Fbo = std::make_unique<QOpenGLFramebufferObject>(W, H, fboFormat);
    Fbo->bind();
    glViewport(0, 0, W, H);
}

GlTestContext::~GlTestContext() {
    // Released before the reset so the framebuffer object is deleted while its context is still
    // current.
    Fbo->release();
    Fbo.reset();
    Context->doneCurrent();
}

QColor GlTestContext::PixelAt(int x, int y) const {
    unsigned char rgba[4] = {};
    // Reads one pixel from the bound framebuffer; an untouched pixel reads as whatever the
    // framebuffer was cleared to.
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return QColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

QImage GlTestContext::Grab() const {
    // Read as the screen shows it: colour channels only, whatever alpha was drawn.
    QImage image(W, H, QImage::Format_RGBX8888);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    uchar* bytes = image.bits();
    for (qsizetype i = 3; i < image.sizeInBytes(); i += 4)
        bytes[i] = 0xFF; // the format requires its unused byte set
    // glReadPixels fills the bottom row first, so the flip turns OpenGL row 0 into image row H-1.
    return image.mirrored();
}
