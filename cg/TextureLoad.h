// Loading the texture a stored name stands for, with a short reason ("no such file") when
// it cannot be used, for the messages that list unusable textures.
#pragma once

#include <optional>
#include <string>

class TCGTexture;
class TTextureRoots;

// Loads storedName's file from the first root that holds it into texture. Nothing on
// success; otherwise why the texture cannot be used, and texture is as it was.
std::optional<std::string> LoadStoredTexture(TCGTexture& texture, const TTextureRoots& roots,
                                             const std::string& storedName);
