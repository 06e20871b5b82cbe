#pragma once
// CanvasGroup: fades and switches off the input of a whole UI subtree.
// Groups multiply down the hierarchy until one with ignoreParentGroups; disabled groups count for nothing.
#include "platform/scene/behaviour.h"

namespace engine {

template <class T> class TypeBuilder;
class SceneObject;

class CanvasGroup : public Behaviour {
public:
    CanvasGroup() { m_roles |= kRoleCanvasGroup; }
    float alpha() const;                             // 0..1
    void setAlpha(float a);                          // clamped to 0..1
    bool interactable() const { return m_interactable; }
    void setInteractable(bool b);                     // the controls below take the new tint in the next pass
    bool blocksRaycasts() const { return m_blocksRaycasts; }  // false: the pointer passes through the subtree
    void setBlocksRaycasts(bool b) { m_blocksRaycasts = b; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool b);

    static float AlphaAt(const SceneObject* o);            // product of the group alphas over o
    static bool RaycastsAllowedAt(const SceneObject* o);    // no group over o blocks the pointer
    static bool InteractionAllowedAt(const SceneObject* o); // no group over o switches interaction off

    static void Reflect(TypeBuilder<CanvasGroup>& t);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
