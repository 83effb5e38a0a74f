// The benchmarks' 99-object scene and its GL context.
#include "BenchScene.h"

#include "cg/CgTexture.h"
#include "editing/CreateObject.h"
#include "render/ApplyView.h"
#include "render/RendererMemory.h"
#include "render/RenderScene.h"
#include "scene/BaseObject.h"
#include "scene/ObjectTypes.h"
#include "support/GlTestContext.h"

#include <GL/gl.h>
#include <memory>

// Both statics are built on the first call only; later calls reuse the same shared scene and
// change only its render mode and grid size, so any other edit a benchmark makes stays for later
// callers.
TEditorState& BenchScene(int renderMode, int gridSize) {
    // Declared before the scene, so the GL context exists before any object is created.
    static GlTestContext context = [] {
        KeepRendererMemory(); // as the program does
        return GlTestContext(BenchWidth, BenchHeight);
    }();
    static TEditorState state = [] {
        TEditorState s;
        ResetScene(s);
        SetupLights(s);
        for (int i = 0; i < MaxObjects; ++i) {
            // Object types cycle through the whole range; with twelve types, i = 13 gives
            // FirstObjectType + 1.
            CreateObject(s, FirstObjectType + i % (LastObjectType - FirstObjectType + 1));
            // CreateObject appends, so the new object sits at index ObjectCount; object slots
            // start at 1.
            TBaseObject& obj = *s.Objects[s.ObjectCount];
            // Ten objects to a row, 20 apart, centred on the origin: i = 37 lands at x = 7 * 20 -
            // 100 = 40 and y = 3 * 20 - 100 = -40.
            obj.SetXPos(float(i % 10) * 20 - 100);
            obj.SetYPos(float(i / 10) * 20 - 100);
        }
        s.SelectedIndex = 50;
        return s;
    }();
    state.RenderMode = renderMode;
    state.GridSize = gridSize;
    return state;
}

TEditorState& TexturedBenchScene(int renderMode) {
    TEditorState& state = BenchScene(renderMode, 8);
    for (int i = 1; i <= state.ObjectCount; ++i) {
        TBaseObject& object = *state.Objects[i];
        // Objects that already have a texture keep it, so repeated calls make no new textures.
        if (object.Texture)
            continue;
        object.Texture = std::make_unique<TCGTexture>();
        object.Texture->SetWidth(64);
        object.Texture->SetHeight(64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                object.Texture->SetPixel(x, y, ((x ^ y) & 8) ? 0xFF3080C0u : 0xFFE0E0E0u);
        object.Data.Textured = true;
    }
    return state;
}

void LoadBenchProjection(const TEditorState& state) {
    LoadView(state, BenchWidth, BenchHeight);
}
