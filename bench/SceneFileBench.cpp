// Writing and reading a 99-object scene (the twelve classes in turn) as a scene file:
// over an in-memory stream, and as the file commands do it on disk (the save through a
// temporary file, flushed and renamed; the load reading the whole file first), with and
// without a 64 x 64 texture on every object; and the recovery copy of such a scene.
#include "cg/CgTexture.h"
#include "editing/CreateObject.h"
#include "editing/EditorState.h"
#include "editing/RecoveryKeeper.h"
#include "editing/SceneFiles.h"
#include "scene/BaseObject.h"
#include "scene/ObjectTypes.h"
#include "scene/SceneFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <span>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / "scene_file_bench";
        fs::create_directories(f / "textures" / "Wood");
        TCGTexture texture;
        texture.SetWidth(64);
        texture.SetHeight(64);
        texture.SaveToFile((f / "textures" / "Wood" / "oak.cgi").string());
        return f;
    }();
    return folder;
}

// The scene, textured or not; the textured one's records name the texture above.
TEditorState& Scene(bool textured) {
    static TEditorState scenes[2];
    TEditorState& s = scenes[textured];
    if (s.ObjectCount == 0) {
        ResetScene(s);
        s.StartDirectory = Folder().string();
        for (int i = 0; i < MaxObjects; ++i)
            CreateObject(s, FirstObjectType + i % (LastObjectType - FirstObjectType + 1));
        if (textured) {
            for (int i = 1; i <= s.ObjectCount; ++i) {
                s.Objects[i]->Data.Textured = true;
                s.Objects[i]->Data.TextureName = "textures\\Wood\\oak.cgi";
            }
        }
    }
    return s;
}

std::string SceneBytes(const TEditorState& s) {
    std::ostringstream out;
    WriteScene(out, std::span(s.Objects.begin() + 1, size_t(s.ObjectCount)));
    return out.str();
}

void PerObject(benchmark::State& state) {
    state.SetItemsProcessed(int64_t(state.iterations()) * MaxObjects);
}

void BM_WriteStream(benchmark::State& state) {
    const TEditorState& s = Scene(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SceneBytes(s));
    PerObject(state);
}

void BM_ReadStream(benchmark::State& state) {
    const TEditorState& s = Scene(state.range(0));
    const std::string bytes = SceneBytes(s);
    for (auto _ : state) {
        std::istringstream in(bytes);
        TSceneReadResult scene = ReadScene(in, SceneTextureRoots(s));
        if (scene.Objects.size() != size_t(MaxObjects))
            state.SkipWithError("the scene did not read");
        benchmark::DoNotOptimize(scene);
    }
    PerObject(state);
}

void BM_SaveFile(benchmark::State& state) {
    TEditorState& s = Scene(state.range(0));
    const std::string path = (Folder() / "bench.cgs").string();
    for (auto _ : state)
        if (SaveSceneToFile(s, path).Outcome != TSaveOutcome::Saved)
            state.SkipWithError("the scene did not save");
    PerObject(state);
}

void BM_LoadFile(benchmark::State& state) {
    TEditorState& s = Scene(state.range(0));
    const std::string path = (Folder() / "load.cgs").string();
    SaveSceneToFile(s, path);
    TEditorState target;
    ResetScene(target);
    target.StartDirectory = Folder().string();
    for (auto _ : state)
        if (LoadSceneFromFile(target, path).Outcome != TLoadOutcome::Loaded)
            state.SkipWithError("the scene did not load");
    PerObject(state);
}

// The recovery copy. What the window's thread pays: a look at the scene after a change
// (the scene as Save writes it, compared with the last look). What the writing thread
// pays, off the window's thread: the copy and its name through the safe replace, flushed.
void BM_RecoveryLook(benchmark::State& state) {
    TEditorState& s = Scene(state.range(0));
    TRecoveryKeeper keeper((Folder() / "recovery-look").string(), nullptr);
    keeper.SceneIsClean(s);
    int64_t now = 0;
    for (auto _ : state) {
        s.Objects[1]->SetXPos(float(now % 64)); // a change at every look, as in a drag
        keeper.Look(s, now += TRecoveryKeeper::LookIntervalMs);
    }
    keeper.Wait();
    PerObject(state);
}

void BM_RecoveryWrite(benchmark::State& state) {
    const std::string bytes = SceneBytes(Scene(state.range(0)));
    TRecoveryStore store((Folder() / "recovery-write").string());
    for (auto _ : state)
        if (store.Write(bytes, "/home/user/scene.cgs", 0))
            state.SkipWithError("the copy was not written");
    store.Remove();
    PerObject(state);
}

// Argument: 0 untextured, 1 every object textured.
BENCHMARK(BM_WriteStream)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadStream)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecoveryLook)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecoveryWrite)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
