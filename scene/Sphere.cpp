// TSphere: a latitude-longitude sphere with optional caps, and its 36-byte extension.
#include "scene/Sphere.h"

#include "scene/MeshLimits.h"

#include "cg/CgGeometry.h"
#include "cg/CgUtils.h"
#include "scene/ObjectTypes.h"
#include "scene/RecordBytes.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {
// The extension has nine 4-byte slots. The six narrow fields are packed one after another
// (8-bit angles, 16-bit angles, 8-bit cap kinds) and each slot holds the four packed bytes
// from its own field on; a reader takes each field from the start of its slot.
enum TSphereSlot : int {
    SlotRadius = 0,
    SlotSlices = 4,
    SlotStacks = 8,
    SlotTopAngle = 12,
    SlotBottomAngle = 16,
    SlotStartAngle = 20,
    SlotStopAngle = 24,
    SlotTopCapKind = 28,
    SlotBottomCapKind = 32,
};
constexpr int PackedNarrowFields = 12; // 8 bytes of fields and 4 zero bytes
constexpr int PackedOffset[6] = {0, 1, 2, 4, 6, 7};

void SendNormal(const TCGVec4& n) {
    glNormal3f(n.x, n.y, n.z);
}
void SendVertex(const TCGVec4& v) {
    glVertex3f(v.x, v.y, v.z);
}

TCGVec4 VecOf(long double x, long double y, long double z) {
    return MakeVec4(float(x), float(y), float(z));
}
} // namespace

// The angles in radians and the counts the shape is drawn with.
struct TSphere::TAngles {
    long double Top, Bottom, Start, Stop, StepH, StepV;
    int32_t Slices, Stacks;
};

TSphere::TSphere() {
    Data.ObjectType = TypeSphere;
    PlaceAtHome(8, 8, 8);
}

TRecordBytes TSphere::Extension() const {
    TRecordBytes packed(PackedNarrowFields);
    packed.PutInt8(0, TopAngle);
    packed.PutInt8(1, BottomAngle);
    packed.PutInt16(2, StartAngle);
    packed.PutInt16(4, StopAngle);
    packed.PutUInt8(6, TopCapKind);
    packed.PutUInt8(7, BottomCapKind);

    TRecordBytes ext(ExtensionSize);
    ext.PutSingle(SlotRadius, Radius);
    ext.PutInt32(SlotSlices, Slices);
    ext.PutInt32(SlotStacks, Stacks);
    for (int slot = 0; slot < 6; ++slot)
        for (int i = 0; i < 4; ++i)
            ext.PutUInt8(SlotTopAngle + 4 * slot + i, packed.Data()[PackedOffset[slot] + i]);
    return ext;
}

void TSphere::LoadFromStream(std::istream& in) {
    TBaseObject::LoadFromStream(in);
    TRecordBytes ext(ExtensionSize);
    ext.ReadFrom(in);
    ext.Get(SlotRadius, Radius);
    ext.Get(SlotSlices, Slices);
    ext.Get(SlotStacks, Stacks);
    ext.Get(SlotTopAngle, TopAngle);
    ext.Get(SlotBottomAngle, BottomAngle);
    ext.Get(SlotStartAngle, StartAngle);
    ext.Get(SlotStopAngle, StopAngle);
    ext.Get(SlotTopCapKind, TopCapKind);
    ext.Get(SlotBottomCapKind, BottomCapKind);
}

TSphere::TAngles TSphere::DrawnAngles() const {
    TAngles a;
    a.Slices = DrawnDivisions(Slices);
    a.Stacks = DrawnDivisions(Stacks);
    a.Top = DegToRad(TopAngle);
    a.Bottom = DegToRad(BottomAngle);
    a.Start = DegToRad(StartAngle);
    a.Stop = DegToRad(StopAngle);
    a.StepH = a.Slices > 0 ? (a.Stop - a.Start) / a.Slices : 0;
    a.StepV = a.Stacks > 0 ? (a.Top - a.Bottom) / a.Stacks : 0;
    return a;
}

void TSphere::DrawGeometry() {
    // A radius that only a foreign file can hold would put NaN into the renderer's matrix.
    if (!std::isfinite(Radius))
        return;
    glFrontFace(GL_CW);
    const TAngles a = DrawnAngles();
    glScalef(Radius, Radius, Radius);
    if (a.Slices >= 1) {
        DrawTopCap(a);
        DrawBody(a);
        DrawBottomCap(a);
    }
    glFrontFace(GL_CCW);
}

bool TSphere::HasTopCap() const {
    return TopAngle < 90 && (TopCapKind == 1 || TopCapKind == 2);
}

bool TSphere::HasBottomCap() const {
    return BottomAngle > -90 && (BottomCapKind == 1 || BottomCapKind == 2);
}

void TSphere::DrawTopCap(const TAngles& a) const {
    if (HasTopCap())
        DrawCap(TopCapKind, a.Top, a.Start, a.StepH, a.Slices, 1);
}

void TSphere::DrawBottomCap(const TAngles& a) const {
    if (HasBottomCap())
        DrawCap(BottomCapKind, a.Bottom, a.Stop, -a.StepH, a.Slices, -1);
}

