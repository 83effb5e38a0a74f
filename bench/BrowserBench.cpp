// Loading one texture-browser page of 100 textures of 64 x 64 with their thumbnails, as a
// tab change does (goal: at most 50 ms).
#include "cg/CgTexture.h"
#include "editing/TextureBrowser.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// The 100 files are written once before timing; each iteration loads the whole page from disk.
void BM_LoadTexturePage(benchmark::State& bench) {
    QTemporaryDir root;
    QDir(root.path()).mkpath("textures/Wood");
    TCGTexture texture;
    texture.SetWidth(64);
    texture.SetHeight(64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            texture.SetPixel(x, y, 0xFF000000u | uint32_t(x * 4) | uint32_t(y * 4) << 8);
    for (int i = 0; i < 100; ++i)
        texture.SaveToFile(
            QString("%1/textures/Wood/t%2.cgi").arg(root.path()).arg(i).toStdString());
    // The first root is left empty; only the second points at the temporary folder.
    const TTextureRoots roots({}, root.path().toStdString());
    for (auto _ : bench) {
        const TTexturePage page = LoadTexturePage(roots, "Wood");
        // A page with a missing thumbnail or any error fails the run instead of reporting a time.
        if (page.Thumbnails.size() != 100 || !page.Errors.empty())
            bench.SkipWithError("the page did not load");
    }
}

BENCHMARK(BM_LoadTexturePage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
