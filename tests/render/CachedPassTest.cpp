// The render pass from cached geometry against the immediate pass it replaced: the same
// picture in every render mode for every primitive, textured too; every field that shapes
// a primitive seen in the next frame; the same pick codes; and GL names that go with
// their objects.
#include "cg/CgTexture.h"
#include "cg/GlName.h"
#include "editing/CreateObject.h"
#include "editing/EditCommands.h"
#include "editing/SceneFiles.h"
#include "render/ApplyView.h"
#include "render/Picking.h"
#include "render/RenderScene.h"
#include "scene/BaseObject.h"
#include "scene/Cone.h"
#include "scene/Cube.h"
#include "scene/Cylinder.h"
#include "scene/Disc.h"
#include "scene/ObjectTypes.h"
#include "scene/Plane.h"
#include "scene/Sphere.h"
#include "scene/Torus.h"
#include "support/GlTestContext.h"
#include "support/ImmediatePass.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

constexpr int Size = 160;
// A pixel of the cached frame may differ from the immediate one by this many levels in a
// channel: Mesa lights the plane's two-component vertices a little differently when they
// come from a display list (by one or two levels). Geometry that moved shows as whole
// pixels of another colour.
constexpr int Levels = 2;
const int Modes[] = {RenderWireframe, RenderLitWireframe, RenderShaded, RenderTextured};

std::unique_ptr<TCGTexture> Checker(uint32_t ink) {
    auto t = std::make_unique<TCGTexture>();
    t->SetWidth(16);
    t->SetHeight(16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t->SetPixel(x, y, ((x ^ y) & 4) ? ink : 0xFFF0F0F0u);
    return t;
}

// One object of the type, textured, large and turned so that its sides show, selected so
// that its handles are drawn in the frame its geometry leaves behind.
TBaseObject& PlaceObject(TEditorState& state, int type, int index = 1) {
    auto obj = NewObjectOfType(type);
    obj->Data.Size = MakeVec4(60, 60, 60);
    obj->Data.Position = MakeVec4(90, 90, 10);
    obj->Data.Rotation = MakeVec4(20, 30, 10);
    obj->Data.Colour = {0.8f, 0.5f, 0.2f, 1};
    obj->Texture = Checker(0xFF2060C0u);
    obj->Data.Textured = true;
    state.Objects[index] = obj;
    state.ObjectCount = std::max(state.ObjectCount, index);
    state.SelectedIndex = index;
    return *obj;
}

// Whether no channel differs by more than the tolerance.
bool Alike(QRgb p, QRgb q, int tolerance) {
    return std::abs(qRed(p) - qRed(q)) <= tolerance &&
           std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
           std::abs(qBlue(p) - qBlue(q)) <= tolerance;
}

// How many pixels differ by more than the tolerance in some channel.
int Differences(const QImage& a, const QImage& b, int tolerance = 0) {
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            count += !Alike(p, q, tolerance);
        }
    return count;
}

// The wireframe modes draw each edge once where the immediate pass drew an edge shared by
// two polygons twice, once each way round. Mesa decides whether a line's end pixel is
// drawn by the line's direction, and in the lit wireframe, where the two drawings had
// other normals, the depth test let the second one win on some pixels. So there a pixel
// may differ: on or next to the outline in both pictures, and few of them.
struct TOutlineComparison {
    int Differing = 0; // pixels that differ by more than Levels
    int Stray = 0;     // of those, pixels with nothing drawn around them in one picture
    int Drawn = 0;     // pixels of the reference drawn at all
};

TOutlineComparison CompareOutlines(const QImage& cached, const QImage& reference, QRgb background) {
    TOutlineComparison c;
    const auto drawnNear = [&](const QImage& image, int x, int y) {
        for (int v = std::max(0, y - 1); v <= std::min(image.height() - 1, y + 1); ++v)
            for (int u = std::max(0, x - 1); u <= std::min(image.width() - 1, x + 1); ++u)
                if ((image.pixel(u, v) & 0xFFFFFF) != (background & 0xFFFFFF))
                    return true;
        return false;
    };
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb p = cached.pixel(x, y), q = reference.pixel(x, y);
            c.Drawn += (q & 0xFFFFFF) != (background & 0xFFFFFF);
            if (Alike(p, q, Levels))
                continue;
            ++c.Differing;
            c.Stray += !drawnNear(cached, x, y) || !drawnNear(reference, x, y);
        }
    return c;
}

