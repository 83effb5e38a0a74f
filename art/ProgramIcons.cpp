// The two programs' own icons, drawn on the icon family's 16-unit canvas.
#include "art/ProgramIcons.h"

#include <QPixmap>
#include <QRadialGradient>

using namespace IconPainting;
namespace P = IconPainting::Palette;

namespace {
// A 4 x 4 checker of two colours filling square.
void DrawChecker(QPainter& p, const QRectF& square, const QColor& light, const QColor& dark) {
    // Only the width is used, so square should really be square. The light colour fills it all
    // first; then a dark cell goes wherever the column has the same parity as the row, so the
    // top-left cell is dark. For Pixmill's 7.2 square each cell is 1.8.
    const qreal cell = square.width() / 4;
    // save and restore keep the pen-less state inside the fill. After them the outline is stroked
    // over the cells.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawRect(square);
    p.setBrush(dark);
    for (int row = 0; row < 4; ++row)
        for (int column = row % 2; column < 4; column += 2)
            p.drawRect(
                QRectF(square.left() + column * cell, square.top() + row * cell, cell, cell));
    p.restore();
    p.setPen(Stroke(P::Ink, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(square);
}
} // namespace

void PaintTessarineIcon(QPainter& p) {
    // The ball is painted after the cube, so it overlaps the cube's lower right.
    DrawShadedCube(p, QRectF(0.8, 1.5, 10, 11), P::BlueLight, P::Blue, P::BlueDark, P::BlueEdge);
    const QPointF centre(11.3, 11);
    const qreal radius = 3.9;
    // The gradient centre is moved 1.4 up and left, and its radius is 1.3 times the ball's. The
    // lower-right rim, about 5.9 from that centre, lies past the 5.07 radius and gets solid
    // YellowDark. The upper-left rim stays bright.
    QRadialGradient shine(centre + QPointF(-1.4, -1.4), radius * 1.3);
    shine.setColorAt(0, P::Paper);
    shine.setColorAt(0.35, P::Yellow);
    shine.setColorAt(1, P::YellowDark);
    p.setPen(Stroke(P::Ink, 0.8));
    p.setBrush(shine);
    p.drawEllipse(centre, radius, radius);
}

void PaintPixmillIcon(QPainter& p) {
    // The picture: sky, a sun and a hill in a frame.
    const QRectF picture(0.8, 0.8, 9.5, 7.5);
    p.setPen(Qt::NoPen);
    p.setBrush(P::BlueLight);
    p.drawRect(picture);
    p.setBrush(P::Yellow);
    p.drawEllipse(QPointF(7.8, 3), 1.3, 1.3);
    p.setBrush(P::Green);
    // The hill runs from the frame's bottom-left corner through two ridge points to its
    // bottom-right corner.
    p.drawPolygon(QPolygonF(
        {picture.bottomLeft(), QPointF(4, 4.3), QPointF(7.5, 6.8), picture.bottomRight()}));
    // The frame is stroked after the fills so none of them covers it.
    p.setPen(Stroke(P::Ink, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(picture);
    // The arrow down to the texture tile.
    p.setPen(Stroke(P::Accent, 1.2));
    p.drawLine(QPointF(3.5, 9.5), QPointF(3.5, 12.5));
    p.drawLine(QPointF(3.5, 12.5), QPointF(5.2, 12.5));
    // The arrowhead's point is at x 7.2, 0.8 short of the tile's left edge at x 8.
    DrawArrowHead(p, QPointF(7.2, 12.5), QPointF(1, 0), 2.4, 1.6, P::Accent);
    DrawChecker(p, QRectF(8, 8, 7.2, 7.2), QColor(0xf8, 0xe6, 0xbc), QColor(0xd4, 0x62, 0x30));
}

// Adds one pixmap for each of the five WindowIconSizes, each painted anew on every call; nothing
// is cached.
QIcon ProgramIcon(PaintFunction paint) {
    QIcon icon;
    for (int size : WindowIconSizes)
        icon.addPixmap(QPixmap::fromImage(PaintImage(paint, size)));
    return icon;
}
