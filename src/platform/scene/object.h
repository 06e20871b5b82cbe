#pragma once
// Base of everything the engine names and references: scene objects, components, data assets.
#include <memory>
#include <string>

#include "platform/runtime/pooled_object.h"

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
};

// Objects and components come from the engine's recycled blocks (see PooledObject).
class Object : public PooledObject {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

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
