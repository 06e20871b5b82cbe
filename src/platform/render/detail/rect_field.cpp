/*
 * Reads a Rect from JSON, either as an array of four numbers or as an object with named keys, and
 * writes the result only once the whole value has passed its checks, so an error leaves the target
 * as it was.
 */
#include "platform/render/detail/rect_field.h"

namespace engine {

void FieldCodec<Rect>::Read(const nlohmann::json& v, Rect& out, LoadContext& ctx) {
    if (v.is_array()) {
        bool ok = v.size() == 4;
        for (const auto& e : v) ok = ok && e.is_number();
        if (!ok) {
            ctx.Error("expected a rect [x, y, width, height]");
            return;
        }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        return;
    }
    if (v.is_object()) {
        // Starting from the current value lets an object name just some keys: {"width": 5} over 1,
        // 2, 3, 4 gives 1, 2, 5, 4.
        Rect r = out;
        for (const auto& [key, value] : v.items()) {
            float* target = key == "x" ? &r.x : key == "y" ? &r.y : key == "width" ? &r.width : key == "height" ? &r.height : nullptr;
            if (!target) {
                ctx.Error("unknown rect key \"" + key + "\" (x, y, width, height)");
                return;
            }
            if (!value.is_number()) {
                ctx.Error("rect key \"" + key + "\" expects a number, found " + JsonKindName(value));
                return;
            }
            *target = value.get<float>();
        }
        out = r;
        return;
    }
    ctx.Error(std::string("expected a rect, found ") + JsonKindName(v));
}

}  // namespace engine
