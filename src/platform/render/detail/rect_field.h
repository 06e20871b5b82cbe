#pragma once
// Content form of a Rect field: [x, y, width, height] or {"x": .., "y": .., "width": .., "height": ..}.
#include "platform/content/field_codec.h"
#include "platform/runtime/rect.h"

namespace engine {

template <>
struct FieldCodec<Rect> {
    static void Read(const nlohmann::json& v, Rect& out, LoadContext& ctx);
    static void Copy(const Rect& s, Rect& d, CopyContext&) { d = s; }
};

}  // namespace engine