class CachedPassTest : public ::testing::Test {
protected:
    CachedPassTest() : Ctx(Size, Size) {
        ResetScene(State);
        SetupLights(State);
        State.ShowObjectAxes = true;
        // Looking down on (99.6, 93.9), 100 units across.
        State.ViewIndex = ViewTop;
        State.ViewLeft = -50;
        State.ViewRight = 50;
        State.ViewBottom = -50;
        State.ViewTop = 50;
    }

    void LoadProjection(int width = Size, int height = Size) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        ApplyView(State, width, height);
        glMatrixMode(GL_MODELVIEW);
    }
    QImage Cached() {
        LoadProjection();
        RenderScene(State, GL_RENDER);
        return Ctx.Grab();
    }
    QImage Immediate() {
        LoadProjection();
        ImmediateRenderScene(State, GL_RENDER);
        return Ctx.Grab();
    }

    void ExpectSamePicture(const QImage& cached, const QImage& reference) {
        if (State.RenderMode != RenderWireframe && State.RenderMode != RenderLitWireframe) {
            EXPECT_EQ(Differences(cached, reference, Levels), 0);
            return;
        }
        const QRgb background =
            qRgb(int(State.ClearColor.R * 255 + 0.5f), int(State.ClearColor.G * 255 + 0.5f),
                 int(State.ClearColor.B * 255 + 0.5f));
        const TOutlineComparison c = CompareOutlines(cached, reference, background);
        EXPECT_EQ(c.Stray, 0);
        EXPECT_LE(c.Differing, c.Drawn / 200) << "of " << c.Drawn << " pixels drawn";
    }

    GlTestContext Ctx;
    TEditorState State;
};

// Looking down, and in the perspective view, where the outline's lines run every way.
TEST_F(CachedPassTest, EveryModeAndPrimitiveLooksAsDrawnImmediately) {
    for (int view : {ViewTop, ViewDuvu})
        for (int type = FirstObjectType; type <= LastObjectType; ++type) {
            State.ViewIndex = view;
            PlaceObject(State, type);
            for (int mode : Modes) {
                SCOPED_TRACE(TypeName(type) + " in render mode " + std::to_string(mode) +
                             ", view " + std::to_string(view));
                State.RenderMode = mode;
                const QImage reference = Immediate();
                // The first frame compiles, the second replays.
                for (const QImage& cached : {Cached(), Cached()})
                    ExpectSamePicture(cached, reference);
            }
        }
}

// While a TDirectGeometry lives the pass compiles no list and looks as drawn immediately;
// the first frame after it compiles as ever.
TEST_F(CachedPassTest, DrawingDirectlyCompilesNothing) {
    PlaceObject(State, TypeTeapot);
    State.RenderMode = RenderTextured;
    const QImage reference = Immediate();
    const int compiled = GeometryCompilations();
    {
        const TDirectGeometry direct;
        ExpectSamePicture(Cached(), reference);
        EXPECT_EQ(GeometryCompilations(), compiled);
    }
    ExpectSamePicture(Cached(), reference);
    EXPECT_EQ(GeometryCompilations(), compiled + 1);
}

struct TShapeChange {
    const char* Field;
    int Type;
    int Mode;
    std::function<void(TBaseObject&)> Apply;
    std::function<void(TBaseObject&)> Prepare = [](TBaseObject&) {};
};

template <class T> std::function<void(TBaseObject&)> On(std::function<void(T&)> change) {
    return [change](TBaseObject& obj) { change(dynamic_cast<T&>(obj)); };
}

