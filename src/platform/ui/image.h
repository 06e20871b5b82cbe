#pragma once
// Image: a sprite (by name, tinted by its colour) or a plain colour over the rectangle. A Sliced
// image keeps its sprite's nine-slice borders at their size and stretches the middle; a Filled
// image shows only the fillAmount part of it: from the left or right, the bottom or top, or round
// its centre.
#include <string>

#include "platform/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.

    const std::string& sprite() const { return m_sprite; }   // image name under the content's media; "" plain colour
    void setSprite(std::string name);
    Type type() const { return m_type; }
    void setType(Type t);
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod m);
    int fillOrigin() const { return m_fillOrigin; }
    void setFillOrigin(int origin);
    float fillAmount() const;                                // 0..1
    void setFillAmount(float amount);                        // clamped to 0..1
    bool fillClockwise() const { return m_fillClockwise; }   // Radial360
    void setFillClockwise(bool b);
    bool preserveAspect() const { return m_preserveAspect; } // the renderer keeps the sprite's proportions
    void setPreserveAspect(bool b);

    Rect FilledScreenRect() const;  // Horizontal and Vertical fills: the part that shows; otherwise the whole rect

    static void Reflect(TypeBuilder<Image>& t);

private:
    std::string m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

}  // namespace engine
