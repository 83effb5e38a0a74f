// The render pass on real GL: background, axes, grid, objects in the render modes, the
// scene light, each object's transform, and the selected object's handles, checked by
// reading pixels back, by feedback and by selection passes.
#include "render/RenderScene.h"
#include "cg/CgTexture.h"
#include "cg/TextureRoots.h"
#include "render/ApplyView.h"
#include "scene/Cube.h"
#include "scene/Plane.h"
#include "support/GlTestContext.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <QColor>
#include <string>
#include <vector>

namespace {

constexpr int Size = 200;
const QColor Background(202, 202, 202);
const QColor GridLine(177, 177, 177);
// The Top view looks down on (99.6, 93.9); zoomed-in tests place their cube near it.
constexpr double CX = 100, CY = 94;

bool Near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : Ctx(Size, Size) {
        ResetScene(State);
        SetupLights(State);
    }

    void Draw() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        ApplyView(State, Size, Size);
        glMatrixMode(GL_MODELVIEW);
        RenderScene(State, GL_RENDER);
    }

    // Window position of a scene point under the matrices the last pass left.
    QPoint WindowPoint(double x, double y, double z) const {
        GLdouble model[16], proj[16], wx, wy, wz;
        GLint view[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, view);
        gluProject(x, y, z, model, proj, view, &wx, &wy, &wz);
        return {int(std::lround(wx)), int(std::lround(wy))};
    }

    QColor At(double x, double y, double z) const {
        const QPoint p = WindowPoint(x, y, z);
        return Ctx.PixelAt(p.x(), p.y());
    }

    // Whether some pixel within one pixel of a scene point has the colour.
    bool Around(double x, double y, double z, const QColor& colour, int tolerance = 3) const {
        const QPoint p = WindowPoint(x, y, z);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Near(Ctx.PixelAt(p.x() + dx, p.y() + dy), colour, tolerance))
                    return true;
        return false;
    }

    TCube& AddCube(float r, float g, float b) {
        auto cube = std::make_shared<TCube>();
        cube->Data.Colour = {r, g, b, 1};
        cube->Data.Position = {float(CX), float(CY), 0, 1};
        State.Objects[++State.ObjectCount] = cube;
        return *cube;
    }

    static void AddRedTexture(TBaseObject& obj) {
        obj.Texture = std::make_unique<TCGTexture>();
        obj.Texture->SetWidth(2);
        obj.Texture->SetHeight(2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                obj.Texture->SetPixel(x, y, ColorIntToPixel(0x0000FF, 255)); // red
        obj.Data.Textured = true;
    }

    void ZoomTo(float half) {
        State.ViewLeft = State.ViewBottom = -half;
        State.ViewRight = State.ViewTop = half;
    }

    GlTestContext Ctx;
    TEditorState State;
};

TEST_F(RenderTest, EmptySceneShowsBackgroundAxesAndGrid) {
    State.ViewIndex = ViewTop;
    ZoomTo(150);
    Draw();
    EXPECT_TRUE(Around(50, 0, 0, QColor(255, 0, 0))) << "X axis red";
    EXPECT_TRUE(Around(0, 50, 0, QColor(0, 255, 0))) << "Y axis green";
    EXPECT_TRUE(Around(40, 20, 0, GridLine)) << "grid line at x = 40";
    EXPECT_TRUE(Near(At(44, 20, 0), Background)) << "between grid lines";
}

TEST_F(RenderTest, WithGridAndAxesOffAnEmptySceneIsUniform) {
    State.ShowGrid = false;
    State.ShowWorldAxes = false;
    Draw();
    const QImage image = Ctx.Grab();
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            ASSERT_TRUE(Near(image.pixelColor(x, y), Background)) << x << "," << y;
}

TEST_F(RenderTest, GridSizeSetsLineSpacing) {
    State.ViewIndex = ViewTop;
    State.ShowWorldAxes = false;
    State.GridSize = 2;
    Draw();
    EXPECT_TRUE(Around(16, 50, 0, GridLine));
    State.GridSize = 32;
    Draw();
    EXPECT_TRUE(Near(At(16, 50, 0), Background)) << "no line at 16 with size 32";
    EXPECT_TRUE(Around(64, 50, 0, GridLine));
}