TEST_F(CachedPassTest, EveryFieldThatShapesAnObjectShowsInTheNextFrame) {
    const TShapeChange changes[] = {
        {"Length", TypeCube, RenderShaded, [](TBaseObject& o) { o.SetLength(30); }},
        {"Width", TypeCube, RenderShaded, [](TBaseObject& o) { o.SetWidth(30); }},
        {"Height", TypeCube, RenderShaded, [](TBaseObject& o) { o.SetHeight(30); }},
        {"HorzTiling", TypeCube, RenderTextured, [](TBaseObject& o) { o.Data.HorzTiling = 3; }},
        {"VertTiling", TypeCube, RenderTextured, [](TBaseObject& o) { o.Data.VertTiling = 3; }},
        {"new texture", TypeCube, RenderTextured,
         [](TBaseObject& o) { o.Texture = Checker(0xFF20C040u); }},
        {"Radius", TypeSphere, RenderShaded, On<TSphere>([](TSphere& s) { s.Radius = 0.3f; })},
        {"Slices", TypeSphere, RenderWireframe, On<TSphere>([](TSphere& s) { s.Slices = 5; })},
        {"Stacks", TypeSphere, RenderWireframe, On<TSphere>([](TSphere& s) { s.Stacks = 5; })},
        {"TopAngle", TypeSphere, RenderShaded, On<TSphere>([](TSphere& s) { s.TopAngle = 20; })},
        {"BottomAngle", TypeSphere, RenderShaded,
         On<TSphere>([](TSphere& s) { s.BottomAngle = -20; })},
        {"StartAngle", TypeSphere, RenderShaded,
         On<TSphere>([](TSphere& s) { s.StartAngle = 90; })},
        {"StopAngle", TypeSphere, RenderShaded, On<TSphere>([](TSphere& s) { s.StopAngle = 200; })},
        {"TopCapKind", TypeSphere, RenderWireframe, On<TSphere>([](TSphere& s) {
             s.TopAngle = 30;
             s.TopCapKind = 2;
         })},
        {"BottomCapKind", TypeSphere, RenderWireframe, On<TSphere>([](TSphere& s) {
             s.BottomAngle = -30;
             s.BottomCapKind = 1;
         })},
        {"cone BottomRadius", TypeCone, RenderShaded,
         On<TCone>([](TCone& c) { c.BottomRadius = 0.2f; })},
        {"cone CylinderHeight", TypeCone, RenderShaded,
         On<TCone>([](TCone& c) { c.CylinderHeight = 0.4f; })},
        {"cone Slices", TypeCone, RenderWireframe, On<TCone>([](TCone& c) { c.Slices = 5; })},
        {"cone Stacks", TypeCone, RenderWireframe, On<TCone>([](TCone& c) { c.Stacks = 3; })},
        {"cone Sections", TypeCone, RenderWireframe,
         On<TCone>([](TCone& c) { c.Sections = TCone::BottomSection; })},
        {"TopRadius", TypeCylinder, RenderShaded,
         On<TCylinder>([](TCylinder& c) { c.TopRadius = 0.1f; })},
        {"cylinder Sections", TypeCylinder, RenderWireframe,
         On<TCylinder>([](TCylinder& c) { c.Sections = TCylinder::SideSection; })},
        {"OuterRadius", TypeDisc, RenderShaded, On<TDisk>([](TDisk& d) { d.OuterRadius = 0.2f; })},
        {"InnerRadius", TypeDisc, RenderShaded, On<TDisk>([](TDisk& d) { d.InnerRadius = 0.3f; })},
        {"disc Slices", TypeDisc, RenderWireframe, On<TDisk>([](TDisk& d) { d.Slices = 5; })},
        {"Loops", TypeDisc, RenderWireframe, On<TDisk>([](TDisk& d) { d.Loops = 2; })},
        {"disc StartAngle", TypeDisc, RenderShaded, On<TDisk>([](TDisk& d) { d.StartAngle = 90; }),
         On<TDisk>([](TDisk& d) { d.SweepAngle = 180; })},
        {"SweepAngle", TypeDisc, RenderShaded, On<TDisk>([](TDisk& d) { d.SweepAngle = 120; })},
        {"Rings", TypeTorus, RenderWireframe, On<TTorus>([](TTorus& t) { t.Rings = 5; })},
        {"Sides", TypeTorus, RenderWireframe, On<TTorus>([](TTorus& t) { t.Sides = 3; })},
        {"MinorRadius", TypeTorus, RenderShaded,
         On<TTorus>([](TTorus& t) { t.MinorRadius = 0.05f; })},
        {"MajorRadius", TypeTorus, RenderShaded,
         On<TTorus>([](TTorus& t) { t.MajorRadius = 0.2f; })},
        {"PlaneWidth", TypePlane, RenderShaded, On<TPlane>([](TPlane& p) { p.PlaneWidth = 0.3f; })},
        {"PlaneHeight", TypePlane, RenderShaded,
         On<TPlane>([](TPlane& p) { p.PlaneHeight = 0.3f; })},
        {"TexRepeatS", TypePlane, RenderTextured, On<TPlane>([](TPlane& p) { p.TexRepeatS = 3; })},
        {"TexOffsetS", TypePlane, RenderTextured,
         On<TPlane>([](TPlane& p) { p.TexOffsetS = 0.5f; })},
        {"TexRepeatT", TypePlane, RenderTextured, On<TPlane>([](TPlane& p) { p.TexRepeatT = 3; })},
        {"TexOffsetT", TypePlane, RenderTextured,
         On<TPlane>([](TPlane& p) { p.TexOffsetT = 0.5f; })},
    };
    for (const TShapeChange& change : changes) {
        SCOPED_TRACE(change.Field);
        TBaseObject& obj = PlaceObject(State, change.Type);
        change.Prepare(obj);
        State.RenderMode = change.Mode;
        const QImage before = Cached();
        change.Apply(obj);
        obj.Changed = false; // the setters' mark alone must not be what refreshes the cache
        const QImage after = Immediate();
        ASSERT_GT(Differences(after, before), 0) << "the change does not show at all";
        ExpectSamePicture(Cached(), after);
    }
}

