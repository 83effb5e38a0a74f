// The display-free commands and their messages.
#include "offscreen/OffscreenCommands.h"

#include "offscreen/EglContext.h"
#include "offscreen/ExportStrip.h"
#include "offscreen/Thumbnail.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<TEglContext> MakeContext() {
    std::string error;
    std::unique_ptr<TEglContext> gl = TEglContext::Create(error);
    if (!gl)
        std::fprintf(stderr, "tessarine: cannot draw without a display: %s\n", error.c_str());
    return gl;
}
} // namespace

int ExportScenes(const std::vector<std::string>& scenes, const std::string& textureStart) {
    const std::unique_ptr<TEglContext> gl = MakeContext();
    if (!gl)
        return 1;
    int status = 0;
    for (const std::string& scene : scenes) {
        std::string message, unusableTextures;
        const auto strip = ExportStrip(*gl, scene, textureStart, message, unusableTextures);
        if (!unusableTextures.empty())
            std::fprintf(stderr, "tessarine: %s: warning: %s\n", scene.c_str(),
                         unusableTextures.c_str());
        if (strip) {
            std::printf("%s\n", strip->c_str());
            std::fflush(stdout);
        } else {
            std::fprintf(stderr, "tessarine: %s: %s\n", scene.c_str(), message.c_str());
            status = 1;
        }
    }
    return status;
}

int MakeThumbnail(int size, const std::string& input, const std::string& output,
                  const std::string& textureStart) {
    // llvmpipe, Mesa's software renderer, compiles every shader with LLVM. A thumbnail draws
    // one small picture, for which LLVM's optimisation passes take longer than the drawing
    // they speed up: without them a thumbnail takes about two thirds of the time where no
    // shader cache keeps the compiled shaders (a file manager's sandbox), and draws the same
    // pixels. Drivers that do not compile through LLVM ignore it; a value of the user's own is
    // kept.
    setenv("GALLIVM_PERF", "nopt", 0);
    const std::unique_ptr<TEglContext> gl = MakeContext();
    if (!gl)
        return 1;
    std::string message;
    if (!WriteThumbnail(*gl, size, input, output, textureStart, message)) {
        std::fprintf(stderr, "tessarine: %s: %s\n", input.c_str(), message.c_str());
        return 1;
    }
    return 0;
}
