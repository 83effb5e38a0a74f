// The program picture of the splash window: name, tagline and a few shaded solids.
#include "art/IconPainting.h"
#include "art/Icons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

using namespace IconPainting;

namespace {

// The picture's fixed size. Horizon is the y where the sky ends and the floor begins.
constexpr int Width = 639;
constexpr int Height = 426;
constexpr qreal Horizon = 250;

void PaintBackdrop(QPainter& p) {
    // The sky lightens towards the horizon and the floor darkens away from it, so the brightest
    // band sits along the horizon.
    QLinearGradient sky(0, 0, 0, Horizon);
    sky.setColorAt(0, QColor(0x14, 0x20, 0x36));
    sky.setColorAt(1, QColor(0x2e, 0x4c, 0x73));
    p.fillRect(QRectF(0, 0, Width, Horizon), sky);
    QLinearGradient floor(0, Horizon, 0, Height);
    floor.setColorAt(0, QColor(0x3a, 0x5b, 0x86));
    floor.setColorAt(1, QColor(0x17, 0x26, 0x3d));
    p.fillRect(QRectF(0, Horizon, Width, Height - Horizon), floor);
    // A soft glow behind the solids.
    QRadialGradient glow(QPointF(420, 270), 260);
    glow.setColorAt(0, QColor(255, 255, 255, 46));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, Width, Height), glow);
}

// Ground grid lines running to a vanishing point on the horizon, fading into the distance.
void PaintGroundGrid(QPainter& p) {
    // The vanishing point is 120 above the horizon, but the clip keeps every line below the
    // horizon, so the lines only seem to meet past it.
    const QPointF vanish(400, Horizon - 120);
    p.save();
    p.setClipRect(QRectF(0, Horizon, Width, Height - Horizon));
    QLinearGradient fade(0, Horizon, 0, Height);
    fade.setColorAt(0, QColor(200, 220, 255, 0));
    fade.setColorAt(1, QColor(200, 220, 255, 70));
    // The pen's gradient brush runs from alpha 0 at the horizon to 70 at the bottom, so every line
    // fades into the distance.
    p.setPen(QPen(QBrush(fade), 1));
    // 31 lines, at x from -1400 to 2200 in steps of 120. The far ends reach outside the image so
    // the outer lines still cross it at a slant.
    for (int x = -1400; x <= 2200; x += 120)
        p.drawLine(vanish, QPointF(x, Height));
    // t grows by 1.45 each time: 0.04, 0.058 and so on up to 0.782, which gives nine lines. The
    // gaps widen towards the viewer. The last line lands at y = 250 + 176 * 0.782 * 1.2 ≈ 415,
    // inside the 426 height.
    for (qreal t = 0.04; t < 1.0; t *= 1.45) {
        const qreal y = Horizon + (Height - Horizon) * t * 1.2;
        p.drawLine(QPointF(0, y), QPointF(Width, y));
    }
    p.restore();
}

void PaintShadow(QPainter& p, QPointF centre, qreal rx, qreal ry) {
    // A unit-radius gradient is stretched into an rx by ry ellipse by the scale. save and restore
    // undo the transform afterwards.
    QRadialGradient g(0, 0, 1);
    g.setColorAt(0, QColor(0, 0, 0, 110));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.translate(centre);
    p.scale(rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), 1, 1);
    p.restore();
}

// Uses whatever pen is current; PaintCube sets no pen before calling it.
void FillFace(QPainter& p, const QPolygonF& face, const QColor& from, const QColor& to) {
    QLinearGradient g(face[0], face[2]);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.setBrush(g);
    p.drawPolygon(face);
}

