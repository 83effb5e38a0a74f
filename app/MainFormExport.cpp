// TMainForm's bitmap export: the scene saved, four frames turned about Z drawn off screen
// in the viewport's context, and the 512 x 128 strip written beside the scene file.
#include "app/MainForm.h"

#include "app/Progress.h"
#include "app/Prompter.h"
#include "editing/ExportRules.h"
#include "render/ExportFrame.h"

#include <QApplication>
#include <QOpenGLFramebufferObject>

namespace {
const QString ViewTooSmallMessage = "The view is too small to export a picture of the scene.";
} // namespace

void TMainForm::Bitmap1Click() {
    const int rotation = EditorState.SceneRotation;
    EditorState.SceneRotation = 0;
    // Exported only once the scene is saved: the strip's name comes from the scene's.
    const std::optional<std::string> stripName =
        SaveScene() ? ExportFileName(EditorState.SceneFileName) : std::nullopt;
    const auto finish = [this, rotation] {
        EditorState.SceneRotation = rotation;
        FormResize();
    };
    if (!stripName || !Surface() || !Surface()->context()) {
        finish();
        return;
    }
    // One size for drawing and reading back: the viewport's framebuffer in device pixels.
    const qreal dpr = Surface()->devicePixelRatioF();
    const int width = qRound(Surface()->width() * dpr), height = qRound(Surface()->height() * dpr);
    if (width < 1 || height < 1) {
        finish();
        ShowError(ViewTooSmallMessage);
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressForm->Start();
    Surface()->makeCurrent();
    QImage strip;
    {
        // Drawn into a framebuffer of its own, so no frame ever shows on screen.
        QOpenGLFramebufferObject frame(width, height,
                                       QOpenGLFramebufferObject::CombinedDepthStencil);
        frame.bind();
        strip = RenderExportStrip(EditorState, width, height, [this] { ProgressForm->StepIt(); });
        frame.release();
    }
    Surface()->doneCurrent();
    const std::optional<std::string> failure = SaveStrip(strip, *stripName);
    QApplication::restoreOverrideCursor();
    ProgressForm->hide();
    finish();
    if (failure)
        ShowError(*failure);
}
