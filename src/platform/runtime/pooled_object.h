#pragma once
// PooledObject: a base for what is made and freed with every item spawned (scene objects and
// components, the simulation's records, routine frames): `new` and `delete` of these take the
// BlockPool's recycled blocks. Over-aligned types go to the heap's aligned calls.
#include <cstddef>
#include <new>

#include "platform/runtime/block_pool.h"

namespace engine {

struct PooledObject {
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }
};

}  // namespace engine