void PaintCube(QPainter& p) {
    const auto c = CubeCorners(QRectF(330, 200, 150, 176));
    // Each solid paints its shadow first, so the shadow lies under that solid but over anything
    // painted earlier.
    PaintShadow(p, QPointF(450, 372), 110, 26);
    p.setPen(Qt::NoPen);
    FillFace(p, CubeTopFace(c), QColor(0xff, 0xd9, 0xa8), QColor(0xf4, 0xa7, 0x5a));
    FillFace(p, CubeLeftFace(c), QColor(0xef, 0x92, 0x3e), QColor(0xc4, 0x62, 0x18));
    FillFace(p, CubeRightFace(c), QColor(0xa8, 0x4d, 0x12), QColor(0x6e, 0x2e, 0x08));
    // Only the inner edges are stroked, with a translucent light pen; the faces themselves have no
    // outline.
    p.setPen(QPen(QColor(255, 240, 220, 150), 1.2));
    p.drawPolyline(QPolygonF({c[3], c[2], c[1]}));
    p.drawLine(c[2], c[6]);
}

void PaintSphere(QPainter& p) {
    const QPointF centre(548, 322);
    const qreal r = 56;
    PaintShadow(p, centre + QPointF(34, 48), 78, 18);
    // The gradient's focal point is 22 left of and 24 above the centre, which sets where the
    // highlight falls.
    QRadialGradient g(centre, r, centre + QPointF(-22, -24));
    g.setColorAt(0, QColor(0xf2, 0xf7, 0xff));
    g.setColorAt(0.35, QColor(0x6f, 0xa6, 0xe6));
    g.setColorAt(0.85, QColor(0x2b, 0x5c, 0x9a));
    g.setColorAt(1, QColor(0x1a, 0x38, 0x60));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
}

void PaintCone(QPainter& p) {
    const QPointF apex(238, 214);
    const QRectF base(168, 352, 140, 40);
    PaintShadow(p, QPointF(290, 378), 100, 22);
    QPainterPath body;
    body.moveTo(apex);
    body.lineTo(base.left(), base.center().y());
    body.arcTo(base, 180, 180);
    body.closeSubpath();
    QLinearGradient g(base.left(), 0, base.right(), 0);
    g.setColorAt(0, QColor(0x4c, 0xae, 0x5a));
    g.setColorAt(0.3, QColor(0xb4, 0xea, 0xb8));
    g.setColorAt(0.65, QColor(0x34, 0x9a, 0x40));
    g.setColorAt(1, QColor(0x16, 0x4d, 0x1e));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(body);
}

QFont SansFont(int pixelSize, int weight) {
    QFont font;
    // The families are tried in order; the style hint covers the case where none of them is
    // installed.
    font.setFamilies({"DejaVu Sans", "Liberation Sans", "Arial", "Helvetica"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    // The int is cast back to a QFont::Weight; callers pass QFont weight constants.
    font.setWeight(QFont::Weight(weight));
    return font;
}

void PaintTitle(QPainter& p) {
    QFont title = SansFont(66, QFont::Bold);
    title.setLetterSpacing(QFont::PercentageSpacing, 96);
    p.setFont(title);
    // A translucent black copy drawn 3 to the right of and 3 below the white text acts as its drop
    // shadow. The points give text baselines.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QPointF(43, 113), "Tessarine");
    p.setPen(Qt::white);
    p.drawText(QPointF(40, 110), "Tessarine");
    p.fillRect(QRectF(42, 128, 64, 4), QColor(0xe0, 0x76, 0x1f));
    p.setFont(SansFont(19, QFont::Normal));
    p.setPen(QColor(0xc3, 0xd5, 0xec));
    p.drawText(QPointF(42, 162), "Objects for the game, built from solids");
}

QImage PaintSplash() {
    // A QImage made this way starts with undefined pixels. PaintBackdrop has to run first because
    // it fills every pixel.
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintBackdrop(p);
    PaintGroundGrid(p);
    // Later calls paint over earlier ones, so the sphere lies on top and the title on top of all.
    PaintCone(p);
    PaintCube(p);
    PaintSphere(p);
    PaintTitle(p);
    return image;
}

} // namespace

QPixmap SplashPicture() {
    // Painted once on the first call; each call then makes a new pixmap from the cached image.
    static const QImage picture = PaintSplash();
    return QPixmap::fromImage(picture);
}
