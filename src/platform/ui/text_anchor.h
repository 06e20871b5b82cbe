#pragma once
// TextAnchor: where text (or a layout's children) sits inside a rectangle.
namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

void RegisterTextAnchorNames();            // content names "UpperLeft" .. "LowerRight" (the types that use it call this)
TextAnchor ValidTextAnchor(TextAnchor a);  // a itself, or UpperLeft when content gave a number out of range

}  // namespace engine