TEST_F(RenderTest, SceneRotationTurnsTheAxes) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = false;
    State.SceneRotation = 90;
    ZoomTo(150);
    Draw();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity(); // look up unturned scene points
    EXPECT_TRUE(Around(0, 50, 0, QColor(255, 0, 0))) << "X axis now along +Y";
}

TEST_F(RenderTest, WireframeDrawsBlackLinesWhateverTheColour) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = State.ShowWorldAxes = false;
    State.RenderMode = RenderWireframe;
    AddCube(1, 1, 0);
    ZoomTo(20);
    Draw();
    EXPECT_TRUE(Around(CX + 8, CY + 3, 16, QColor(0, 0, 0))) << "edge";
    EXPECT_TRUE(Near(At(CX + 3, CY + 3, 16), Background)) << "inside the top face";
}

TEST_F(RenderTest, FlatShadedFillsWithTheLitColour) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = State.ShowWorldAxes = false;
    AddCube(0.4f, 0.2f, 0.6f);
    ZoomTo(20);
    Draw();
    const QColor c = At(CX, CY, 16);
    // Lit by the scene and global ambient and the diffuse light from above: the
    // material's hue, brighter than ambient alone.
    EXPECT_GT(c.blue(), c.red());
    EXPECT_GT(c.red(), c.green());
    EXPECT_NEAR(double(c.red()) / c.green(), 2.0, 0.15);
    EXPECT_GT(c.blue(), int(0.6 * 0.5 * 255));
}

TEST_F(RenderTest, TextureShowsOnlyInTexturedMode) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = State.ShowWorldAxes = false;
    AddRedTexture(AddCube(1, 1, 1));
    ZoomTo(20);

    State.RenderMode = RenderShaded;
    Draw();
    const QColor plain = At(CX, CY, 16);
    EXPECT_NEAR(plain.red(), plain.green(), 3) << "plain lit white";

    State.RenderMode = RenderTextured;
    Draw();
    const QColor textured = At(CX, CY, 16);
    EXPECT_GT(textured.red(), 150);
    EXPECT_LT(textured.green(), 20) << "red texel modulates the lit white";
}

// A textured object whose texture could not be loaded keeps Textured and its name, and is
// drawn in its colour in every mode, the textured one included.
TEST_F(RenderTest, AnObjectWhoseTextureCouldNotBeLoadedDrawsInItsColour) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = State.ShowWorldAxes = false;
    TCube& cube = AddCube(1, 1, 1);
    cube.Data.Textured = true;
    cube.Data.TextureName = "textures\\Gone\\oak.cgi";
    ASSERT_EQ(cube.LoadTexture(TTextureRoots({}, "/nonexistent")), "no such file");
    ZoomTo(20);
    for (int mode : {RenderWireframe, RenderLitWireframe, RenderShaded, RenderTextured}) {
        State.RenderMode = mode;
        Draw();
    }
    const QColor textured = At(CX, CY, 16);
    State.RenderMode = RenderShaded;
    Draw();
    EXPECT_TRUE(Near(textured, At(CX, CY, 16), 3)) << "drawn as an untextured object";
}

// Texturing ends with the textured object: a plain white cube drawn after a red-textured
// one stays white.
TEST_F(RenderTest, TexturingDoesNotCarryOverToTheNextObject) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = State.ShowWorldAxes = false;
    State.RenderMode = RenderTextured;
    TCube& textured = AddCube(1, 1, 1);
    AddRedTexture(textured);
    TCube& plain = AddCube(1, 1, 1);
    textured.Data.Position.x = float(CX - 10);
    plain.Data.Position.x = float(CX + 10);
    ZoomTo(20);
    Draw();
    const QColor red = At(CX - 10, CY, 16), white = At(CX + 10, CY, 16);
    EXPECT_LT(red.green(), 20) << "the first cube shows its texture";
    EXPECT_GT(white.green(), 150) << "the second is lit white, untextured";
    EXPECT_NEAR(white.red(), white.green(), 3);
}

