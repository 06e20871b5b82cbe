#pragma once
// BlockPool: the engine's recycled small blocks. Scene objects, components, their handles and
// their lists come and go with every item spawned and destroyed; a freed block is kept on a list
// of its size class and handed out again for the next block of that class, so steady spawning
// and destroying asks the heap for nothing. Blocks above kMaxBlock bytes, and blocks beyond the
// kept total, go to the heap as usual. Engine objects are made and freed on the engine's thread.
//
// Under the address sanitizer nothing is kept: every block comes from the heap and goes back to
// it at once, so the sanitizer still sees every access to a freed object.
#include <cstddef>

namespace engine {

class BlockPool {
public:
    static constexpr std::size_t kGrain = 16;          // size classes are multiples of this
    static constexpr std::size_t kMaxBlock = 1024;     // larger blocks are not kept
    static constexpr std::size_t kMaxKept = 8u << 20;  // bytes kept on the free lists at most
    static constexpr std::size_t kRun = 16;            // blocks an empty class takes from the heap at once

    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);  // size as given to Allocate
    static std::size_t keptBytes();                   // on the free lists now
    static bool keepsBlocks();                        // false under the address sanitizer
    static void Release();                            // gives every kept block back to the heap

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kClasses = kMaxBlock / kGrain;
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }
    static FreeBlock* s_free[kClasses];
    static std::size_t s_kept;
};

}  // namespace engine
