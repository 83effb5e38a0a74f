// A file manager's thumbnail of the 99-object scene, every object textured, beside the
// windowed program's start-up to the first frame of the same scene: both are whole
// processes. The window is this program run again as a child, which makes the main window
// as tessarine does (the beta box answered at once), opens the scene and ends at the first
// frame that shows it. Each runs with Mesa's shader cache (as on a desktop that has run
// them before) and without (as in a file manager's sandbox, where the cache cannot be kept).
#include "app/MainForm.h"
#include "editing/CreateObject.h"
#include "editing/SceneFiles.h"
#include "scene/BaseObject.h"
#include "support/ScriptedPrompter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QOpenGLWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>

namespace {
const char* const WindowOption = "--window-first-frame";

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// The scene in the benchmarks' folder, written once: 99 objects cycling through the twelve
// classes, spread over the ground, each wearing the starter library's oak.
QString ScenePath() {
    const QString path = Folder().filePath("bench.cgs");
    if (QFile::exists(path))
        return path;
    TEditorState state;
    ResetScene(state);
    for (int i = 0; i < MaxObjects; ++i) {
        CreateObject(state, i % 12 + 1);
        TBaseObject& object = *state.Objects[size_t(state.ObjectCount)];
        object.SetXPos(float(i % 10) * 20 - 90);
        object.SetYPos(float(i / 10) * 20 - 90);
        object.Data.Textured = true;
        object.Data.TextureName = "textures\\Wood\\oak.cgi";
    }
    SaveSceneToFile(state, QFile::encodeName(path).toStdString());
    return path;
}

// Runs program to its end in the source folder (where textures/ is); false on failure.
bool RunProcess(const QString& program, const QStringList& arguments, bool display,
                bool shaderCache) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!display) {
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
    }
    if (!shaderCache)
        env.insert("MESA_SHADER_CACHE_DISABLE", "true");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(TESS_SOURCE_DIR);
    process.start(program, arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Times whole runs of program, with the shader cache as the benchmark's argument says.
void TimeRuns(benchmark::State& bench, const QString& program, const QStringList& arguments,
              bool display, const char* failure) {
    for (auto _ : bench)
        if (!RunProcess(program, arguments, display, bench.range(0) != 0))
            bench.SkipWithError(failure);
}

void BM_Thumbnail(benchmark::State& bench) {
    TimeRuns(bench, TESSARINE_BIN,
             {"--thumbnail", "256", ScenePath(), Folder().filePath("bench.png")}, false,
             "the thumbnail was not written");
}

void BM_WindowFirstFrame(benchmark::State& bench) {
    TimeRuns(bench, QCoreApplication::applicationFilePath(), {WindowOption, ScenePath()}, true,
             "the window did not show the scene");
}

void ProcessRuns(benchmark::internal::Benchmark* b) {
    b->ArgName("shader_cache")
        ->Arg(1)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3)
        ->Repetitions(5);
}
BENCHMARK(BM_Thumbnail)->Apply(ProcessRuns);
BENCHMARK(BM_WindowFirstFrame)->Apply(ProcessRuns);

// The child: the main window with scene, ended at its first frame with all objects.
int WindowFirstFrame(int argc, char** argv) {
    QApplication app(argc, argv);
    TScriptedPrompter prompter;
    TMainForm form(prompter);
    form.State().StartDirectory = TESS_SOURCE_DIR;
    form.SetStartFile(QString::fromLocal8Bit(argv[2]));
    auto* viewport = form.findChild<QOpenGLWidget*>("Viewport");
    QObject::connect(viewport, &QOpenGLWidget::frameSwapped, &app, [&form] {
        if (form.State().ObjectCount == MaxObjects)
            QCoreApplication::quit();
    });
    form.show();
    return app.exec();
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], WindowOption) == 0)
        return WindowFirstFrame(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
