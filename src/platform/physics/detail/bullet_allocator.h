#pragma once
// BulletAllocator: where Bullet takes its memory. Its broadphase entries and tree nodes, a
// compound's child array, a trigger's overlap array and the like come and go with every item
// spawned and destroyed; served from the engine's recycled blocks (BlockPool), steady spawning
// and destroying asks the heap for nothing there either.
//
// Every block carries a 16-byte header in front: a block of up to 16-byte alignment lies in a
// BlockPool block (which goes to the heap itself when large); a more strictly aligned one comes
// from the heap's aligned calls. Installed once, before Bullet makes its first block in the
// process, and never changed: a block of one allocator given back to another would be fatal.
// Bullet runs on the engine's thread only, like everything else that takes BlockPool blocks.
#include <cstddef>

namespace engine {

class BulletAllocator {
public:
    static constexpr std::size_t kHeader = 16;

    static void* Allocate(std::size_t size, int alignment);
    static void Free(void* block);
    static void Install();  // sets Bullet's allocator; later calls change nothing

private:
    static bool s_installed;
};

}  // namespace engine
