/*
 * Reads one animation event from JSON and splits its method text into component type and method
 * name. Problems go to the load context; an event whose method is still empty afterwards is
 * dropped when its clip finishes loading.
 */
#include "platform/animation/animation_event.h"

namespace engine {

void FieldCodec<AnimationEvent>::Read(const nlohmann::json& v, AnimationEvent& out, LoadContext& ctx) {
    if (!v.is_object() || !v.contains("method") || !v["method"].is_string()) {
        ctx.Error("an animation event needs a \"method\" text");
        return;
    }
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "time" && it.key() != "method" && it.key() != "arg") ctx.Error("unknown key \"" + it.key() + "\" in an animation event");
    if (v.contains("time")) {
        if (v["time"].is_number()) out.time = v["time"].get<float>();
        else ctx.Error("an animation event's \"time\" must be a number");
    }
    std::string text = v["method"].get<std::string>();
    // Splits at the last dot: "A.B.Run" gives type "A.B" and method "Run".
    size_t dot = text.rfind('.');
    out.typeName = dot == std::string::npos ? "" : text.substr(0, dot);
    out.method = dot == std::string::npos ? text : text.substr(dot + 1);
    if (out.method.empty()) ctx.Error("an animation event's \"method\" is empty");
    if (v.contains("arg")) {
        const auto& a = v["arg"];
        if (a.is_boolean()) out.arg = a.get<bool>();
        else if (a.is_number_integer()) out.arg = a.get<int>();
        else if (a.is_number()) out.arg = a.get<float>();
        else if (a.is_string()) out.arg = a.get<std::string>();
        else ctx.Error("an animation event's \"arg\" must be an int, float, bool or text");
    }
}

}  // namespace engine
