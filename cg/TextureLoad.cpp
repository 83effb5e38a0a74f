// Loading a stored texture name, and why it could not be used.
#include "cg/TextureLoad.h"

#include "cg/CgTexture.h"
#include "cg/SafeFile.h"
#include "cg/TextureRoots.h"
#include "cg/TextureStore.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {
// Why the file at path, which the loader refused, cannot be a texture, judged from its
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
    if (side(0) > MaxTextureFileSide || side(4) > MaxTextureFileSide)
        return "larger than 1024 x 1024";
    return std::nullopt;
}

std::shared_ptr<TCGTexture> LoadOnce(const TTextureRoots& roots, const std::string& storedName,
                                     std::string& problem) {
    const TTextureLookup found = roots.Resolve(storedName);
    if (!found.Problem.empty()) {
        problem = found.Problem;
        return nullptr;
    }
    try {
        return SharedTextures().Get(found.Path);
    } catch (const std::exception&) {
        problem = FileProblem(found.Path).value_or("not a texture file");
        return nullptr;
    }
}

// What the scene being read has looked up so far, by roots and stored name, while a
// TTextureOpening lives (the outermost one, when they nest).
struct TOpened {
    std::shared_ptr<TCGTexture> Texture;
    std::string Problem;
};
using TOpenedTextures = std::map<std::pair<std::vector<std::string>, std::string>, TOpened>;
TOpenedTextures* Opened = nullptr;
int Openings = 0;
} // namespace

TTextureOpening::TTextureOpening() {
    if (Openings++ == 0)
        Opened = new TOpenedTextures;
}

TTextureOpening::~TTextureOpening() {
    if (--Openings == 0) {
        delete Opened;
        Opened = nullptr;
    }
}

std::shared_ptr<TCGTexture> LoadStoredTexture(const TTextureRoots& roots,
                                              const std::string& storedName, std::string& problem) {
    if (!Opened)
        return LoadOnce(roots, storedName, problem);
    const auto key = std::make_pair(roots.Roots(), storedName);
    auto known = Opened->find(key);
    if (known == Opened->end()) {
        TOpened opened;
        opened.Texture = LoadOnce(roots, storedName, opened.Problem);
        known = Opened->emplace(key, std::move(opened)).first;
    }
    problem = known->second.Problem;
    return known->second.Texture;
}
