// TCylinder: a cylinder along +z with bottom and top discs, and its 21-byte extension.
#include "scene/Cylinder.h"

#include "scene/ObjectTypes.h"
#include "scene/RecordBytes.h"

#include <GL/glu.h>

#include <cmath>

namespace {
// Byte offsets in the 21-byte extension, after the 16 bytes of shared fields: Sections takes the
// one byte at 16 and TopRadius the four bytes at 17 to 20, so 17 + 4 = 21 fills ExtensionSize.
constexpr int OffSections = 16;
constexpr int OffTopRadius = 17;
} // namespace

TCylinder::TCylinder() {
    Data.ObjectType = TypeCylinder;
    PlaceAtHome(8, 8, 0);
}

TRecordBytes TCylinder::Extension() const {
    TRecordBytes ext(ExtensionSize);
    // The shared fields fill offsets 0 to 15 first, so the cone and the cylinder lay them out
    // alike.
    PutSharedFields(ext);
    ext.PutUInt8(OffSections, Sections);
    ext.PutSingle(OffTopRadius, TopRadius);
    return ext;
}

void TCylinder::LoadFromStream(std::istream& in) {
    // The base fields come first in the stream, and the extension bytes follow them.
    TBaseObject::LoadFromStream(in);
    TRecordBytes ext(ExtensionSize);
    ext.ReadFrom(in);
    GetSharedFields(ext);
    ext.Get(OffSections, Sections);
    ext.Get(OffTopRadius, TopRadius);
}

void TCylinder::DrawGeometry() {
    GLUquadric* quadric = gluNewQuadric();
    if (!quadric)
        return;
    if (Sections & SideSection)
        DrawSide(quadric, TopRadius);
    // The top disc is skipped when the height is not finite, because it would then be translated
    // to a point that is not a number.
    if ((Sections & TopSection) && std::isfinite(CylinderHeight)) {
        // Push and pop keep the translation to the top away from the bottom disc, which is drawn
        // at z = 0.
        glPushMatrix();
        glTranslatef(0, 0, CylinderHeight);
        DrawDisc(quadric, TopRadius); // outside orientation: faces +z
        glPopMatrix();
    }
    if (Sections & BottomSection) {
        // The orientation is set only after the side and the top are drawn, since it would flip
        // their faces as well.
        gluQuadricOrientation(quadric, GLU_INSIDE); // faces -z
        DrawDisc(quadric, BottomRadius);
    }
    gluDeleteQuadric(quadric);
}

TGeometryBounds TCylinder::ShapeBounds() const {
    // Takes the larger absolute radius, so a bottom of 0.5 and a top of -0.8 give a box of -0.8 to
    // 0.8 in x and y.
    return SpanBounds(std::fmax(std::fabs(BottomRadius), std::fabs(TopRadius)));
}

bool TCylinder::HullPoints(TShapePoints& points) const {
    // Each enabled section must succeed, and the first failure stops further points. A section
    // that is switched off counts as true, and so does a top with a height that is not finite,
    // just as DrawGeometry skips it.
    return (!(Sections & SideSection) || SideHull(TopRadius, points)) &&
           (!(Sections & TopSection) || !std::isfinite(CylinderHeight) ||
            DiscHull(TopRadius, CylinderHeight, points)) &&
           (!(Sections & BottomSection) || DiscHull(BottomRadius, 0, points));
}