// One fan closing the sphere at latitude angle; up is 1 for the top cap, -1 for the bottom
// one, and every normal points out of the closed body: (0, up, 0) at the centre and on a
// flat cap's rim, rejected from (0, up, 0) on the rim of a cap fanned to the sphere's centre
// (the cone's own slope there).
void TSphere::DrawCap(uint8_t kind, long double angle, long double firstTheta,
                      long double thetaStep, int32_t slices, float up) const {
    long double sinAngle, cosAngle;
    SinCos(angle, sinAngle, cosAngle);
    const TCGVec4 outward = MakeVec4(0, up, 0);
    glBegin(GL_TRIANGLE_FAN);
    SendNormal(outward);
    glTexCoord2f(0.5f, 0.5f);
    SendVertex(VecOf(0, kind == 2 ? sinAngle : 0, 0));
    TCGVec4 n = outward;
    for (int i = 0; i <= slices; ++i) {
        long double s, c;
        SinCos(firstTheta + i * thetaStep, s, c);
        const TCGVec4 v = VecOf(cosAngle * s, sinAngle, cosAngle * c);
        if (kind == 1)
            n = VecReject(outward, v);
        SendNormal(n);
        glTexCoord2f(float(s / 2 + 0.5L), float(c / 2 + 0.5L));
        SendVertex(v);
    }
    glEnd();
}

// The t coordinate runs over Stacks - 1 bands, so a single stack has no defined t: a
// one-stack body is not drawn.
void TSphere::DrawBody(const TAngles& a) const {
    if (a.Stacks < 2)
        return;
    for (int j = 0; j < a.Stacks; ++j) {
        long double sinPhi, cosPhi, sinPhi2, cosPhi2;
        SinCos(a.Top - j * a.StepV, sinPhi, cosPhi);
        SinCos(a.Top - j * a.StepV - a.StepV, sinPhi2, cosPhi2);
        const float t1 = float(j) / float(a.Stacks - 1);
        const float t2 = float(j + 1) / float(a.Stacks - 1);
        glBegin(GL_TRIANGLE_STRIP);
        for (int i = 0; i <= a.Slices; ++i) {
            long double s, c;
            SinCos(a.Start + i * a.StepH, s, c);
            const float u = float(i) / float(a.Slices);
            const TCGVec4 v1 = VecOf(cosPhi * s, sinPhi, cosPhi * c);
            const TCGVec4 v2 = VecOf(cosPhi2 * s, sinPhi2, cosPhi2 * c);
            SendNormal(v1);
            glTexCoord2f(u, t1);
            SendVertex(v1);
            SendNormal(v2);
            glTexCoord2f(u, t2);
            SendVertex(v2);
        }
        glEnd();
    }
}

TGeometryBounds TSphere::ShapeBounds() const {
    const float r = std::fabs(Radius);
    return BoundsBox(-r, r, -r, r, -r, r);
}

// The points of the drawing's rows of latitude (the caps' rims among them) and the caps'
// centres, at the same angles.
bool TSphere::HullPoints(TShapePoints& points) const {
    if (!std::isfinite(Radius))
        return true;
    const TAngles a = DrawnAngles();
    if (a.Slices < 1)
        return true;
    // The sines and cosines of a row's longitudes, from firstTheta on by thetaStep.
    struct TLongitudes {
        std::vector<long double> Sin, Cos;
    };
    const auto longitudes = [&](long double firstTheta, long double thetaStep) {
        TLongitudes l;
        for (int i = 0; i <= a.Slices; ++i) {
            long double s, c;
            SinCos(firstTheta + i * thetaStep, s, c);
            l.Sin.push_back(s);
            l.Cos.push_back(c);
        }
        return l;
    };
    const auto add = [&](const TCGVec4& v) {
        points.push_back({v.x * Radius, v.y * Radius, v.z * Radius});
    };
    const auto row = [&](long double phi, const TLongitudes& l) {
        long double sinPhi, cosPhi;
        SinCos(phi, sinPhi, cosPhi);
        for (size_t i = 0; i < l.Sin.size(); ++i)
            add(VecOf(cosPhi * l.Sin[i], sinPhi, cosPhi * l.Cos[i]));
    };
    const auto cap = [&](uint8_t kind, long double angle, const TLongitudes& l) {
        long double sinAngle, cosAngle;
        SinCos(angle, sinAngle, cosAngle);
        add(VecOf(0, kind == 2 ? sinAngle : 0, 0));
        row(angle, l);
    };
    const TLongitudes eastward = longitudes(a.Start, a.StepH);
    if (HasTopCap())
        cap(TopCapKind, a.Top, eastward);
    if (a.Stacks >= 2) {
        for (int j = 0; j < a.Stacks; ++j)
            row(a.Top - j * a.StepV, eastward);
        row(a.Top - (a.Stacks - 1) * a.StepV - a.StepV, eastward);
    }
    if (HasBottomCap())
        cap(BottomCapKind, a.Bottom, longitudes(a.Stop, -a.StepH));
    return true;
}
