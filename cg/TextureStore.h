// TTextureStore: one decoded picture and one GL texture per texture file version, shared by
// every object that names the file and freed with the last of them.
#pragma once

#include "cg/CgTexture.h"

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What tells one version of a file from another: a file renamed over the old one is another
// inode, one written in place has another size or modification time.
struct TFileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
    bool operator==(const TFileIdentity&) const = default;
};

// The identity of the file at path as it is now; nothing for a missing file.
std::optional<TFileIdentity> FileIdentity(const std::string& path);

class TTextureStore {
public:
    // The texture of the file at path (a path already resolved against the texture roots),
    // read only when the store holds no texture of this version of the file. Throws the
    // load error of TCGTexture::LoadFromFile. Callers share the texture: never change it.
    std::shared_ptr<TCGTexture> Get(const std::string& path);

    // The files of the textures still in use, each once.
    std::vector<std::string> HeldFiles() const;
    // Textures still in use.
    int Entries() const;

private:
    struct TEntry {
        std::string Path;
        TFileIdentity Identity;
        std::weak_ptr<TCGTexture> Texture;
    };
    void ForgetReleased() const;

    mutable std::vector<TEntry> FEntries;
};

// The store of the program's objects (used on the window's thread only).
TTextureStore& SharedTextures();
