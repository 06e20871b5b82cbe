#include "platform/scene/object.h"

#include "platform/runtime/block_pool.h"
#include "platform/runtime/pool_allocator.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

void* Object::operator new(std::size_t size) { return BlockPool::Allocate(size); }
void Object::operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }

Object::Object() : m_instanceId(g_nextInstanceId++), m_handle(std::allocate_shared<ObjectHandle>(PoolAllocator<ObjectHandle>())) {
    m_handle->object = this;
}

Object::~Object() { m_handle->object = nullptr; }

}  // namespace engine
