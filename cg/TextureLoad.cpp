// Loading a stored texture name, and why it could not be used.
#include "cg/TextureLoad.h"

#include "cg/CgTexture.h"
#include "cg/SafeFile.h"
#include "cg/TextureRoots.h"

#include <cstdint>

namespace {
// Why the file at path cannot be a texture before its pixels are read, judged from its
// first bytes: the loader's own errors name the whole path and say less.
std::optional<std::string> FileProblem(const std::string& path) {
    TRegularFile file(path);
    switch (file.State()) {
    case TRegularFile::TState::Open:
        break;
    case TRegularFile::TState::Missing:
        return "no such file";
    case TRegularFile::TState::NotRegular:
        return "not a regular file";
    case TRegularFile::TState::CannotOpen:
        return "cannot be opened";
    }
    uint8_t size[8];
    if (file.Read(size, sizeof size) != int64_t(sizeof size))
        return "not a texture file";
    const auto side = [&size](int at) {
        return int32_t(uint32_t(size[at]) | uint32_t(size[at + 1]) << 8 |
                       uint32_t(size[at + 2]) << 16 | uint32_t(size[at + 3]) << 24);
    };
    if (side(0) > 1024 || side(4) > 1024)
        return "larger than 1024 x 1024";
    return std::nullopt;
}
} // namespace

std::optional<std::string> LoadStoredTexture(TCGTexture& texture, const TTextureRoots& roots,
                                             const std::string& storedName) {
    const TTextureLookup found = roots.Resolve(storedName);
    if (!found.Problem.empty())
        return found.Problem;
    if (auto problem = FileProblem(found.Path))
        return problem;
    try {
        texture.LoadFromFile(found.Path);
    } catch (const std::exception&) {
        return "not a texture file";
    }
    return std::nullopt;
}
