// The bitmap export's drawing: export frames, reading them back, the strip of four.
#include "render/ExportFrame.h"

#include "cg/CgTexture.h"
#include "cg/SafeFile.h"
#include "editing/ExportRules.h"
#include "render/ApplyView.h"
#include "render/RenderScene.h"

#include <QBuffer>
#include <QPainter>

namespace {
const TCGRGBA Magenta{1, 0, 1, 1};
}

void RenderExportFrame(TEditorState& state, int width, int height, float degrees) {
    const int renderMode = state.RenderMode;
    state.RenderMode = RenderTextured;
    LoadView(state, width, height);
    // LoadView has just left an identity modelview, and DrawObjects loads none. So this turn about
    // Z is what every object is drawn under, and the state's own scene rotation is not applied.
    glRotatef(degrees, 0, 0, 1);

    glClearColor(Magenta.R, Magenta.G, Magenta.B, Magenta.A);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // This is called directly rather than through RenderScene, so no grid or world axes are drawn.
    // Passing false keeps the selection's axis lines and handles off.
    DrawObjects(state, GL_RENDER, false);
    state.RenderMode = renderMode;
}

QImage CaptureFrame(int width, int height) {
    TCGImage capture;
    capture.SetWidth(width);
    capture.SetHeight(height);
    // RGBA bytes make every row a multiple of 4 bytes, so an alignment of 4 puts no padding
    // between rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, capture.PixelPtr(0, 0));
    return capture.ToBitmap();
}

QImage NewExportStrip() {
    QImage strip(ExportCellSize * ExportFrameCount, ExportCellSize, QImage::Format_RGB32);
    strip.fill(Qt::magenta);
    // 96 dpi whatever the screen, or none: the same scene gives the same file everywhere.
    strip.setDotsPerMeterX(3780);
    strip.setDotsPerMeterY(3780);
    return strip;
}

void DrawIntoStrip(QImage& strip, const QImage& frame, int cell) {
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Cell k is the square starting at x = k * ExportCellSize. With 128-pixel cells, cell 2 spans
    // x 256 to 383, and the frame is scaled to fit it.
    painter.drawImage(QRect(cell * ExportCellSize, 0, ExportCellSize, ExportCellSize), frame);
}

QImage RenderExportStrip(TEditorState& state, int width, int height,
                         const std::function<void()>& step) {
    QImage strip = NewExportStrip();
    for (int k = 0; k < ExportFrameCount; ++k) {
        step();
        // Frames k = 0..3 turn the scene by 0, 90, 180 and 270 degrees.
        RenderExportFrame(state, width, height, 90.0f * float(k));
        step();
        const QImage picture = CaptureFrame(width, height);
        step();
        DrawIntoStrip(strip, picture, k);
    }
    return strip;
}

std::optional<std::string> SaveImage(const QImage& image, const std::string& path,
                                     const char* format, TFlush flush, int quality) {
    const std::string failed = "Can't save to file " + path;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image is encoded into memory first, so a format or encoding failure returns before the
    // file at path is touched.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, quality))
        return failed;
    int error = 0;
    if (ReplaceFile(path, std::string_view(bytes.constData(), size_t(bytes.size())), flush,
                    &error) != TReplaceResult::Replaced)
        return failed + ReasonLine(error);
    return std::nullopt;
}

std::optional<std::string> SaveStrip(const QImage& strip, const std::string& path) {
    return SaveImage(strip, path, "BMP", TFlush::ToDisk);
}
