// The 13 scene-tree icons, one for each object type id.
#include "art/IconPainting.h"
#include "art/Icons.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace IconPainting;
namespace P = IconPainting::Palette;

namespace {

// Box handed to CubeCorners by both the plain-object and the cube icon, so the dashed outline and
// the solid cube have the same shape. It spans x 1.5 to 13.5 and y 1.5 to 14.5, with its centre at
// (7.5, 8).
const QRectF CubeBox(1.5, 1.5, 12, 13);

// The solids are lit from the upper left: a gradient runs from light there to dark.
QLinearGradient SideLight(qreal left, qreal right) {
    // Both end points share y = 0, so the colour changes only across x. The 0.3 stop puts the
    // brightest band a little in from the left edge: SideLight(2, 14) is lightest at x = 2 + 0.3 *
    // 12 = 5.6.
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, P::Blue);
    g.setColorAt(0.3, P::BlueLight);
    g.setColorAt(1, P::BlueDark);
    return g;
}

QRadialGradient BallLight(QPointF centre, qreal radius) {
    // The focal point sits 0.45 radius up and to the left of the centre, which moves the highlight
    // there. For radius 6.5 that is an offset of 2.925 on each axis.
    QRadialGradient g(centre, radius, centre - QPointF(radius, radius) * 0.45);
    g.setColorAt(0, QColor(0xe6, 0xf0, 0xfc));
    g.setColorAt(0.45, P::Blue);
    g.setColorAt(1, P::BlueDark);
    return g;
}

// Leaves the edge pen and the fill brush set on the painter, so any later drawing that sets
// neither inherits them.
void OutlinePath(QPainter& p, const QPainterPath& path, const QBrush& fill) {
    p.setPen(Stroke(P::BlueEdge));
    p.setBrush(fill);
    p.drawPath(path);
}

// Interpolates each channel linearly in floating point: t = 0 gives from and t = 1 gives to. Alpha
// is not carried over and comes out opaque. The only caller clamps t to 0..1 first.
QColor Mix(const QColor& from, const QColor& to, qreal t) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t);
}

// Facets shaded by where they face: towards the upper left is light.
void DrawFacets(QPainter& p, const std::vector<QPolygonF>& facets, QPointF centre, qreal radius) {
    // Unit vector (0.6² + 0.8² = 1) pointing up and left in screen coordinates, where y grows
    // downward.
    const QPointF toLight(-0.6, -0.8);
    for (const QPolygonF& facet : facets) {
        // The facet's centre is the plain mean of its vertices.
        QPointF mid;
        for (const QPointF& v : facet)
            mid += v;
        mid /= facet.size();
        // Dividing by radius puts facets near the rim at an offset length close to 1, so they get
        // the strongest light or shadow.
        const QPointF off = (mid - centre) / radius;
        // Light is 0.55 plus 1.1 times the dot product with toLight, clamped to 0..1. A facet at
        // the centre gets 0.55. A facet on the upper-left rim gives dot 1, which is 1.65 before
        // clamping, so it is pure BlueLight. The lower-right rim gives dot -1, clamped to 0, so it
        // is pure BlueDark.
        const qreal light =
            std::clamp(0.55 + 1.1 * (off.x() * toLight.x() + off.y() * toLight.y()), 0.0, 1.0);
        const QColor shade = Mix(P::BlueDark, P::BlueLight, light);
        // Thin 0.6 edges between facets. The heavier outline comes afterwards from DrawSilhouette.
        // Facets are drawn in vector order, so a later facet covers an earlier one where they
        // overlap.
        p.setPen(Stroke(P::BlueEdge, 0.6));
        p.setBrush(shade);
        p.drawPolygon(facet);
    }
}

// With no brush, only the outline goes over the already shaded facets.
void DrawSilhouette(QPainter& p, const QPolygonF& outline) {
    p.setPen(Stroke(P::BlueEdge));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outline);
}

// Angles run anticlockwise from +x, and the sine is negated because screen y points down. So 90
// degrees points up: Polar((8, 8), 7.2, 90) is (8, 0.8).
QPointF Polar(QPointF centre, qreal radius, qreal degrees) {
    const qreal a = qDegreesToRadians(degrees);
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

// Uses the same six-corner silhouette and three inner edges as PaintCube, but dashed in grey, with
// a dot at the box centre (7.5, 8).
void PaintPlainObject(QPainter& p) {
    const auto c = CubeCorners(CubeBox);
    QPen dashed = Stroke(P::Grey);
    // A flat cap keeps every dash and gap at exactly 1.5 units.
    dashed.setCapStyle(Qt::FlatCap);
    dashed.setDashPattern({1.5, 1.5});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({c[0], c[1], c[5], c[6], c[7], c[3]}));
    p.drawPolyline(QPolygonF({c[3], c[2], c[1]}));
    p.drawLine(c[2], c[6]);
    p.setPen(Qt::NoPen);
    p.setBrush(P::Ink);
    p.drawEllipse(QPointF(7.5, 8), 1.2, 1.2);
}

