// Running an object's DrawGeometry in GL feedback mode with window coordinates that are
// the object's own coordinates, exactly: the clip w of every vertex is a power of two and
// the viewport maps normalised coordinates to window ones unchanged.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <vector>

class TBaseObject;

// The clip w of every vertex: anything up to 2^40 in size stays inside the clip volume.
constexpr float FeedbackReach = 1099511627776.0f;
// 8 million values, 32 MB: denser geometry is not fed back.
constexpr size_t MaxFeedbackValues = size_t(1) << 23;

// Saves the GL state a feedback run changes (attributes, the three matrices, the viewport)
// and puts it back when it goes. Needs a current context in render mode.
class TGeometryFeedback {
public:
    TGeometryFeedback();
    ~TGeometryFeedback();
    TGeometryFeedback(const TGeometryFeedback&) = delete;
    TGeometryFeedback& operator=(const TGeometryFeedback&) = delete;

    // Feeds back DrawGeometry in the given feedback type, with the object's axis first on
    // window x and second on window y (scaled down by FeedbackReach) and window z not
    // exact. Leaves the modelview matrix as DrawGeometry leaves it. False when the
    // values would not fit in MaxFeedbackValues.
    bool Run(TBaseObject& object, int first, int second, GLenum type, std::vector<GLfloat>& values);
};
