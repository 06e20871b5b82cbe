/*
 * Gives each object an id and a shared handle, and nulls the handle on destruction so Refs read
 * null.
 */
#include "platform/scene/object.h"

#include "platform/runtime/pool_allocator.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : m_instanceId(g_nextInstanceId++), m_handle(std::allocate_shared<ObjectHandle>(PoolAllocator<ObjectHandle>())) {
    m_handle->object = this;
}

Object::~Object() { m_handle->object = nullptr; }

}  // namespace engine
