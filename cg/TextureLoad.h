// Loading the texture a stored name stands for, with a short reason ("no such file") when
// it cannot be used, for the messages that list unusable textures.
#pragma once

#include <memory>
#include <string>

class TCGTexture;
class TTextureRoots;

// The texture of storedName's file under the first root that holds it, shared with every
// other user of that file version (see TTextureStore). Null when it cannot be used, and
// problem says why.
std::shared_ptr<TCGTexture> LoadStoredTexture(const TTextureRoots& roots,
                                              const std::string& storedName, std::string& problem);

// While one lives (a scene being read), each stored name is looked up and its file looked
// at once, and the objects naming it again take the same texture, or the same problem: a
// scene's objects mostly share a few files.
class TTextureOpening {
public:
    TTextureOpening();
    ~TTextureOpening();
    TTextureOpening(const TTextureOpening&) = delete;
    TTextureOpening& operator=(const TTextureOpening&) = delete;
};
