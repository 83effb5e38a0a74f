// The render pass on a full 99-object scene against a bare loop that issues the same GL
// geometry without the program's bookkeeping, in every render mode and at grid sizes 8
// and 2, at 1024 x 768 on the machine's GL (Mesa here).
#include "BenchScene.h"

#include "render/RenderScene.h"
#include "scene/BaseObject.h"
#include "scene/CylinderBase.h"
#include "scene/Disc.h"
#include "scene/MeshLimits.h"
#include "scene/ObjectTypes.h"
#include "scene/Sphere.h"
#include "scene/Torus.h"

#include <benchmark/benchmark.h>

namespace {

const GLfloat Black[4] = {0, 0, 0, 0};

void BM_RenderScene(benchmark::State& bench) {
    TEditorState& state = BenchScene(int(bench.range(0)), int(bench.range(1)));
    LoadBenchProjection(state);
    for (auto _ : bench)
        RenderScene(state, GL_RENDER);
}

// The same frame written out flat: the same clears, lines, materials, transforms and
// geometry calls, straight from precomputed values.
void BareFrame(const TEditorState& state) {
    glClearColor(0.7921569f, 0.7921569f, 0.7921569f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    DrawWorldAxes(state);
    DrawGrid(state);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    for (int i = 1; i <= state.ObjectCount; ++i) {
        TBaseObject& obj = *state.Objects[i];
        const TObjectData& d = obj.Data;
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, &d.Colour.R);
        glPushMatrix();
        glTranslatef(d.Position.x, d.Position.y, d.Position.z);
        glRotatef(d.Rotation.x, 1, 0, 0);
        glRotatef(d.Rotation.y, 0, 1, 0);
        glRotatef(d.Rotation.z, 0, 0, 1);
        glScalef(d.Size.x, d.Size.y, d.Size.z);
        glPolygonMode(state.RenderMode < 2 ? GL_FRONT_AND_BACK : GL_FRONT,
                      state.RenderMode < 2 ? GL_LINE : GL_FILL);
        if (state.RenderMode == 0)
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, Black);
        obj.DrawGeometry();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        if (i == state.SelectedIndex)
            DrawHandles(GL_RENDER);
        glPopMatrix();
    }
    glDisable(GL_LIGHT0);
    glPopAttrib();
    glFinish();
}

void BM_BareLoop(benchmark::State& bench) {
    TEditorState& state = BenchScene(int(bench.range(0)), int(bench.range(1)));
    LoadBenchProjection(state);
    for (auto _ : bench)
        BareFrame(state);
}

void Modes(benchmark::internal::Benchmark* b) {
    for (int grid : {8, 2})
        for (int mode = 0; mode <= 3; ++mode)
            b->Args({mode, grid});
    // Medians of repeated runs: llvmpipe's own threads make single runs noisy.
    b->ArgNames({"mode", "grid"})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_RenderScene)->Apply(Modes);
BENCHMARK(BM_BareLoop)->Apply(Modes);

// One object, its subdivision counts all set to count, filling the view: a whole flat-shaded
// frame with the grid and axes. Cones and cylinders are as wide as they are high, so their
// discs get as many rings as the side has stacks.
std::shared_ptr<TBaseObject> DenseObject(int typeId, int32_t count) {
    auto obj = NewObjectOfType(typeId);
    if (auto* sphere = dynamic_cast<TSphere*>(obj.get())) {
        sphere->Slices = sphere->Stacks = count;
    } else if (auto* torus = dynamic_cast<TTorus*>(obj.get())) {
        torus->Rings = torus->Sides = count;
    } else if (auto* disc = dynamic_cast<TDisk*>(obj.get())) {
        disc->Slices = disc->Loops = count;
    } else if (auto* body = dynamic_cast<TCylinderBase*>(obj.get())) {
        body->Slices = body->Stacks = count;
        body->CylinderHeight = body->BottomRadius;
    }
    obj->Data.Size = MakeVec4(150, 150, 150);
    obj->Data.Position = MakeVec4(0, 0, 0);
    return obj;
}

void BM_DenseObject(benchmark::State& bench) {
    BenchScene(RenderShaded, 8); // the context
    static TEditorState state = [] {
        TEditorState s;
        ResetScene(s);
        SetupLights(s);
        s.ViewIndex = ViewTop;
        return s;
    }();
    state.Objects[1] = DenseObject(int(bench.range(0)), int32_t(bench.range(1)));
    state.ObjectCount = 1;
    LoadBenchProjection(state);
    RenderScene(state, GL_RENDER); // compiles the object once, as its first frame does
    for (auto _ : bench)
        RenderScene(state, GL_RENDER);
    bench.SetLabel(TypeName(int(bench.range(0))));
}

// At the limit, and far above it (drawn at the limit).
void DenseCases(benchmark::internal::Benchmark* b) {
    for (int type : {TypeSphere, TypeCone, TypeCylinder, TypeTorus, TypeDisc})
        for (int64_t count : {int64_t(MaxMeshDivisions), int64_t(2000000000)})
            b->Args({type, count});
    b->ArgNames({"type", "count"})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_DenseObject)->Apply(DenseCases);

} // namespace

BENCHMARK_MAIN();
