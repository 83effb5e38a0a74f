// TBaseObject: one item of a scene, with its persistent record, transform properties
// and texture. The primitive classes derive from it and emit their geometry.
#pragma once

#include "scene/GeometryBounds.h"
#include "scene/GeometryCache.h"
#include "scene/RecordBytes.h"
#include "scene/TessTypes.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

class TCGTexture;
class TTextureRoots;

class TBaseObject {
public:
    TBaseObject();
    virtual ~TBaseObject();
    TBaseObject(const TBaseObject&) = delete;
    TBaseObject& operator=(const TBaseObject&) = delete;

    virtual void ResetPosition();
    // The record, then the class's extension.
    void SaveToStream(std::ostream& out) const;
    // The extension record that follows the 880 bytes; empty for the classes without one.
    virtual TRecordBytes Extension() const;
    // Reads the record, then the class's extension. The texture is not loaded here.
    virtual void LoadFromStream(std::istream& in);
    // For a textured record: loads the texture TextureName stands for. Nothing when it
    // loaded (or the record is not textured); otherwise why not, and the object has no
    // texture and is drawn in its colour, its TextureName and Textured kept as stored.
    std::optional<std::string> LoadTexture(const TTextureRoots& roots);
    // Emits the primitive in the object's unit space; needs a current GL context.
    virtual void DrawGeometry();
    // DrawGeometry replayed from the object's cache (see TGeometryCache).
    void DrawCachedGeometry() { Cache.Draw(*this); }
    // Its outline, each edge once, as the wireframe modes draw it.
    void DrawCachedOutline() { Cache.DrawOutline(*this); }
    // A box that holds all DrawGeometry emits, worked out from the shape's numbers without
    // drawing: exact for whole shapes, larger for partial ones; not Known when a number it
    // needs is not finite. Picking passes it by where it lies outside the view.
    virtual TGeometryBounds ShapeBounds() const;
    // Adds points whose convex hull is that of the vertices DrawGeometry emits (each point a
    // vertex, or within their hull), so that along any direction the points reach exactly as
    // far as the drawn shape: worked out from the shape's numbers, without drawing. False
    // where numbers that GLU refuses or clamps make them unsure; nothing added for a shape
    // that draws nothing.
    virtual bool HullPoints(TShapePoints& points) const;
    // What shapes the geometry besides Changed: the texture tiling and the extension.
    std::vector<uint8_t> ShapeKey() const;

    // Moves the stream back by one record, to read it again with the right class.
    static void RewindRecord(std::istream& in);
    void MarkChanged() { Changed = true; }

    float XPos() const { return Data.Position.x; }
    float YPos() const { return Data.Position.y; }
    float ZPos() const { return Data.Position.z; }
    float XRot() const { return Data.Rotation.x; }
    float YRot() const { return Data.Rotation.y; }
    float ZRot() const { return Data.Rotation.z; }
    float Length() const { return Data.Size.x; }
    float Width() const { return Data.Size.y; }
    float Height() const { return Data.Size.z; }
    void SetXPos(float v);
    void SetYPos(float v);
    void SetZPos(float v); // refuses negatives and NaN
    void SetXRot(float v);
    void SetYRot(float v);
    void SetZRot(float v);
    void SetLength(float v);
    void SetWidth(float v);
    void SetHeight(float v);

    TObjectData Data;
    bool Changed = true;
    // Present exactly when a texture has been loaded for this object; objects naming the
    // same file share it (see TTextureStore), so it is never changed through an object.
    std::shared_ptr<TCGTexture> Texture;

private:
    TGeometryCache Cache;

protected:
    // For the primitive constructors: HomePosition := (x, y, z, 1), then Position := it.
    void PlaceAtHome(float x, float y, float z);
};

// Seeds the generator of new objects' random colours (once, from the clock, at start).
void SeedObjectColours(unsigned seed);
