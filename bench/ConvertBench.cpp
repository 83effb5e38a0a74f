// Pixmill's conversion of one folder of 100 bitmaps of 640 x 480 (24 bits), without the
// rest after each file, against ImageMagick scaling the same folder to 64 x 64 RGBA in one
// mogrify process. Both are timed on the wall clock, the folder being one iteration.
#include "cg/FileUtils.h"
#include "converter/Converter.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int Files = 100;
constexpr int Width = 640, Height = 480;

// The folder of bitmaps, made once: gradients with a per-file shift and some noise, so
// that no two files are alike.
const QTemporaryDir& Folder() {
    static const QTemporaryDir dir = [] {
        QTemporaryDir d;
        uint32_t noise = 12345;
        for (int i = 0; i < Files; ++i) {
            QImage picture(Width, Height, QImage::Format_RGB32);
            for (int y = 0; y < Height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                for (int x = 0; x < Width; ++x) {
                    noise = noise * 1103515245 + 12345;
                    line[x] = qRgb((x + i) & 0xFF, (y * 2 + i) & 0xFF, (noise >> 24) & 0x3F);
                }
            }
            picture.save(QDir(d.path()).filePath(QString("tex%1.bmp").arg(i, 3, 10, QChar('0'))),
                         "BMP");
        }
        return d;
    }();
    return dir;
}

void SetFilesPerIteration(benchmark::State& bench) {
    bench.SetItemsProcessed(bench.iterations() * Files);
}

void BM_PixmillFolder(benchmark::State& bench) {
    const QString folder = Folder().path();
    TConvertSteps steps;
    steps.Pause = std::chrono::milliseconds(0);
    for (auto _ : bench) {
        QStringList names = ListBitmapFiles(folder);
        SortWithoutCase(names);
        ConvertFiles(folder, names, steps);
    }
    SetFilesPerIteration(bench);
}

void BM_MogrifyFolder(benchmark::State& bench) {
    const QString mogrify = QStandardPaths::findExecutable("mogrify");
    if (mogrify.isEmpty()) {
        bench.SkipWithError("ImageMagick's mogrify is not installed");
        return;
    }
    const QDir folder(Folder().path());
    const QTemporaryDir out;
    QStringList args = {"-path", out.path(), "-resize", "64x64!", "-depth", "8", "-format", "rgba"};
    for (const QString& name : folder.entryList({"*.bmp"}, QDir::Files, QDir::Name))
        args << folder.filePath(name);
    for (auto _ : bench) {
        QProcess process;
        process.start(mogrify, args);
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            bench.SkipWithError("mogrify failed");
            return;
        }
    }
    SetFilesPerIteration(bench);
}

void FolderRuns(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->UseRealTime() // mogrify's work is done in another process
        ->MinTime(0.5)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_PixmillFolder)->Apply(FolderRuns);
BENCHMARK(BM_MogrifyFolder)->Apply(FolderRuns);

} // namespace

BENCHMARK_MAIN();
