#pragma once
// RectOffset: padding on the four sides of a rectangle, in its units.
namespace engine {

template <class T> class TypeBuilder;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    static void Reflect(TypeBuilder<RectOffset>& t);
};

}  // namespace engine