// In wireframe the body is drawn in lines, but the handles that follow are filled.
TEST_F(RenderTest, HandlesAreFilledAfterAWireframeBody) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = State.ShowWorldAxes = false;
    State.RenderMode = RenderWireframe;
    TCube& cube = AddCube(0.5f, 0.5f, 0.5f);
    cube.Data.Position.x = float(CX - 8); // handle 14, mid-edge at +x on top, at (CX, CY)
    State.SelectedIndex = 1;
    ZoomTo(4); // 25 pixels a unit: the handle cube, 0.4 units, is 10 pixels wide
    Draw();
    const QPoint centre = WindowPoint(CX, CY, 16);
    for (auto [dx, dy] : {std::pair{3, 3}, {-3, 3}, {3, -3}, {-3, -3}}) {
        const QColor c = Ctx.PixelAt(centre.x() + dx, centre.y() + dy);
        EXPECT_GT(c.red(), 100) << dx << "," << dy;
        EXPECT_LT(c.green(), 60) << dx << "," << dy;
        EXPECT_GT(c.blue(), 100) << dx << "," << dy;
    }
}

TEST_F(RenderTest, SelectedObjectShowsMagentaHandles) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = State.ShowWorldAxes = false;
    State.RenderMode = RenderWireframe;
    AddCube(0.5f, 0.5f, 0.5f);
    State.SelectedIndex = 1;
    ZoomTo(12);
    Draw();
    // Handles sit at the top-face edge midpoints and corners of the 16-unit cube.
    const double top = 16;
    for (auto [x, y] :
         {std::pair{8.0, 0.0}, {-8.0, 0.0}, {0.0, 8.0}, {0.0, -8.0}, {8.0, 8.0}, {-8.0, -8.0}}) {
        const QColor c = At(CX + x, CY + y, top);
        EXPECT_GT(c.red(), 100) << x << "," << y;
        EXPECT_LT(c.green(), 40) << x << "," << y;
        EXPECT_GT(c.blue(), 100) << x << "," << y;
    }
}

TEST_F(RenderTest, SelectionPassNamesObjectsAndLeavesThePicture) {
    State.ViewIndex = ViewTop;
    AddCube(0.5f, 0.5f, 0.5f);
    Draw();
    const QImage before = Ctx.Grab();

    GLuint buffer[64] = {};
    glSelectBuffer(64, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyView(State, Size, Size);
    RenderScene(State, GL_SELECT);
    const GLint hits = glRenderMode(GL_RENDER);

    ASSERT_EQ(hits, 1);
    EXPECT_EQ(buffer[3], GLuint(1 + ObjectNameBase));
    EXPECT_EQ(Ctx.Grab(), before);
}

// The scene light is positional at (400, 200, 500), set under the identity: a flat plane
// straight below it is lit at full strength and one far off it more slantwise, by the
// lighting equation (global ambient 0.2, light ambient 0.3, diffuse 0.85 times the cosine),
// whatever the scene's rotation and whatever matrix was loaded when the light was set up.
TEST_F(RenderTest, SceneLightIsPositionalAt400By200By500) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 0, 0, 1);
    SetupLights(State);
    glLoadIdentity();
    GLfloat position[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], 400);
    EXPECT_FLOAT_EQ(position[1], 200);
    EXPECT_FLOAT_EQ(position[2], 500);
    EXPECT_FLOAT_EQ(position[3], 1) << "positional";

    State.ViewIndex = ViewTop;
    State.ShowGrid = State.ShowWorldAxes = false;
    ZoomTo(400);
    struct TLitPlane {
        int SceneRotation;
        float X, Y; // where the plane is drawn, in the unturned scene
    };
    for (const TLitPlane c : {TLitPlane{0, 400, 200}, TLitPlane{0, -200, 200},
                              TLitPlane{90, 400, 200}, TLitPlane{0, 150, -250}}) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y) + " turned " +
                     std::to_string(c.SceneRotation));
        State.SceneRotation = c.SceneRotation;
        auto plane = std::make_shared<TPlane>();
        plane->Data.Colour = {0.5f, 0.5f, 0.5f, 1};
        plane->Data.Size = MakeVec4(40, 40, 1);
        // The object's own position turns with the scene; place it so it is drawn at X, Y.
        const double a = -c.SceneRotation * M_PI / 180;
        plane->Data.Position = MakeVec4(float(c.X * std::cos(a) - c.Y * std::sin(a)),
                                        float(c.X * std::sin(a) + c.Y * std::cos(a)), 0);
        State.Objects[1] = plane;
        State.ObjectCount = 1;
        Draw();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity(); // look up unturned scene points
        const double lx = 400 - c.X, ly = 200 - c.Y, lz = 500;
        const double cosine = lz / std::sqrt(lx * lx + ly * ly + lz * lz);
        const double expected = 255 * 0.5 * (0.2 + 0.3 + 0.85 * cosine);
        EXPECT_NEAR(At(c.X, c.Y, 0).red(), expected, 3);
    }
}

