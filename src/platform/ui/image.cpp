/*
 * Keeps the sprite and fill settings of an image and marks it dirty when they are set. A new
 * sprite name dirties the material, the shape settings dirty the vertices. setSprite and
 * setFillAmount skip an equal value; the other setters mark a change each time.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(Image, "Image");

void Image::Reflect(TypeBuilder<Image>& t) {
    // The numbers must match the order of the enumerators in the header.
    RegisterEnumNames(typeid(Type), {{"Simple", 0}, {"Filled", 1}, {"Sliced", 2}});
    RegisterEnumNames(typeid(FillMethod), {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    t.Base<Graphic>()
        .Field("sprite", &Image::m_sprite)
        .Field("imageType", &Image::m_type)  // "type" names the component in content
        .Field("fillMethod", &Image::m_fillMethod)
        .Field("fillOrigin", &Image::m_fillOrigin)
        .Field("fillAmount", &Image::m_fillAmount)
        .Field("fillClockwise", &Image::m_fillClockwise)
        .Field("preserveAspect", &Image::m_preserveAspect);
}

void Image::setSprite(std::string name) {
    if (name == m_sprite) return;
    m_sprite = std::move(name);
    SetMaterialDirty();
}

void Image::setType(Type t) {
    m_type = t;
    SetVerticesDirty();
}

void Image::setFillMethod(FillMethod m) {
    m_fillMethod = m;
    SetVerticesDirty();
}

void Image::setFillOrigin(int origin) {
    m_fillOrigin = origin;
    SetVerticesDirty();
}

// Content may hold any number: the value is clamped where it is read as well.
float Image::fillAmount() const { return std::clamp(m_fillAmount, 0.0f, 1.0f); }

void Image::setFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == m_fillAmount) return;
    m_fillAmount = amount;
    SetVerticesDirty();
}

void Image::setFillClockwise(bool b) {
    m_fillClockwise = b;
    SetVerticesDirty();
}

void Image::setPreserveAspect(bool b) {
    m_preserveAspect = b;
    SetVerticesDirty();
}

Rect Image::FilledScreenRect() const {
    Rect r = screenRect();
    // What a radial fill shows is not a rectangle in general, so it gets the whole rect.
    if (m_type != Type::Filled || m_fillMethod == FillMethod::Radial360) return r;
    float f = fillAmount();
    if (m_fillMethod == FillMethod::Horizontal) {
        // Example: a rect at x 100, 200 wide and filled to 0.25, gives a width of 50, at x 100
        // from the left or x 250 from the right. An origin other than 1 counts as 0.
        float w = r.width * f;
        return {m_fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height};
    }
    float h = r.height * f;
    return {r.x, m_fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h};
}

}  // namespace engine
