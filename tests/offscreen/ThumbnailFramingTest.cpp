// Whether a drawing bears out the extent a thumbnail was framed on: the pixels it covered
// reach each side of the extent, short by at most two pixels, and nowhere beyond it.
#include "offscreen/ThumbnailFraming.h"

#include <gtest/gtest.h>

namespace {

constexpr int Side = 100;

// A depth buffer of Side x Side with the pixels of columns x0..x1 and rows y0..y1 covered.
std::vector<GLfloat> Covering(int x0, int x1, int y0, int y1) {
    std::vector<GLfloat> depth(size_t(Side) * Side, 1.0f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            depth[size_t(y) * Side + size_t(x)] = 0.5f;
    return depth;
}

TEST(ThumbnailFraming, ADrawingCoversTheExtentWhenItReachesEachSideAndNoFarther) {
    TEditorState state;
    state.ViewLeft = state.ViewBottom = -50; // one view unit to the pixel
    state.ViewRight = state.ViewTop = 50;
    const TViewExtent extent{-40, 40, -30, 30}; // pixels 10..90 across, 20..80 up
    const struct {
        const char* Name;
        int X0, X1, Y0, Y1;
        bool Covers;
    } cases[] = {
        {"every pixel centre inside", 10, 89, 20, 79, true},
        {"two pixels short at the right, as at a sharp tip", 10, 87, 20, 79, true},
        {"two pixels short at the bottom", 10, 89, 22, 79, true},
        {"three pixels short at the left", 13, 89, 20, 79, false},
        {"three pixels short at the top", 10, 89, 20, 76, false},
        {"a pixel beyond the left", 9, 89, 20, 79, false},
        {"a pixel beyond the top", 10, 89, 20, 80, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoversExtent(state, Covering(c.X0, c.X1, c.Y0, c.Y1), Side, extent), c.Covers)
            << c.Name;
    EXPECT_FALSE(CoversExtent(state, std::vector<GLfloat>(size_t(Side) * Side, 1.0f), Side, extent))
        << "nothing covered";
}

} // namespace
