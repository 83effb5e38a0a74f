// TTextureStore: shared textures keyed by file and file version.
#include "cg/TextureStore.h"

#include <sys/stat.h>

#include <algorithm>

namespace {
// A file rewritten while it was read is read again, a few times at most; past that its
// texture is handed out unshared, so that no later caller takes it for a version it is not.
constexpr int ReadAttempts = 3;
} // namespace

std::optional<TFileIdentity> FileIdentity(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return TFileIdentity{st.st_dev, st.st_ino, int64_t(st.st_size),
                         int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::shared_ptr<TCGTexture> TTextureStore::Get(const std::string& path) {
    ForgetReleased();
    std::shared_ptr<TCGTexture> texture;
    for (int attempt = 0; attempt < ReadAttempts; ++attempt) {
        const std::optional<TFileIdentity> before = FileIdentity(path);
        if (before) {
            for (const TEntry& entry : FEntries)
                if (entry.Path == path && entry.Identity == *before)
                    return entry.Texture.lock();
        }
        texture = std::make_shared<TCGTexture>();
        texture->LoadFromFile(path); // a missing file throws here
        if (before && FileIdentity(path) == before) {
            FEntries.push_back({path, *before, texture});
            return texture;
        }
    }
    return texture;
}

void TTextureStore::ForgetReleased() const {
    std::erase_if(FEntries, [](const TEntry& entry) { return entry.Texture.expired(); });
}

std::vector<std::string> TTextureStore::HeldFiles() const {
    ForgetReleased();
    std::vector<std::string> files;
    for (const TEntry& entry : FEntries)
        if (std::find(files.begin(), files.end(), entry.Path) == files.end())
            files.push_back(entry.Path);
    return files;
}

int TTextureStore::Entries() const {
    ForgetReleased();
    return int(FEntries.size());
}

TTextureStore& SharedTextures() {
    static TTextureStore store;
    return store;
}
