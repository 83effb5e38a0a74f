// Writes the two programs' launcher icons into a hicolor icon theme folder:
// <size>x<size>/apps/NAME.png for each size, and scalable/apps/NAME.svg drawn by the same
// painting. Run by the build; usage: render-icons FOLDER
#include "art/ProgramIcons.h"

#include <QDir>
#include <QGuiApplication>
#include <QSvgGenerator>

#include <cstdio>

namespace {
// Writes a PNG at each of the seven ProgramIconSizes and creates each size folder on the way. The
// first failure returns false at once, leaving any files already written in place.
bool WriteIcon(const QDir& theme, const QString& name, IconPainting::PaintFunction paint) {
    for (int size : ProgramIconSizes) {
        const QString folder = QString("%1x%1/apps").arg(size);
        if (!theme.mkpath(folder) || !IconPainting::PaintImage(paint, size)
                                          .save(theme.filePath(folder + "/" + name + ".png")))
            return false;
    }
    if (!theme.mkpath("scalable/apps"))
        return false;
    QSvgGenerator svg;
    svg.setFileName(theme.filePath("scalable/apps/" + name + ".svg"));
    // The SVG is laid out on a 128 x 128 view box. The scale maps the painting's SmallSize canvas
    // onto it.
    svg.setSize(QSize(128, 128));
    svg.setViewBox(QRect(0, 0, 128, 128));
    svg.setTitle(name);
    QPainter p;
    if (!p.begin(&svg))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(128.0 / IconPainting::SmallSize, 128.0 / IconPainting::SmallSize);
    paint(p);
    // end() reports whether the SVG output succeeded, so that becomes the result.
    return p.end();
}
} // namespace

int main(int argc, char** argv) {
    // Exit code 2 for wrong usage, 1 when writing fails, 0 on success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-icons FOLDER\n");
        return 2;
    }
    // Must be set before QGuiApplication is constructed, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    // The short-circuiting || skips the second icon once the first fails.
    if (!WriteIcon(theme, "tessarine", PaintTessarineIcon) ||
        !WriteIcon(theme, "pixmill", PaintPixmillIcon)) {
        std::fprintf(stderr, "render-icons: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
