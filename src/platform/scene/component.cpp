/*
 * Answers for the owning object, mostly with a fallback while the component is unattached.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene_object.h"

namespace engine {

Transform* Component::transform() const { return m_object ? m_object->transform() : nullptr; }
// Needs an attached component; CompareTag is the one that copes without.
const std::string& Component::tag() const { return m_object->tag(); }
bool Component::CompareTag(std::string_view tag) const { return m_object && m_object->CompareTag(tag); }
const std::string& Component::name() const { return m_object ? m_object->name() : Object::name(); }

void Component::setName(std::string name) {
    if (m_object) m_object->setName(std::move(name));
}
bool Component::isActiveAndEnabled() const {
    // A destroyed component can still sit on an active object.
    return m_object && !m_destroyed && m_object->activeInHierarchy() && IsEnabled();
}

}  // namespace engine
