#pragma once
// RaycastTarget: an invisible rectangle that still catches the pointer (a full-screen touch area).
#include "platform/ui/graphic.h"

namespace engine {

class RaycastTarget : public Graphic {
public:
    bool draws() const override { return false; }
    void SetVerticesDirty() override {}  // nothing drawn, nothing to redo
    void SetMaterialDirty() override {}
    static void Reflect(TypeBuilder<RaycastTarget>& t);
};

}  // namespace engine
