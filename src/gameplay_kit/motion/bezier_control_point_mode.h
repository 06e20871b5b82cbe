#pragma once
// How the two handles beside a spline anchor are kept: Free (independent), Aligned (on one
// line through the anchor, each with its own length), Mirrored (point reflections).
namespace TBGameplay {

enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

}  // namespace TBGameplay
