// The shared palette, pens and shapes of the program's icon family, and the icon builder.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <array>

namespace IconPainting {

// Every icon is drawn on a 16 x 16 unit canvas; painting at 32 x 32 scales the canvas by 2.
constexpr int SmallSize = 16;
constexpr int LargeSize = 32;

// A small palette keeps the icons one family.
namespace Palette {
inline const QColor Ink{0x26, 0x30, 0x3b};
inline const QColor Paper{0xfb, 0xfb, 0xf7};
inline const QColor PaperShade{0xd3, 0xd8, 0xdf};
inline const QColor Grey{0x8c, 0x96, 0xa3};
inline const QColor LightGrey{0xb8, 0xc0, 0xca};
inline const QColor Glass{0xdc, 0xec, 0xfb};
inline const QColor BlueLight{0xa8, 0xcb, 0xf2};
inline const QColor Blue{0x4f, 0x8f, 0xd9};
inline const QColor BlueDark{0x2b, 0x5c, 0x9a};
inline const QColor BlueEdge{0x1d, 0x3d, 0x66};
inline const QColor Yellow{0xf6, 0xc5, 0x4e};
inline const QColor YellowDark{0xd8, 0x98, 0x2a};
inline const QColor Accent{0xe0, 0x76, 0x1f};
inline const QColor Red{0xd6, 0x3b, 0x31};
inline const QColor Green{0x34, 0x9a, 0x40};
inline const QColor AxisBlue{0x2d, 0x62, 0xd0};
} // namespace Palette

using PaintFunction = void (*)(QPainter&);

// Transparent image of size x size pixels with paint run on the 16-unit canvas, antialiased.
QImage PaintImage(PaintFunction paint, int size);

// A painted icon at both sizes; built once and kept.
struct TIconImages {
    QImage Small;
    QImage Large;
};
TIconImages PaintIconImages(PaintFunction paint);
QIcon MakeIcon(const TIconImages& images);

// A pen of the given colour and width with round joins.
QPen Stroke(const QColor& colour, qreal width = 1.0);

// The corners of a cube seen from above one corner, fitted into box: 0..3 the top face
// (back, right, front, left), 4..7 the bottom face in the same order.
std::array<QPointF, 8> CubeCorners(const QRectF& box);

// The three visible faces of a cube from CubeCorners, each a parallelogram.
QPolygonF CubeTopFace(const std::array<QPointF, 8>& c);
QPolygonF CubeLeftFace(const std::array<QPointF, 8>& c);
QPolygonF CubeRightFace(const std::array<QPointF, 8>& c);

// A solid cube with flat faces lit from the upper left and an outline of edge.
void DrawShadedCube(QPainter& p, const QRectF& box, const QColor& light, const QColor& mid,
                    const QColor& dark, const QColor& edge);

// The affine map that carries the unit square onto the parallelogram face (corners 0, 1, 3).
QTransform FaceTransform(const QPolygonF& face);

// A filled arrowhead with its tip at tip, pointing along direction (any length).
void DrawArrowHead(QPainter& p, QPointF tip, QPointF direction, qreal length, qreal halfWidth,
                   const QColor& colour);

} // namespace IconPainting
