// The peak memory of the 99-object scene opened from a scene file and drawn textured once:
// untextured, or every object naming one texture file of 1024 x 1024 (the largest a file
// may hold). Run once per case (the peak is the process's): texture_memory_bench
// untextured|shared. Prints the case and the peak resident size in MiB.
#include "bench/BenchScene.h"
#include "cg/CgTexture.h"
#include "editing/CreateObject.h"
#include "editing/SceneFiles.h"
#include "render/RenderScene.h"
#include "scene/BaseObject.h"
#include "scene/ObjectTypes.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
double PeakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0; // kB
    return -1;
}
} // namespace

int main(int argc, char** argv) {
    const bool textured = argc > 1 && std::strcmp(argv[1], "shared") == 0;
    TEditorState& state = BenchScene(RenderTextured, 8); // the context, current
    QTemporaryDir folder;
    const std::string start = folder.path().toStdString();
    std::filesystem::create_directories(start + "/textures/Wood");
    if (textured) { // the file is written only where it counts
        TCGTexture texture;
        texture.SetWidth(1024);
        texture.SetHeight(1024);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x)
                texture.SetPixel(x, y, 0xFF000000u | uint32_t(x ^ y));
        texture.SaveToFile(start + "/textures/Wood/big.cgi");
    }

    TEditorState scene;
    ResetScene(scene);
    scene.StartDirectory = start;
    for (int i = 0; i < MaxObjects; ++i) {
        CreateObject(scene, FirstObjectType + i % (LastObjectType - FirstObjectType + 1));
        scene.Objects[scene.ObjectCount]->Data.Textured = textured;
        scene.Objects[scene.ObjectCount]->Data.TextureName = "textures\\Wood\\big.cgi";
    }
    const std::string file = start + "/scene.cgs";
    SaveSceneToFile(scene, file);
    ResetScene(scene);
    if (LoadSceneFromFile(scene, file).Outcome != TLoadOutcome::Loaded) {
        std::fprintf(stderr, "the scene did not load\n");
        return 1;
    }
    scene.RenderMode = RenderTextured;
    LoadBenchProjection(scene);
    RenderScene(scene, GL_RENDER);
    glFinish();
    std::printf("%s %.1f\n", textured ? "shared" : "untextured", PeakMiB());
    (void)state;
    return 0;
}
