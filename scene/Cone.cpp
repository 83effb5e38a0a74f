// TCone: a cone along +z with its apex at z = CylinderHeight, and its 17-byte extension.
#include "scene/Cone.h"

#include "scene/ObjectTypes.h"
#include "scene/RecordBytes.h"

#include <GL/glu.h>

namespace {
constexpr int OffSections = 16;
}

TCone::TCone() {
    Data.ObjectType = TypeCone;
    PlaceAtHome(8, 8, 0);
}

TRecordBytes TCone::Extension() const {
    TRecordBytes ext(ExtensionSize);
    PutSharedFields(ext);
    ext.PutUInt8(OffSections, Sections);
    return ext;
}

void TCone::LoadFromStream(std::istream& in) {
    // This reads in the order SaveToStream writes: the base record, then the 17-byte extension
    // with the section flags in its last byte.
    TBaseObject::LoadFromStream(in);
    TRecordBytes ext(ExtensionSize);
    ext.ReadFrom(in);
    GetSharedFields(ext);
    ext.Get(OffSections, Sections);
}

void TCone::DrawGeometry() {
    GLUquadric* quadric = gluNewQuadric();
    if (!quadric)
        return;
    if (Sections & SideSection)
        DrawSide(quadric, 0);
    if (Sections & BottomSection) {
        // GLU_INSIDE turns the disc's normals to -z, so the base faces away from the cone.
        gluQuadricOrientation(quadric, GLU_INSIDE);
        DrawDisc(quadric, BottomRadius);
    }
    gluDeleteQuadric(quadric);
}

TGeometryBounds TCone::ShapeBounds() const {
    return SpanBounds(BottomRadius);
}

bool TCone::HullPoints(TShapePoints& points) const {
    // Each drawn section must add its points. A section left out adds none and cannot fail, so a
    // cone with no sections returns true and adds nothing.
    return (!(Sections & SideSection) || SideHull(0, points)) &&
           (!(Sections & BottomSection) || DiscHull(BottomRadius, 0, points));
}
