#pragma once
// Ref<T>: a weak handle to an engine object that reads as null once the object is destroyed.
#include <memory>
#include <type_traits>

#include "platform/scene/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_handle(target ? static_cast<const Object*>(target)->handle() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return m_handle && m_handle->object ? static_cast<T*>(m_handle->object) : nullptr; }  // null when gone
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool IsAssigned() const { return m_handle != nullptr; }  // was ever set, even if now destroyed
    void Reset() { m_handle.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<ObjectHandle> m_handle;
};

}  // namespace engine
