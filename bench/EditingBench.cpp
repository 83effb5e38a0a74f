// Frames and editing costs on the 99-object scene at 1024 x 768, in every render mode: the
// frame from cached geometry beside the immediate one (every primitive computed and every
// texture uploaded again, as before the cache), a hover pick and one drag step (the
// pointer-move rule plus the redraw it asks for). Every object is textured, so that the
// textured mode draws its textures.
#include "BenchScene.h"

#include "editing/Dragging.h"
#include "render/Picking.h"
#include "render/RenderScene.h"
#include "scene/BaseObject.h"
#include "support/ImmediatePass.h"

#include <benchmark/benchmark.h>

namespace {

void DrawFrame(const TEditorState& state) {
    LoadBenchProjection(state);
    RenderScene(state, GL_RENDER);
}

void BM_Frame(benchmark::State& bench) {
    const TEditorState& state = TexturedBenchScene(int(bench.range(0)));
    for (auto _ : bench)
        DrawFrame(state);
}

void BM_ImmediateFrame(benchmark::State& bench) {
    const TEditorState& state = TexturedBenchScene(int(bench.range(0)));
    for (auto _ : bench) {
        LoadBenchProjection(state);
        ImmediateRenderScene(state, GL_RENDER);
    }
}

// The pointer over the middle of the scene, where objects lie (in the wireframe modes
// only their edges pick, so there it may find nothing; the pass costs the same).
void BM_HoverPick(benchmark::State& bench) {
    const TEditorState& state = TexturedBenchScene(int(bench.range(0)));
    DrawFrame(state); // the frame on screen that the pointer moves over
    for (auto _ : bench)
        benchmark::DoNotOptimize(
            PickAt(state, BenchWidth, BenchHeight, BenchWidth / 2.0f, BenchHeight / 2.0f));
}

// A move drag of the selected object back and forth, one pointer step and one frame per
// iteration.
void BM_DragStep(benchmark::State& bench) {
    TEditorState& state = TexturedBenchScene(int(bench.range(0)));
    const TDragGeometry geometry{BenchWidth + 243, BenchHeight + 80, 243};
    const float x = state.Selected()->XPos();
    state.MovingObject = true;
    state.MouseMoveArmed = true;
    state.LastMouseX = 500;
    state.LastMouseY = 400;
    int step = 0;
    for (auto _ : bench) {
        const int px = (++step % 2) ? 520 : 500;
        if (MovePointer(state, geometry, px, 400, false) == TDragResult::Changed)
            DrawFrame(state);
    }
    ReleaseMouse(state);
    state.Selected()->SetXPos(x);
}

void Modes(benchmark::internal::Benchmark* b) {
    for (int mode = 0; mode <= 3; ++mode)
        b->Arg(mode);
    b->ArgNames({"mode"})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Frame)->Apply(Modes);
BENCHMARK(BM_ImmediateFrame)->Apply(Modes);
BENCHMARK(BM_HoverPick)->Apply(Modes);
BENCHMARK(BM_DragStep)->Apply(Modes);

} // namespace

BENCHMARK_MAIN();
