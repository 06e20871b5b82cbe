// The UI properties animation clips may drive: colours, fill, rect position and size, group alpha.
#include "platform/animation/animation_bindings.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

// Registers one setter per colour channel under the given type name. Each setter reads the whole
// colour, replaces its own component and writes the colour back, so a clip that drives only
// "color.a" leaves red, green and blue alone. The cast is unchecked: type must name a class
// derived from Graphic.
bool RegisterColor(const char* type) {
    const char* channels[] = {"color.r", "color.g", "color.b", "color.a"};
    for (int i = 0; i < 4; ++i)
        AnimationBindings::RegisterFloat(type, channels[i], [i](Component* c, float v) {
            auto* g = static_cast<Graphic*>(c);
            glm::vec4 color = g->color();
            color[i] = v;
            g->setColor(color);
        });
    return true;
}

// Splits a two-component property into two float bindings: "sizeDelta" becomes "sizeDelta.x" and
// "sizeDelta.y". The member pointers are captured by value because the setters outlive this call.
bool RegisterRectVector(const char* property, glm::vec2 (RectTransform::*get)() const, void (RectTransform::*set)(glm::vec2)) {
    for (int i = 0; i < 2; ++i)
        AnimationBindings::RegisterFloat("RectTransform", std::string(property) + (i == 0 ? ".x" : ".y"), [i, get, set](Component* c, float v) {
            auto* rt = static_cast<RectTransform*>(c);
            glm::vec2 value = (rt->*get)();
            value[i] = v;
            (rt->*set)(value);
        });
    return true;
}

// The initialisers do the registering while the program's static objects are set up; the bool just
// lets a call stand at namespace scope.
const bool s_graphic = RegisterColor("Graphic");
const bool s_image = RegisterColor("Image");
const bool s_text = RegisterColor("Text");
const bool s_fill = AnimationBindings::RegisterFloat("Image", "fillAmount", [](Component* c, float v) { static_cast<Image*>(c)->setFillAmount(v); });
const bool s_position = RegisterRectVector("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
const bool s_size = RegisterRectVector("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta);
const bool s_alpha = AnimationBindings::RegisterFloat("CanvasGroup", "alpha", [](Component* c, float v) { static_cast<CanvasGroup*>(c)->setAlpha(v); });

}  // namespace
}  // namespace engine
