// Fuzz target: any byte string as a scene file must read or be refused, never crash or
// hang; a scene that reads must write back to bytes that read to the same scene.
#include "cg/CgTexture.h"
#include "cg/TextureRoots.h"
#include "scene/BaseObject.h"
#include "scene/SceneFile.h"

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

namespace {
// A start directory with one loadable texture, "textures\Wood\oak.cgi", so that textured
// records can load as well as fail.
const std::string& StartDirectory() {
    static const std::string dir = [] {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / "scene_read_fuzz";
        std::filesystem::create_directories(root / "textures" / "Wood");
        TCGTexture texture;
        texture.SetWidth(2);
        texture.SetHeight(2);
        texture.SaveToFile((root / "textures" / "Wood" / "oak.cgi").string());
        return root.string();
    }();
    return dir;
}

std::string Written(const std::vector<std::shared_ptr<TBaseObject>>& objects) {
    std::ostringstream out;
    WriteScene(out, objects);
    return out.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const TSceneReadResult scene = ReadScene(in, TTextureRoots({}, StartDirectory()));
    if (scene.Status != TSceneReadStatus::Loaded) {
        if (!scene.Objects.empty())
            __builtin_trap(); // a refused file hands out no objects
        return 0;
    }
    if (scene.Objects.size() > size_t(SceneMaxObjects))
        __builtin_trap();
    const std::string first = Written(scene.Objects);
    std::istringstream again(first);
    const TSceneReadResult reread = ReadScene(again, TTextureRoots({}, StartDirectory()));
    if (reread.Status != TSceneReadStatus::Loaded ||
        reread.Objects.size() != scene.Objects.size() || Written(reread.Objects) != first)
        __builtin_trap();
    return 0;
}