// A probe whose geometry is three points on its unit axes shows where the object's
// transform puts them: translated by Position, turned about X, then Y, then Z by Rotation's
// own fields, scaled by Size.
class TAxisProbe : public TBaseObject {
public:
    void DrawGeometry() override {
        glBegin(GL_POINTS);
        glVertex3f(1, 0, 0);
        glVertex3f(0, 1, 0);
        glVertex3f(0, 0, 1);
        glEnd();
    }
};

struct TRotationCase {
    float X, Y, Z; // degrees
};

void PrintTo(const TRotationCase& c, std::ostream* os) {
    *os << "(" << c.X << ", " << c.Y << ", " << c.Z << ")";
}

class RotationFields : public RenderTest, public testing::WithParamInterface<TRotationCase> {};

TEST_P(RotationFields, EachTurnsTheObjectAboutItsOwnAxis) {
    const TRotationCase c = GetParam();
    State.ShowGrid = State.ShowWorldAxes = false;
    // A cube first: it leaves a shift on the matrix, which must end with it.
    AddCube(1, 1, 1);
    auto probe = std::make_shared<TAxisProbe>();
    probe->Data.Position = MakeVec4(5, 6, 7);
    probe->Data.Rotation = MakeVec4(c.X, c.Y, c.Z);
    probe->Data.Size = MakeVec4(20, 30, 40);
    State.Objects[++State.ObjectCount] = probe;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-Size / 2, Size / 2, -Size / 2, Size / 2, -1000, 1000); // one unit a pixel
    glMatrixMode(GL_MODELVIEW);
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    RenderScene(State, GL_RENDER);
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<std::array<double, 3>> points;
    for (GLint i = 0; i < count;) {
        if (GLint(buffer[size_t(i)]) == GL_POINT_TOKEN) {
            points.push_back({buffer[size_t(i) + 1] - Size / 2.0,
                              buffer[size_t(i) + 2] - Size / 2.0,
                              -1000.0 * (2 * buffer[size_t(i) + 3] - 1)});
            i += 4;
        } else { // the cube's polygons
            i += 2 + 3 * GLint(buffer[size_t(i) + 1]);
        }
    }
    ASSERT_EQ(points.size(), 3u);

    const double rad = M_PI / 180;
    const double ax = c.X * rad, ay = c.Y * rad, az = c.Z * rad;
    const double scale[3] = {20, 30, 40};
    for (int k = 0; k < 3; ++k) {
        std::array<double, 3> v = {0, 0, 0};
        v[size_t(k)] = scale[k];
        // Rz, then Ry, then Rx, applied to the scaled point: Rx . Ry . Rz . S . v.
        v = {v[0] * std::cos(az) - v[1] * std::sin(az), v[0] * std::sin(az) + v[1] * std::cos(az),
             v[2]};
        v = {v[0] * std::cos(ay) + v[2] * std::sin(ay), v[1],
             -v[0] * std::sin(ay) + v[2] * std::cos(ay)};
        v = {v[0], v[1] * std::cos(ax) - v[2] * std::sin(ax),
             v[1] * std::sin(ax) + v[2] * std::cos(ax)};
        EXPECT_NEAR(points[size_t(k)][0], 5 + v[0], 1e-2) << "unit axis " << k;
        EXPECT_NEAR(points[size_t(k)][1], 6 + v[1], 1e-2) << "unit axis " << k;
        EXPECT_NEAR(points[size_t(k)][2], 7 + v[2], 0.1) << "unit axis " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, RotationFields,
                         testing::Values(TRotationCase{90, 0, 0}, TRotationCase{0, 90, 0},
                                         TRotationCase{0, 0, 90}, TRotationCase{30, 45, 60}),
                         [](const testing::TestParamInfo<TRotationCase>& info) {
                             const TRotationCase& c = info.param;
                             return "X" + std::to_string(int(c.X)) + "Y" +
                                    std::to_string(int(c.Y)) + "Z" + std::to_string(int(c.Z));
                         });

