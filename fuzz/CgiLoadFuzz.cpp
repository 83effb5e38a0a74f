// Fuzz target: any byte string as a *.cgi file must load or fail with the library's errors.
#include "cg/CgError.h"
#include "cg/CgTexture.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {
// One scratch file per process; the loader only reads files by name.
const std::string& ScratchPath() {
    static const std::string path = "/tmp/cgi_load_fuzz_" + std::to_string(getpid()) + ".cgi";
    return path;
}

bool WriteScratch(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(ScratchPath().c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteScratch(data, size))
        return 0;
    TCGTexture texture;
    try {
        texture.LoadFromFile(ScratchPath());
    } catch (const ECGInOutError&) {
        return 0;
    }
    // A loaded texture holds its whole power-of-two store; touch its last pixel.
    const int64_t count = int64_t(texture.Width()) * texture.Height();
    if (count != texture.Count() || count < 1)
        __builtin_trap();
    (void)texture.GetPixel(texture.Width() - 1, texture.Height() - 1);
    return 0;
}
