#pragma once
// Pool: a first-in-first-out pool of copies of one component template. Idle copies wait switched
// off under the default parent; GetElement hands out the oldest returned one (or a new copy when
// the pool may grow), ReturnElement takes one back.
//   Pool coins(true, coinTemplate, 8, holder->transform());
//   Coin* coin = coins.GetElement<Coin>();   ...   coins.ReturnElement(coin);
#include <deque>
#include <typeinfo>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace TBGameplay {

class Pool {
public:
    Pool(bool dynamicSize, engine::Component* prefab, int initialSize, engine::Transform* defaultParent);

    template <class T> T* GetElement() { return GetElement<T>(m_defaultParent.get(), true); }
    template <class T> T* GetElement(engine::Transform* newParent, bool worldPositionStays = true);  // null when none is left
    void ReturnElement(engine::Component* element);  // back of the queue, switched off under the default parent
    void Clear();                                    // destroys the idle elements' pooled components

    int idleCount() const { return static_cast<int>(m_elements.size()); }

private:
    engine::Component* Next();  // the element GetElement would hand out, made when the pool may grow; null when none
    engine::Component* MakeCopy(bool worldPositionStays);
    void HandOut(engine::Component* element, engine::Transform* newParent, bool worldPositionStays);
    void ReportWrongType(const std::type_info& asked) const;

    std::deque<engine::Ref<engine::Component>> m_elements;  // idle, oldest returned first
    engine::Ref<engine::Component> m_prefab;
    bool m_dynamicSize = false;
    engine::Ref<engine::Transform> m_defaultParent;
};

template <class T>
T* Pool::GetElement(engine::Transform* newParent, bool worldPositionStays) {
    if (!newParent) newParent = m_defaultParent.get();
    engine::Component* next = Next();
    if (!next) return nullptr;
    // A type that does not match the template gets nothing; the element stays idle for a right request.
    T* element = dynamic_cast<T*>(next);
    if (!element) {
        ReportWrongType(typeid(T));
        return nullptr;
    }
    HandOut(next, newParent, worldPositionStays);
    return element;
}

}  // namespace TBGameplay
