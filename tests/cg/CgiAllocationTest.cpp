// A texture file that announces a huge picture, or a larger one than allowed, is refused
// before its store is allocated. This test program counts its own allocations: every operator new
// goes through the one below, which notes the largest request while a load is watched and refuses
// any request above 64 MiB then, as a machine short of memory would.
#include "cg/CgTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {
constexpr size_t AllocationLimit = size_t(64) << 20;
bool Watching = false;
size_t Largest = 0;
} // namespace

void* operator new(size_t size) {
    if (Watching) {
        Largest = std::max(Largest, size);
        if (size > AllocationLimit)
            throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace {

// A texture file: the 128-byte header announcing width x height, then `rows` rows; with
// `sparse`, a hole after them up to the whole announced size, so that the file claims its
// size honestly while taking almost nothing on disk.
std::string WriteCgi(const std::string& name, int32_t width, int32_t height, int32_t rows,
                     bool sparse = false) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::vector<char> bytes(128, 0);
    for (int i = 0; i < 4; ++i) {
        bytes[size_t(i)] = char(uint32_t(width) >> (8 * i));
        bytes[size_t(4 + i)] = char(uint32_t(height) >> (8 * i));
    }
    bytes[8] = 0x03;
    bytes.resize(bytes.size() + size_t(rows) * size_t(width) * 4, char(0x7F));
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    if (sparse)
        std::filesystem::resize_file(path, 128 + uintmax_t(width) * uintmax_t(height) * 4);
    return path;
}

// Loads the file into t, watching the allocations: the largest request and the error.
size_t LoadWatched(TCGTexture& t, const std::string& path, std::string& error) {
    Largest = 0;
    Watching = true;
    try {
        t.LoadFromFile(path);
    } catch (const std::exception& e) {
        error = e.what();
    }
    Watching = false;
    return Largest;
}

TEST(TextureFileAllocation, AFileAnnouncingAHugePictureIsRefusedBeforeItsStore) {
    struct TCase {
        int32_t Width, Height, Rows;
        bool Sparse;
        const char* Error; // the message without the file's name
    };
    const TCase cases[] = {
        // Short files of the largest size allowed: refused before their 4 MiB store.
        {1024, 1024, 0, false, "Read beyond end of file: "},
        {1024, 1024, 1, false, "Read beyond end of file: "},
        // A whole file of a gigabyte's picture, sparse on disk, and one just too wide.
        {16384, 16384, 1, true, "Invalid texture size 16384 x 16384 in file "},
        {1025, 1024, 1, true, "Invalid texture size 1025 x 1024 in file "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + ", " +
                     std::to_string(c.Rows) + " rows stored" + (c.Sparse ? ", sparse" : ""));
        const std::string path = WriteCgi("huge.cgi", c.Width, c.Height, c.Rows, c.Sparse);
        TCGTexture t;
        std::string error;
        EXPECT_LT(LoadWatched(t, path, error), size_t(1) << 20);
        EXPECT_EQ(error, c.Error + path);
        EXPECT_EQ(t.Count(), 0);
        std::filesystem::remove(path);
    }
}

// The counter sees the loader's allocations: a file that holds its picture gets its store,
// also at the largest size allowed.
TEST(TextureFileAllocation, AWholeFileAllocatesItsStore) {
    for (const int32_t side : {64, 1024}) {
        SCOPED_TRACE(side);
        const std::string path = WriteCgi("whole.cgi", side, side, side);
        TCGTexture t;
        std::string error;
        EXPECT_GE(LoadWatched(t, path, error), size_t(side) * size_t(side) * 4);
        EXPECT_EQ(error, "");
        EXPECT_EQ(t.Count(), side * side);
        std::filesystem::remove(path);
    }
}

} // namespace