// The names a selection pass answers for a 3 x 3 pixel region about a window point, the way
// a pick runs it: the pick matrix before the view's projection.
std::vector<GLuint> NamesAt(const TEditorState& state, QPoint at) {
    std::vector<GLuint> buffer(1024);
    glSelectBuffer(GLsizei(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    GLint viewport[4] = {0, 0, Size, Size};
    gluPickMatrix(at.x(), at.y(), 3, 3, viewport);
    ApplyView(state, Size, Size);
    glMatrixMode(GL_MODELVIEW);
    RenderScene(state, GL_SELECT);
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<GLuint> names;
    for (GLint h = 0, i = 0; h < hits; ++h) {
        const GLuint count = buffer[size_t(i)];
        if (count > 0)
            names.push_back(buffer[size_t(i) + 2 + count]); // the innermost name
        i += 3 + GLint(count);
    }
    return names;
}

// Each handle is drawn at its own place: a selection pass at the window point of one
// handle's place on a selected box of unequal sides answers that handle's code, and no
// other handle's.
TEST_F(RenderTest, SelectionAtEachHandlesPlaceAnswersItsCode) {
    struct THandlePlace {
        GLuint Code;
        double X, Y, Z; // in the handle box, 0..1 on each side
    };
    const THandlePlace places[] = {
        {8, 0.5, 0, 0},  {9, 0.5, 0, 1},  {10, 0, 0.5, 1}, {11, 0, 0.5, 0},
        {12, 0.5, 1, 0}, {13, 0.5, 1, 1}, {14, 1, 0.5, 1}, {15, 1, 0.5, 0},
        {16, 1, 0, 0},   {17, 1, 0, 1},   {18, 1, 1, 1},   {19, 1, 1, 0},
        {20, 0, 1, 0},   {21, 0, 1, 1},   {22, 0, 0, 1},   {23, 0, 0, 0},
    };
    State.ViewIndex = ViewDuvu;
    TCube& cube = AddCube(0.5f, 0.5f, 0.5f);
    cube.Data.Position = MakeVec4(0, 0, 0);
    cube.Data.Size = MakeVec4(16, 24, 32);
    State.SelectedIndex = 1;
    ZoomTo(40);
    Draw(); // leaves the matrices that place scene points in the window
    std::vector<QPoint> windowPoints;
    for (const THandlePlace& h : places) // the cube's handle box runs from -size/2 to size/2
        windowPoints.push_back(WindowPoint(16 * (h.X - 0.5), 24 * (h.Y - 0.5), 32 * h.Z));

    for (size_t i = 0; i < std::size(places); ++i) {
        const std::vector<GLuint> names = NamesAt(State, windowPoints[i]);
        std::vector<GLuint> handles;
        for (GLuint name : names)
            if (name >= 8 && name <= 23)
                handles.push_back(name);
        EXPECT_EQ(handles, std::vector<GLuint>{places[i].Code})
            << "at the place of handle " << places[i].Code;
    }
}

} // namespace
