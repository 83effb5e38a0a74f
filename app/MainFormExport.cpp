// TMainForm's bitmap export: the scene saved, four frames turned about Z drawn off screen
// in the viewport's context, and the 512 x 128 strip written beside the scene file.
#include "app/MainForm.h"

#include "app/Progress.h"
#include "app/Prompter.h"
#include "cg/SafeFile.h"
#include "editing/ExportRules.h"
#include "render/ExportFrame.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QOpenGLFramebufferObject>

namespace {
const QString ViewTooSmallMessage = "The view is too small to export a picture of the scene.";

// The strip as a bitmap file, written as every file the user already has: a read-only
// strip is refused, an existing one keeps its mode, owner and links. The message when it
// cannot be written, or empty.
QString WriteStrip(const QImage& strip, const std::string& path) {
    const QString failed = "Can't save to file " + QFile::decodeName(path.c_str());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !strip.save(&buffer, "BMP"))
        return failed;
    int error = 0;
    if (ReplaceFile(path, std::string_view(bytes.constData(), size_t(bytes.size())), TFlush::ToDisk,
                    &error) != TReplaceResult::Replaced)
        return failed + QString::fromLocal8Bit(ReasonLine(error));
    return {};
}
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
    const QString failure = WriteStrip(strip, *stripName);
    QApplication::restoreOverrideCursor();
    ProgressForm->hide();
    finish();
    if (!failure.isEmpty())
        ShowError(failure);
}
