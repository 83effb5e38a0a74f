// The shared palette, pens and shapes of the program's icon family, and the icon builder.
#include "art/IconPainting.h"

#include <QPixmap>
#include <QTransform>

#include <cmath>

namespace IconPainting {

// Paint functions always work in 16 units, and the scale maps them onto size pixels, e.g. 32 / 16
// = 2 for the large image. The fill comes first because a new QImage's pixels are not set.
QImage PaintImage(PaintFunction paint, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(qreal(size) / SmallSize, qreal(size) / SmallSize);
    paint(p);
    return image;
}

// Both images come from the same function, so they differ only in scale.
TIconImages PaintIconImages(PaintFunction paint) {
    return {PaintImage(paint, SmallSize), PaintImage(paint, LargeSize)};
}

// QIcon picks between the two pixmaps by the size asked for.
QIcon MakeIcon(const TIconImages& images) {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(images.Small));
    icon.addPixmap(QPixmap::fromImage(images.Large));
    return icon;
}

QPen Stroke(const QColor& colour, qreal width) {
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

std::array<QPointF, 8> CubeCorners(const QRectF& box) {
    const qreal cx = box.center().x();
    // Example: a box 16 wide and 14 high gives q = 4, so the top face spans 8 units down, and drop
    // = 14 - 8 = 6 is the height of the side faces.
    const qreal q = box.width() / 4; // the top face's half height in a 2:1 view
    const qreal drop = box.height() - 2 * q;
    const QPointF top[4] = {{cx, box.top()},
                            {box.right(), box.top() + q},
                            {cx, box.top() + 2 * q},
                            {box.left(), box.top() + q}};
    std::array<QPointF, 8> c;
    for (int i = 0; i < 4; ++i) {
        c[i] = top[i];
        // The bottom corners are the top ones moved straight down by drop, in the same order.
        c[i + 4] = top[i] + QPointF(0, drop);
    }
    return c;
}

QPolygonF CubeTopFace(const std::array<QPointF, 8>& c) {
    return QPolygonF({c[0], c[1], c[2], c[3]});
}

QPolygonF CubeLeftFace(const std::array<QPointF, 8>& c) {
    return QPolygonF({c[3], c[2], c[6], c[7]});
}

QPolygonF CubeRightFace(const std::array<QPointF, 8>& c) {
    return QPolygonF({c[2], c[1], c[5], c[6]});
}

void DrawShadedCube(QPainter& p, const QRectF& box, const QColor& light, const QColor& mid,
                    const QColor& dark, const QColor& edge) {
    const auto c = CubeCorners(box);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPolygon(CubeTopFace(c));
    p.setBrush(mid);
    p.drawPolygon(CubeLeftFace(c));
    p.setBrush(dark);
    p.drawPolygon(CubeRightFace(c));
    p.setPen(Stroke(edge));
    p.setBrush(Qt::NoBrush);
    // The outline is drawn as one closed hexagon, and the inner edges (the top face's front edges
    // and the front vertical edge) are drawn apart, so each line is stroked once.
    p.drawPolygon(QPolygonF({c[0], c[1], c[5], c[6], c[7], c[3]}));
    p.drawPolyline(QPolygonF({c[3], c[2], c[1]}));
    p.drawLine(c[2], c[6]);
    p.restore();
}

// The columns are the edges from corner 0 to 1 and 0 to 3, and corner 0 is the offset: (0,0) goes
// to face[0], (1,0) to face[1], (0,1) to face[3].
QTransform FaceTransform(const QPolygonF& face) {
    const QPointF u = face[1] - face[0];
    const QPointF v = face[3] - face[0];
    return QTransform(u.x(), u.y(), v.x(), v.y(), face[0].x(), face[0].y());
}

void DrawArrowHead(QPainter& p, QPointF tip, QPointF direction, qreal length, qreal halfWidth,
                   const QColor& colour) {
    const qreal norm = std::hypot(direction.x(), direction.y());
    // The direction is scaled to unit length, so only its angle counts; n is that direction turned
    // a quarter turn.
    const QPointF d = direction / norm;
    const QPointF n(-d.y(), d.x());
    // The base lies length back from the tip, and the other two corners sit halfWidth to either
    // side of it.
    const QPointF base = tip - d * length;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip, base + n * halfWidth, base - n * halfWidth}));
    p.restore();
}

} // namespace IconPainting