void PaintCube(QPainter& p) {
    const auto c = CubeCorners(CubeBox);
    // The gradient runs between the face's first and third vertices, corner to corner. No pen is
    // set, so the faces have no edges; those are stroked afterwards.
    auto faceFill = [&](const QPolygonF& face, const QColor& near, const QColor& far) {
        QLinearGradient g(face[0], face[2]);
        g.setColorAt(0, near);
        g.setColorAt(1, far);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(face);
    };
    // Top lightest, left middle, right darkest, which matches the upper-left light of the other
    // solids.
    faceFill(CubeTopFace(c), QColor(0xe6, 0xf0, 0xfc), P::BlueLight);
    faceFill(CubeLeftFace(c), P::BlueLight, P::Blue);
    faceFill(CubeRightFace(c), P::Blue, P::BlueDark);
    // The silhouette is stroked at full width; the inner edges below it use a thinner 0.6 pen.
    p.setPen(Stroke(P::BlueEdge));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({c[0], c[1], c[5], c[6], c[7], c[3]}));
    p.setPen(Stroke(P::BlueEdge, 0.6));
    p.drawPolyline(QPolygonF({c[3], c[2], c[1]}));
    p.drawLine(c[2], c[6]);
}

void PaintSphere(QPainter& p) {
    const QPointF centre(8, 8);
    QPainterPath ball;
    // Radius 6.5 about (8, 8) makes the ball span 1.5 to 14.5 on both axes.
    ball.addEllipse(centre, 6.5, 6.5);
    OutlinePath(p, ball, BallLight(centre, 6.5));
}

void PaintCone(QPainter& p) {
    const QRectF base(2, 10, 12, 5);
    QPainterPath body;
    body.moveTo(8, 1.2);
    // From the apex the path goes to the left end of the base ellipse's middle line, at y 12.5.
    // The arc then sweeps 180 degrees anticlockwise from 180, which passes through the bottom and
    // ends at the right end. Closing the subpath returns to the apex, so only the near half of the
    // base shows.
    body.lineTo(base.left(), base.center().y());
    body.arcTo(base, 180, 180);
    body.closeSubpath();
    OutlinePath(p, body, SideLight(2, 14));
}

void PaintCylinder(QPainter& p) {
    const QRectF top(2.5, 1.5, 11, 4);
    const QRectF bottom(2.5, 10.5, 11, 4);
    QPainterPath body;
    // Down the left side, along the lower half of the bottom ellipse, up the right side, then back
    // along the lower half of the top ellipse. The sweep of -180 from 0 runs clockwise through the
    // bottom and ends where the path began.
    body.moveTo(top.left(), top.center().y());
    body.lineTo(bottom.left(), bottom.center().y());
    body.arcTo(bottom, 180, 180);
    body.lineTo(top.right(), top.center().y());
    body.arcTo(top, 0, -180);
    OutlinePath(p, body, SideLight(2.5, 13.5));
    QPainterPath cap;
    // The full top ellipse is drawn last in a lighter colour, covering the body's top edge so the
    // cylinder reads as an open cap seen from above.
    cap.addEllipse(top);
    OutlinePath(p, cap, QColor(0xd2, 0xe4, 0xf8));
}

void PaintTorus(QPainter& p) {
    const QPointF centre(8, 8.5);
    QPainterPath ring;
    ring.addEllipse(centre, 7, 5);
    ring.addEllipse(centre - QPointF(0, 0.4), 2.8, 1.5);
    // Odd-even filling leaves the inner ellipse unpainted: points inside both ellipses are inside
    // an even number of them.
    ring.setFillRule(Qt::OddEvenFill);
    QRadialGradient g(centre, 7, centre - QPointF(2.5, 3.2));
    g.setColorAt(0, QColor(0xe6, 0xf0, 0xfc));
    g.setColorAt(0.5, P::Blue);
    g.setColorAt(1, P::BlueDark);
    OutlinePath(p, ring, g);
    // The inner wall of the hole, in shadow under the near rim.
    QPainterPath wall;
    wall.addEllipse(centre - QPointF(0, 0.4), 2.8, 1.5);
    // save and restore keep the clip to the hole, and the brush change, from outliving this icon's
    // painting. The dark ellipse sits 1.0 below the hole's centre, so a band along the top of the
    // hole stays unpainted.
    p.save();
    p.setClipPath(wall);
    p.setPen(Qt::NoPen);
    p.setBrush(P::BlueDark);
    p.drawEllipse(centre + QPointF(0, 0.6), 3.2, 1.6);
    p.restore();
}