// A crowd of every primitive overlapping one another, one of them selected with its
// handles: every point of a grid answers what the immediate pass answers.
TEST_F(CachedPassTest, PicksAnswerTheImmediateCodesAtPixelRatiosOneAndTwo) {
    for (int type = FirstObjectType; type <= LastObjectType; ++type) {
        TBaseObject& obj = PlaceObject(State, type, type);
        obj.Data.Size = MakeVec4(30, 30, 30);
        obj.Data.Position =
            MakeVec4(float(50 + (type % 4) * 25), float(50 + (type / 4) * 25), float(type % 3) * 5);
    }
    State.SelectedIndex = 6;
    // Before any frame no object's box is known and the pick draws every object; after
    // one, it skips those that cannot hit.
    const auto comparePicks = [this](const std::string& when) {
        for (int ratio : {1, 2}) {
            SCOPED_TRACE("mode " + std::to_string(State.RenderMode) + ", pixel ratio " +
                         std::to_string(ratio) + ", " + when);
            const int w = Size * ratio;
            int differences = 0, hits = 0;
            for (int y = 1; y < Size; y += 10)
                for (int x = 1; x < Size; x += 10) {
                    const float px = float(x * ratio) + 0.5f, py = float(y * ratio) + 0.5f;
                    const int code = PickAt(State, w, w, px, py);
                    differences += code != ImmediatePickAt(State, w, w, px, py);
                    hits += code != PickNone;
                }
            EXPECT_EQ(differences, 0);
            EXPECT_GT(hits, 60);
        }
    };
    State.RenderMode = RenderShaded;
    comparePicks("before any frame");
    for (int mode : Modes) {
        State.RenderMode = mode;
        Cached();
        comparePicks("after a frame");
    }
}

int CountLiveNames(GLboolean (*isName)(GLuint)) {
    int live = 0;
    for (GLuint name = 1; name <= 20000; ++name)
        live += isName(name) ? 1 : 0;
    return live;
}

// Opening a scene of 99 objects, deleting them all and creating 99 textured ones, round
// after round, in the textured and the wireframe modes, leaves as many display lists and
// texture objects alive as before.
TEST_F(CachedPassTest, NamesGoWithTheirObjectsAndTextures) {
    QTemporaryDir folder;
    const std::string scene = folder.filePath("crowd.cgs").toStdString();
    for (int i = 0; i < MaxObjects; ++i)
        CreateObject(State, FirstObjectType + i % (LastObjectType - FirstObjectType + 1));
    ASSERT_EQ(SaveSceneToFile(State, scene).Outcome, TSaveOutcome::Saved);
    ResetScene(State);
    Cached();
    const int lists = CountLiveNames(glIsList), textures = CountLiveNames(glIsTexture);
    const int counted = LiveGlNames();
    for (int round = 0; round < 10; ++round) {
        // Textured rounds make bodies and textures, wireframe ones outlines.
        State.RenderMode = round % 2 ? RenderWireframe : RenderTextured;
        ASSERT_EQ(LoadSceneFromFile(State, scene).Outcome, TLoadOutcome::Loaded);
        Cached();
        while (State.ObjectCount > 0) {
            State.SelectedIndex = State.ObjectCount;
            DeleteSelected(State);
        }
        Cached();
        for (int i = 0; i < MaxObjects; ++i) {
            CreateObject(State, FirstObjectType + i % (LastObjectType - FirstObjectType + 1));
            State.Objects[State.ObjectCount]->Texture = Checker(0xFF000000u | uint32_t(i));
            State.Objects[State.ObjectCount]->Data.Textured = true;
        }
        Cached();
    }
    EXPECT_GT(LiveGlNames(), counted);
    ResetScene(State);
    State.RenderMode = RenderTextured;
    Cached();
    EXPECT_EQ(LiveGlNames(), counted);
    EXPECT_EQ(CountLiveNames(glIsList), lists);
    EXPECT_EQ(CountLiveNames(glIsTexture), textures);
}

} // namespace
