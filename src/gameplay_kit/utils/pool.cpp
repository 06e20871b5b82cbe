/*
 * Reuses copies of one template through a queue that holds idle elements only; the pool keeps no
 * record of those handed out. GetElement looks at the front through Next, checks its type, and
 * only then lets HandOut remove it and switch it on. ReturnElement switches an element off again
 * and puts it at the back.
 */
#include "gameplay_kit/utils/pool.h"

#include <typeindex>

#include "platform/content/instantiate.h"
#include "platform/content/type_registry.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"

namespace TBGameplay {

Pool::Pool(bool dynamicSize, engine::Component* prefab, int initialSize, engine::Transform* defaultParent)
    : m_prefab(prefab), m_dynamicSize(dynamicSize), m_defaultParent(defaultParent) {
    if (!prefab) {
        engine::Log::Error("Pool: no template given; the pool stays empty");
        return;
    }
    // Stops at the first copy that fails, so the pool may start with fewer than initialSize
    // elements.
    for (int i = 0; i < initialSize; ++i) {
        engine::Component* copy = MakeCopy(false);
        if (!copy) break;
        copy->gameObject()->SetActive(false);
        m_elements.emplace_back(copy);
    }
}

engine::Component* Pool::MakeCopy(bool worldPositionStays) {
    engine::Component* prefab = m_prefab.get();
    if (!prefab) return nullptr;
    engine::Component* copy = nullptr;
    // A copy made on demand gets the template's world position and rotation; the constructor's
    // copies pass neither.
    if (worldPositionStays) {
        glm::vec3 position = prefab->transform()->position();
        glm::quat rotation = prefab->transform()->rotation();
        copy = engine::InstantiateComponent(prefab, m_defaultParent.get(), &position, &rotation);
    } else {
        copy = engine::InstantiateComponent(prefab, m_defaultParent.get(), nullptr, nullptr);
    }
    if (copy) copy->gameObject()->setName(prefab->gameObject()->name());
    return copy;
}

// Leaves the element in the queue; HandOut is what removes it. A fixed pool of 2 with both handed
// out gives null.
engine::Component* Pool::Next() {
    while (!m_elements.empty() && !m_elements.front()) m_elements.pop_front();  // destroyed while idle
    if (!m_elements.empty()) return m_elements.front().get();
    if (!m_dynamicSize) return nullptr;
    engine::Component* copy = MakeCopy(true);
    if (copy) m_elements.emplace_back(copy);  // queued until handed out, so a refused type keeps it
    return copy;
}

// The element must be the one Next just returned, because the front is popped without a
// comparison.
void Pool::HandOut(engine::Component* element, engine::Transform* newParent, bool worldPositionStays) {
    m_elements.pop_front();
    element->transform()->SetParent(newParent, worldPositionStays);
    element->gameObject()->SetActive(true);
}

void Pool::ReturnElement(engine::Component* element) {
    if (!element) {
        engine::Log::Error("Pool: ReturnElement was given nothing");
        return;
    }
    element->transform()->SetParent(m_defaultParent.get(), true);
    m_elements.emplace_back(element);
    element->gameObject()->SetActive(false);
}

// Elements still handed out are not touched and can be returned afterwards.
void Pool::Clear() {
    while (!m_elements.empty()) {
        if (engine::Component* element = m_elements.front().get()) engine::Destroy(element);
        m_elements.pop_front();
    }
}

void Pool::ReportWrongType(const std::type_info& asked) const {
    engine::Component* prefab = m_prefab.get();
    // An unregistered type is reported by its type_info name instead.
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(std::type_index(asked));
    engine::Log::Error("Pool of \"{}\": GetElement asked for a type the template is not ({}); nothing handed out",
                       prefab ? prefab->gameObject()->name() : std::string("?"), info ? info->name : std::string(asked.name()));
}

}  // namespace TBGameplay
