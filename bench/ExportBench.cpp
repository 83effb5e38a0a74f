// One bitmap export of the 99-object scene, every object textured, beside four ordinary
// textured render passes of it, at 1024 x 768: the export's own cost is reading back four
// frames, scaling them into the strip and writing 196 KB.
#include "BenchScene.h"

#include "render/ExportFrame.h"
#include "render/RenderScene.h"
#include "scene/BaseObject.h"

#include <benchmark/benchmark.h>

#include <QSaveFile>
#include <QTemporaryDir>

namespace {

void BM_FourFrames(benchmark::State& bench) {
    TEditorState& state = TexturedBenchScene(RenderTextured);
    for (auto _ : bench)
        for (int k = 0; k < 4; ++k) {
            LoadBenchProjection(state);
            RenderScene(state, GL_RENDER);
        }
}

void BM_Export(benchmark::State& bench) {
    TEditorState& state = TexturedBenchScene(RenderTextured);
    QTemporaryDir folder;
    const QString path = folder.filePath("scene.bmp");
    for (auto _ : bench) {
        const QImage strip = RenderExportStrip(state, BenchWidth, BenchHeight, [] {});
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !strip.save(&file, "BMP") || !file.commit())
            bench.SkipWithError("the strip could not be written");
    }
}

BENCHMARK(BM_FourFrames)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
