// The export's file name: beside the scene, never a bare ".bmp".
#include "editing/ExportRules.h"

#include <gtest/gtest.h>

namespace {
TEST(ExportFileName, ReplacesTheSceneExtensionOrAppends) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/chair.cgs", "/home/u/chair.bmp"},
        {"/home/u/CHAIR.CGS", "/home/u/CHAIR.bmp"},
        {"/home/u/a.b", "/home/u/a.b.bmp"},
        {"/home/u/table", "/home/u/table.bmp"},
        {"/d.cgs/x", "/d.cgs/x.bmp"},
        {"cgs", "cgs.bmp"},
    };
    // Only a trailing .cgs, in any letter case, is replaced. Other extensions stay and get .bmp
    // appended. A .cgs in a folder name, or a dotless "cgs", is not an extension.
    for (auto [scene, strip] : cases)
        EXPECT_EQ(ExportFileName(scene), std::optional<std::string>(strip)) << scene;
    // An empty scene name gives no export name at all.
    EXPECT_FALSE(ExportFileName(""));
}
} // namespace