void PaintDisc(QPainter& p) {
    const QPointF centre(8, 9);
    QPainterPath disc;
    disc.addEllipse(centre, 7, 4.5);
    QRadialGradient g(centre, 7, centre - QPointF(2.5, 2));
    g.setColorAt(0, QColor(0xe6, 0xf0, 0xfc));
    g.setColorAt(0.6, P::BlueLight);
    g.setColorAt(1, P::Blue);
    // The gradient ends at Blue rather than BlueDark, and the inner ellipse is stroked in Blue
    // without a fill.
    OutlinePath(p, disc, g);
    p.setPen(Stroke(P::Blue, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 3.5, 2.2);
}

void PaintIcosahedron(QPainter& p) {
    const QPointF c(8, 8);
    const qreal radius = 7.2;
    auto rim = [&](qreal degrees) { return Polar(c, radius, degrees); };
    // Rim vertices at 90, 150, 210, 270, 330 and 30 degrees give a hexagon with a point at the
    // top. The inner triangle's corners at 30, 150 and 270 degrees each lie on the same ray as a
    // rim vertex.
    QPolygonF hexagon;
    for (int k = 0; k < 6; ++k)
        hexagon << rim(90 + 60 * k);
    QPointF inner[3];
    for (int k = 0; k < 3; ++k)
        inner[k] = Polar(c, 3.4, 30 + 120 * k);
    // The near face, then round each of its corners the two faces meeting the rim at the
    // corner's own rim vertex and the face on its edge.
    std::vector<QPolygonF> facets{QPolygonF({inner[0], inner[1], inner[2]})};
    // Each pass adds three triangles, giving ten facets with the near face. Around every rim
    // vertex the triangles from neighbouring passes meet, so they tile the hexagon without gaps.
    // The angle a - 60 becomes -30 when k = 0, which cos and sin treat the same as 330.
    for (int k = 0; k < 3; ++k) {
        const qreal a = 30 + 120 * k;
        facets.push_back(QPolygonF({inner[k], rim(a - 60), rim(a)}));
        facets.push_back(QPolygonF({inner[k], rim(a), rim(a + 60)}));
        facets.push_back(QPolygonF({inner[k], rim(a + 60), inner[(k + 1) % 3]}));
    }
    DrawFacets(p, facets, c, radius);
    DrawSilhouette(p, hexagon);
}

void PaintOctahedron(QPainter& p) {
    // The front vertex sits left of and below the centre, so the four visible faces are uneven.
    // Traced through DrawFacets, the top-left face's centre (5.13, 6.13) gives light 1.055,
    // clamped to 1. The bottom-right face's centre (9.67, 10.93) gives about 0.02, almost pure
    // BlueDark.
    const QPointF top(8, 0.8), bottom(8, 15.2), left(1.2, 7.6), front(6.2, 10), right(14.8, 7.6);
    DrawFacets(p,
               {QPolygonF({top, left, front}), QPolygonF({top, front, right}),
                QPolygonF({bottom, front, left}), QPolygonF({bottom, right, front})},
               QPointF(8, 8), 7);
    DrawSilhouette(p, QPolygonF({top, right, bottom, left}));
}

void PaintPyramid(QPainter& p) {
    const QPointF apex(7.5, 1.2), left(1.2, 12), front(9.5, 14.8), right(14.8, 10.5);
    // The light centre (10, 8) and radius 6 give the left face light of about 0.79 and the right
    // face about 0.36.
    DrawFacets(p, {QPolygonF({apex, left, front}), QPolygonF({apex, front, right})}, QPointF(10, 8),
               6);
    DrawSilhouette(p, QPolygonF({apex, right, front, left}));
}

void PaintDodecahedron(QPainter& p) {
    const QPointF c(8, 8.2);
    QPolygonF decagon;
    // Ten rim points 36 degrees apart, starting at the top. Each inner pentagon corner, at 90 +
    // 72k degrees, shares its angle with the rim point at index 2k.
    for (int k = 0; k < 10; ++k)
        decagon << Polar(c, 7.3, 90 + 36 * k);
    QPolygonF inner;
    for (int k = 0; k < 5; ++k)
        inner << Polar(c, 3.4, 90 + 72 * k);
    std::vector<QPolygonF> facets{inner};
    // Each outer face joins two neighbouring inner corners through the three rim points between
    // them. With the inner pentagon that makes six facets covering the decagon. The modulo wraps
    // the last face back to index 0.
    for (int k = 0; k < 5; ++k)
        facets.push_back(QPolygonF({inner[k], decagon[2 * k], decagon[2 * k + 1],
                                    decagon[(2 * k + 2) % 10], inner[(k + 1) % 5]}));
    DrawFacets(p, facets, c, 7.3);
    DrawSilhouette(p, decagon);
}

void PaintPlane(QPainter& p) {
    const QPolygonF quad({{8, 3.5}, {15.2, 7.6}, {8, 11.7}, {0.8, 7.6}});
    // The gradient runs from the left corner to the right one.
    QLinearGradient g(quad[3], quad[1]);
    g.setColorAt(0, QColor(0xe6, 0xf0, 0xfc));
    g.setColorAt(1, P::Blue);
    p.setPen(Stroke(P::BlueEdge));
    p.setBrush(g);
    p.drawPolygon(quad);
    // A shadow line below shows it lies flat and thin.
    p.setPen(Stroke(P::LightGrey, 0.8));
    // The two segments leave a gap from x 7.5 to 8.5, just under the bottom corner at (8, 11.7).
    p.drawLine(QPointF(3, 10), QPointF(7.5, 12.6));
    p.drawLine(QPointF(8.5, 12.6), QPointF(13, 10));
}

void PaintTeapot(QPainter& p) {
    const QColor edge = P::BlueEdge;
    // Handle on the left, spout on the right, behind the body.
    p.setPen(Stroke(edge, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(0.6, 6.2, 5, 6), 90 * 16, 180 * 16);
    p.setPen(Stroke(P::Blue, 1.2));
    p.drawArc(QRectF(0.6, 6.2, 5, 6), 90 * 16, 180 * 16);
    QPainterPath spout;
    spout.moveTo(11, 10.5);
    spout.cubicTo(13, 10.5, 13.5, 6.5, 15.6, 5.2);
    spout.lineTo(15.4, 6.8);
    spout.cubicTo(14, 8.5, 14, 12.5, 11, 13);
    spout.closeSubpath();
    OutlinePath(p, spout, P::Blue);
    // The body is drawn after the handle and spout so it covers where they join it. The lid and
    // knob follow so they lie over the body's top.
    QPainterPath body;
    body.addEllipse(QRectF(2.5, 5.5, 10, 9.5));
    OutlinePath(p, body, BallLight(QPointF(7.5, 10.2), 5.5));
    QPainterPath lid;
    lid.moveTo(4.5, 6.5);
    lid.cubicTo(5, 4, 10, 4, 10.5, 6.5);
    lid.closeSubpath();
    OutlinePath(p, lid, QColor(0xd2, 0xe4, 0xf8));
    QPainterPath knob;
    knob.addEllipse(QPointF(7.5, 3.6), 1.2, 1.1);
    OutlinePath(p, knob, P::BlueLight);
}

// The position in this array is the object type id.
constexpr PaintFunction ObjectPainters[] = {
    PaintPlainObject,  PaintCube,  PaintSphere,      PaintCone,       PaintCylinder,
    PaintTorus,        PaintDisc,  PaintIcosahedron, PaintOctahedron, PaintPyramid,
    PaintDodecahedron, PaintPlane, PaintTeapot,
};
constexpr int ObjectIconCount = int(std::size(ObjectPainters));
// Fails the build if the painter count and the type range no longer agree.
static_assert(ObjectIconCount == 13);

const std::array<TIconImages, ObjectIconCount>& ObjectImages() {
    // Function-local static: all 13 images are painted once, on the first call, and every later
    // call reuses them.
    static const auto images = [] {
        std::array<TIconImages, ObjectIconCount> all;
        for (int i = 0; i < ObjectIconCount; ++i)
            all[i] = PaintIconImages(ObjectPainters[i]);
        return all;
    }();
    return images;
}

} // namespace

QIcon ObjectIcon(int typeId) {
    // Any id outside 0..12 falls back to the plain-object icon rather than a null icon.
    if (typeId < 0 || typeId >= ObjectIconCount)
        typeId = 0;
    return MakeIcon(ObjectImages()[typeId]);
}
