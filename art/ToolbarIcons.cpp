// The 22 toolbar images, in toolbar image-list order.
#include "art/IconPainting.h"
#include "art/Icons.h"

#include <QPainterPath>

#include <cmath>

using namespace IconPainting;
namespace P = IconPainting::Palette;

namespace {

// Same box as the scene-tree cube, so the cube-based toolbar images match it.
const QRectF CubeBox(1.5, 1.5, 12, 13);

// The top-right corner is cut off by fold. With fold 0 the page is a plain rectangle: the cut
// collapses to a repeated point and no shaded dog-ear is drawn.
void DrawPage(QPainter& p, const QRectF& r, qreal fold) {
    QPolygonF page({r.topLeft(), QPointF(r.right() - fold, r.top()),
                    QPointF(r.right(), r.top() + fold), r.bottomRight(), r.bottomLeft()});
    p.setPen(Stroke(P::Ink));
    p.setBrush(P::Paper);
    p.drawPolygon(page);
    if (fold > 0) {
        p.setBrush(P::PaperShade);
        p.drawPolygon(QPolygonF({QPointF(r.right() - fold, r.top()),
                                 QPointF(r.right() - fold, r.top() + fold),
                                 QPointF(r.right(), r.top() + fold)}));
    }
}

// Lines are 2 units apart, and every odd line is 1.5 shorter for a ragged edge. For example, top 7
// and count 3 put lines at y 7, 9 and 11.
void DrawTextLines(QPainter& p, qreal left, qreal right, qreal top, int count) {
    p.setPen(Stroke(P::Grey));
    for (int i = 0; i < count; ++i) {
        const qreal y = top + 2 * i;
        p.drawLine(QPointF(left, y), QPointF(right - (i % 2) * 1.5, y));
    }
}

void PaintNew(QPainter& p) {
    DrawPage(p, QRectF(3.5, 1.5, 10, 13), 3.5);
    // A sparkle at the corner: the page is fresh.
    QPainterPath star;
    // Each quad curve uses the centre as its control point, pulling the edges inward into a
    // four-point star whose tips are 3 from c.
    const QPointF c(3.5, 3.5);
    star.moveTo(c + QPointF(0, -3));
    star.quadTo(c, c + QPointF(3, 0));
    star.quadTo(c, c + QPointF(0, 3));
    star.quadTo(c, c + QPointF(-3, 0));
    star.quadTo(c, c + QPointF(0, -3));
    p.setPen(Stroke(P::YellowDark, 0.6));
    p.setBrush(P::Yellow);
    p.drawPath(star);
}

void PaintOpen(QPainter& p) {
    p.setPen(Stroke(P::Ink));
    p.setBrush(P::YellowDark);
    p.drawPolygon(
        QPolygonF({{1.5, 2.5}, {5.5, 2.5}, {7, 4}, {12.5, 4}, {12.5, 13.5}, {1.5, 13.5}}));
    DrawPage(p, QRectF(3.5, 5.5, 7, 5), 0);
    p.setBrush(P::Yellow);
    // The front flap is drawn last, covering the bottom of the page. It keeps the Ink pen that
    // DrawPage left set.
    p.drawPolygon(QPolygonF({{4, 7.5}, {15.5, 7.5}, {12.5, 13.5}, {1.5, 13.5}}));
}

void PaintSave(QPainter& p) {
    p.setPen(Stroke(P::Ink));
    p.setBrush(P::Blue);
    p.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    p.setBrush(P::LightGrey);
    p.drawRect(QRectF(4.5, 1.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(P::Ink);
    p.drawRect(QRectF(9, 2.5, 1.5, 2));
    p.setPen(Stroke(P::Ink));
    p.setBrush(P::Paper);
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
    p.setPen(Stroke(P::LightGrey));
    p.drawLine(QPointF(5.5, 10.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(5.5, 12.5), QPointF(10.5, 12.5));
}

void PaintCut(QPainter& p) {
    p.setPen(Stroke(P::Ink, 1.4));
    p.drawLine(QPointF(6.2, 9.6), QPointF(11, 1.5));
    p.drawLine(QPointF(9.8, 9.6), QPointF(5, 1.5));
    p.setPen(Stroke(P::Grey, 0.6));
    p.drawLine(QPointF(6.6, 9.2), QPointF(10.8, 2.2));
    p.setPen(Stroke(P::Red, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 12), 2.3, 2.3);
    p.drawEllipse(QPointF(11.5, 12), 2.3, 2.3);
    p.setPen(Qt::NoPen);
    p.setBrush(P::Ink);
    p.drawEllipse(QPointF(8, 6.6), 0.8, 0.8);
}

void PaintCopy(QPainter& p) {
    DrawPage(p, QRectF(1.5, 1.5, 8, 10), 0);
    DrawTextLines(p, 3.5, 7.5, 3.5, 2);
    // The second page is drawn after the first, so it overlaps it.
    DrawPage(p, QRectF(6.5, 4.5, 8, 10), 0);
    DrawTextLines(p, 8.5, 12.5, 7, 3);
}

void PaintPaste(QPainter& p) {
    p.setPen(Stroke(P::Ink));
    p.setBrush(QColor(0xc9, 0x8b, 0x4a));
    p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
    p.setBrush(P::LightGrey);
    p.drawRoundedRect(QRectF(4, 1, 5, 3), 0.8, 0.8);
    DrawPage(p, QRectF(6.5, 6.5, 8, 8.5), 0);
    DrawTextLines(p, 8.5, 12.5, 9, 3);
}

void DrawWireCube(QPainter& p, const QPen& hidden, const QPen& top, const QPen& sides) {
    const auto c = CubeCorners(CubeBox);
    // The hidden edges are drawn first so the visible edges drawn after them cover their ends.
    const QPointF backBottom = c[0] + (c[4] - c[0]);
    p.setBrush(Qt::NoBrush);
    p.setPen(hidden);
    p.drawLine(c[4], c[5]);
    p.drawLine(c[4], c[7]);
    p.drawLine(c[0], backBottom);
    p.setPen(sides);
    p.drawPolyline(QPolygonF({c[3], c[7], c[6], c[5], c[1]}));
    p.drawLine(c[2], c[6]);
    p.setPen(top);
    p.drawPolygon(CubeTopFace(c));
}

void PaintWireframe(QPainter& p) {
    QPen hidden = Stroke(P::Grey);
    hidden.setDashPattern({1.5, 1.5});
    DrawWireCube(p, hidden, Stroke(P::Ink), Stroke(P::Ink));
}

void PaintLitWireframe(QPainter& p) {
    QPen hidden = Stroke(P::BlueLight);
    hidden.setDashPattern({1.5, 1.5});
    DrawWireCube(p, hidden, Stroke(P::Blue, 1.2), Stroke(P::BlueDark, 1.2));
    p.setPen(Stroke(P::YellowDark, 0.8));
    p.setBrush(P::Yellow);
    // The light is a small yellow ball in the top-right corner.
    p.drawEllipse(QPointF(13.3, 1.9), 1.6, 1.6);
}

void PaintFlatShaded(QPainter& p) {
    DrawShadedCube(p, CubeBox, P::BlueLight, P::Blue, P::BlueDark, P::BlueEdge);
}

// A 3 x 3 checker on a cube face, darkened by shade for the face's light.
void DrawCheckerFace(QPainter& p, const QPolygonF& face, int shade) {
    p.save();
    // The true argument combines FaceTransform with the current transform instead of replacing it.
    // Drawing then takes place in a unit square.
    p.setTransform(FaceTransform(face), true);
    p.setPen(Qt::NoPen);
    // darker(100) returns the colour unchanged; higher factors darken it more.
    p.setBrush(QColor(0xf8, 0xe6, 0xbc).darker(shade));
    p.drawRect(QRectF(0, 0, 1, 1));
    p.setBrush(QColor(0xd4, 0x62, 0x30).darker(shade));
    // Cells 1, 3, 5 and 7 of the 3 x 3 grid get the dark colour. The column is cell % 3 and the
    // row cell / 3, so cell 5 lands at (2/3, 1/3). The corners and the centre stay light.
    for (int cell = 1; cell < 9; cell += 2)
        p.drawRect(QRectF((cell % 3) / 3.0, (cell / 3) / 3.0, 1 / 3.0, 1 / 3.0));
    p.restore();
}

void PaintTextured(QPainter& p) {
    const auto c = CubeCorners(CubeBox);
    DrawCheckerFace(p, CubeTopFace(c), 100);
    DrawCheckerFace(p, CubeLeftFace(c), 115);
    DrawCheckerFace(p, CubeRightFace(c), 140);
    p.setPen(Stroke(P::Ink));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({c[0], c[1], c[5], c[6], c[7], c[3]}));
    p.drawPolyline(QPolygonF({c[3], c[2], c[1]}));
    p.drawLine(c[2], c[6]);
}

void PaintRefresh(QPainter& p) {
    const QRectF circle(2.5, 2.5, 11, 11);
    p.setPen(Stroke(P::Green, 2));
    p.setBrush(Qt::NoBrush);
    // Two 150-degree arcs, from 100 to 250 and from 280 to 430 (which is 70), leave 30-degree
    // gaps.
    p.drawArc(circle, 100 * 16, 150 * 16);
    p.drawArc(circle, 280 * 16, 150 * 16);
    // Arrowheads at the ends of both arcs, turning anticlockwise.
    auto at = [&](qreal deg) {
        const qreal a = qDegreesToRadians(deg);
        return QPointF(8 + 5.5 * std::cos(a), 8 - 5.5 * std::sin(a));
    };
    auto tangent = [](qreal deg) {
        const qreal a = qDegreesToRadians(deg);
        return QPointF(-std::sin(a), -std::cos(a));
    };
    // Each head starts 12 degrees into a gap and is moved 1.2 further along the tangent, so it
    // fills the gap after the end of an arc.
    DrawArrowHead(p, at(262) + tangent(262) * 1.2, tangent(262), 4, 3, P::Green);
    DrawArrowHead(p, at(82) + tangent(82) * 1.2, tangent(82), 4, 3, P::Green);
}

void DrawGridLines(QPainter& p, const QPen& pen, qreal left, qreal top, qreal step, int lines,
                   int rows) {
    p.setPen(pen);
    // lines is the number of vertical lines and rows the number of horizontal ones. For GridSize,
    // step 4 with four lines and three rows puts verticals at x 1.5 to 13.5 and horizontals at y
    // 1.5, 5.5 and 9.5, matching its 12 x 8 glass rectangle.
    const qreal right = left + step * (lines - 1);
    const qreal bottom = top + step * (rows - 1);
    for (int i = 0; i < lines; ++i)
        p.drawLine(QPointF(left + i * step, top), QPointF(left + i * step, bottom));
    for (int i = 0; i < rows; ++i)
        p.drawLine(QPointF(left, top + i * step), QPointF(right, top + i * step));
}

void PaintSnapToGrid(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(P::Grey);
    // Lattice dots 4 apart. The caught point at (10.5, 10.5) is drawn larger, in the accent
    // colour.
    const QPointF dots[] = {{2.5, 6.5},  {6.5, 6.5},  {2.5, 10.5},  {6.5, 10.5}, {14.5, 10.5},
                            {2.5, 14.5}, {6.5, 14.5}, {10.5, 14.5}, {14.5, 14.5}};
    for (const QPointF& dot : dots)
        p.drawEllipse(dot, 0.9, 0.9);
    p.setBrush(P::Accent);
    p.drawEllipse(QPointF(10.5, 10.5), 1.7, 1.7);
    // A horseshoe magnet right above the point it caught.
    const QRectF bend(7.7, 0.8, 5.6, 5.6);
    p.setPen(Stroke(P::Red, 2.2));
    p.setBrush(Qt::NoBrush);
    // The arc is the upper half of bend. Its ends are at y 3.6, the height of bend's centre, which
    // is where the legs start.
    p.drawArc(bend, 0, 180 * 16);
    QPen leg = Stroke(P::Red, 2.2);
    // Flat caps end the red and grey leg parts exactly at y 5.2, so they meet without overlapping.
    leg.setCapStyle(Qt::FlatCap);
    p.setPen(leg);
    p.drawLine(QPointF(bend.left(), 3.6), QPointF(bend.left(), 5.2));
    p.drawLine(QPointF(bend.right(), 3.6), QPointF(bend.right(), 5.2));
    leg.setColor(P::Grey);
    p.setPen(leg);
    p.drawLine(QPointF(bend.left(), 5.2), QPointF(bend.left(), 7));
    p.drawLine(QPointF(bend.right(), 5.2), QPointF(bend.right(), 7));
}

void PaintShowGrid(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(P::Glass);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    // Step 13/3 with four lines spans exactly the 13-unit square.
    DrawGridLines(p, Stroke(P::BlueDark), 1.5, 1.5, 13 / 3.0, 4, 4);
}

void PaintGridSize(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(P::Glass);
    p.drawRect(QRectF(1.5, 1.5, 12, 8));
    DrawGridLines(p, Stroke(P::BlueDark), 1.5, 1.5, 4, 4, 3);
    p.setPen(Stroke(P::Accent));
    // A dimension line under the grid, with end ticks at the grid's outer x positions.
    p.drawLine(QPointF(3, 13.5), QPointF(12, 13.5));
    p.drawLine(QPointF(1.5, 11.5), QPointF(1.5, 15.5));
    p.drawLine(QPointF(13.5, 11.5), QPointF(13.5, 15.5));
    DrawArrowHead(p, QPointF(2.2, 13.5), QPointF(-1, 0), 2.5, 1.8, P::Accent);
    DrawArrowHead(p, QPointF(12.8, 13.5), QPointF(1, 0), 2.5, 1.8, P::Accent);
}

void PaintShowAxes(QPainter& p) {
    const QRectF box(4.5, 4.5, 7, 7.5);
    DrawShadedCube(p, box, P::BlueLight, P::Blue, P::BlueDark, P::BlueEdge);
    // Stippled lines through the object's centre along its three axes.
    const QPointF centre(8, 8.8);
    QPen stipple = Stroke(P::Ink);
    stipple.setCapStyle(Qt::FlatCap);
    stipple.setDashPattern({1.5, 1.5});
    p.setPen(stipple);
    // Two lines at half slope (3.75 over 7.5) and one vertical line, all through the cube's
    // centre.
    p.drawLine(centre + QPointF(-7.5, -3.75), centre + QPointF(7.5, 3.75));
    p.drawLine(centre + QPointF(7.5, -3.75), centre + QPointF(-7.5, 3.75));
    p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
}

void PaintWorldAxes(QPainter& p) {
    const QPointF origin(5.5, 10.5);
    struct TAxis {
        QPointF Tip;
        QColor Colour;
    };
    const TAxis axes[] = {{{15, 14}, P::Red}, {{15, 6.5}, P::Green}, {{5.5, 0.5}, P::AxisBlue}};
    for (const TAxis& axis : axes) {
        const QPointF d = axis.Tip - origin;
        const QPointF unit = d / std::hypot(d.x(), d.y());
        p.setPen(Stroke(axis.Colour, 1.5));
        // The line stops 2.5 short of the tip, which is where the arrowhead is drawn.
        p.drawLine(origin, axis.Tip - unit * 2.5);
        DrawArrowHead(p, axis.Tip, d, 3.5, 2, axis.Colour);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(P::Ink);
    p.drawEllipse(origin, 1.3, 1.3);
}

void DrawMagnifier(QPainter& p) {
    QPen handle = Stroke(P::Ink, 2.6);
    p.setPen(handle);
    // The handle is drawn first, so the lens covers its inner end.
    p.drawLine(QPointF(10.5, 10.5), QPointF(14, 14));
    p.setPen(Stroke(P::Ink, 1.2));
    p.setBrush(P::Glass);
    p.drawEllipse(QPointF(6.5, 6.5), 5, 5);
    p.setPen(Stroke(Qt::white, 0.8));
    // A white highlight arc on the upper left of the lens, from 100 to 160 degrees.
    p.drawArc(QRectF(3, 3, 7, 7), 100 * 16, 60 * 16);
}

void PaintZoomIn(QPainter& p) {
    DrawMagnifier(p);
    p.setPen(Stroke(P::BlueDark, 1.5));
    // The sign is centred on the lens at (6.5, 6.5).
    p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
    p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
}

void PaintZoomOut(QPainter& p) {
    DrawMagnifier(p);
    p.setPen(Stroke(P::BlueDark, 1.5));
    p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
}

void PaintDefaultZoom(QPainter& p) {
    DrawMagnifier(p);
    // A "1" for the scale of one.
    p.setPen(Stroke(P::BlueDark, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{5.3, 4.9}, {6.8, 3.8}, {6.8, 9.2}}));
    p.drawLine(QPointF(5.2, 9.2), QPointF(8.4, 9.2));
}

// A small cube on a turntable with an arrow round its front; mirror for the other way.
void PaintRotateScene(QPainter& p, bool toLeft) {
    if (!toLeft) {
        // Translating by 16 and then scaling x by -1 maps x to 16 - x, mirroring the 16-unit
        // canvas. The transform is not restored afterwards.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    DrawShadedCube(p, QRectF(4.5, 2.5, 7, 7.5), P::BlueLight, P::Blue, P::BlueDark, P::BlueEdge);
    const QRectF orbit(1.5, 6, 13, 7);
    p.setPen(Stroke(P::Accent, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(orbit, 10 * 16, -170 * 16);
    // Head at the far-left end of the arc, heading up and back.
    DrawArrowHead(p, QPointF(1.8, 6.6), QPointF(-0.6, -1.4), 3.6, 2.3, P::Accent);
}

void PaintRotateLeft(QPainter& p) {
    PaintRotateScene(p, true);
}
void PaintRotateRight(QPainter& p) {
    PaintRotateScene(p, false);
}

void PaintCenterObjects(QPainter& p) {
    DrawShadedCube(p, QRectF(5, 4.8, 6, 6.6), P::BlueLight, P::Blue, P::BlueDark, P::BlueEdge);
    const QPointF centre(8, 8);
    const QPointF directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // One line and one arrowhead for each of the four directions, with the head's point 4.2 from
    // the centre.
    for (const QPointF& d : directions) {
        const QPointF tip = centre - d * 4.2;
        p.setPen(Stroke(P::Accent, 1.4));
        p.drawLine(centre - d * 7.5, tip - d * 1.5);
        DrawArrowHead(p, tip, -d, 2.8, 2.1, P::Accent);
    }
}

// The position in this array is the toolbar image index.
constexpr PaintFunction ToolbarPainters[] = {
    PaintNew,         PaintOpen,          PaintSave,         PaintCut,         PaintCopy,
    PaintPaste,       PaintWireframe,     PaintLitWireframe, PaintFlatShaded,  PaintTextured,
    PaintRefresh,     PaintSnapToGrid,    PaintShowGrid,     PaintGridSize,    PaintShowAxes,
    PaintWorldAxes,   PaintZoomIn,        PaintZoomOut,      PaintDefaultZoom, PaintRotateLeft,
    PaintRotateRight, PaintCenterObjects,
};
constexpr int ToolbarImageCount = int(std::size(ToolbarPainters));
// Fails the build if the painter count and the 22 image indices no longer agree.
static_assert(ToolbarImageCount == 22);

const std::array<TIconImages, ToolbarImageCount>& ToolbarImages() {
    // Painted once, on the first call, and shared by every later call.
    static const auto images = [] {
        std::array<TIconImages, ToolbarImageCount> all;
        for (int i = 0; i < ToolbarImageCount; ++i)
            all[i] = PaintIconImages(ToolbarPainters[i]);
        return all;
    }();
    return images;
}

} // namespace

QIcon ToolbarIcon(int imageIndex) {
    // Unlike ObjectIcon, an out-of-range index gives a null icon rather than a fallback.
    if (imageIndex < 0 || imageIndex >= ToolbarImageCount)
        return {};
    return MakeIcon(ToolbarImages()[imageIndex]);
}
