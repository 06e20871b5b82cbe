#pragma once
// Base of everything the engine names and references: scene objects, components, data assets.
#include <cstddef>
#include <memory>
#include <new>
#include <string>

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects and components come from the engine's recycled blocks (see BlockPool).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

    virtual const std::string& name() const { return m_name; }   // object name (components answer their object's)
    virtual void setName(std::string name) { m_name = std::move(name); }
    int GetInstanceID() const { return m_instanceId; }           // unique per process, never reused
    const std::shared_ptr<ObjectHandle>& handle() const { return m_handle; }  // for Ref<T>
    bool IsDestroyed() const { return m_handle->object == nullptr; }

protected:
    void ReleaseHandle() { m_handle->object = nullptr; }  // every Ref reads null from here on

private:
    std::string m_name;
    int m_instanceId;
    std::shared_ptr<ObjectHandle> m_handle;
};

}  // namespace engine
