#include "platform/runtime/block_pool.h"

#include <new>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeep = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeep = false;
#else
constexpr bool kKeep = true;
#endif
#else
constexpr bool kKeep = true;
#endif

}  // namespace

// Constant-initialised and never destroyed: blocks may be freed by static destructors at exit.
BlockPool::FreeBlock* BlockPool::s_free[BlockPool::kClasses] = {};
std::size_t BlockPool::s_kept = 0;

void* BlockPool::Allocate(std::size_t size) {
    if (size > kMaxBlock) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    if (FreeBlock* b = s_free[c]) {
        s_free[c] = b->next;
        s_kept -= (c + 1) * kGrain;
        return b;
    }
    // An empty class takes a run of blocks at once: made one after another they lie side by side,
    // so objects of a kind made together stay together (walks over them stay in the cache) even
    // after reuse has scattered others. The rest of the run waits on the list.
    const std::size_t bytes = (c + 1) * kGrain;
    if (!kKeep || s_kept + kRun * bytes > kMaxKept) return ::operator new(bytes);
    void* run[kRun];
    for (std::size_t i = 0; i < kRun; ++i) run[i] = ::operator new(bytes);
    for (std::size_t i = kRun; i-- > 1;) {  // handed out in the order they were made
        auto* b = static_cast<FreeBlock*>(run[i]);
        b->next = s_free[c];
        s_free[c] = b;
    }
    s_kept += (kRun - 1) * bytes;
    return run[0];
}

void BlockPool::Free(void* block, std::size_t size) {
    if (!block) return;
    if (size > kMaxBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    const std::size_t bytes = (c + 1) * kGrain;
    if (!kKeep || s_kept + bytes > kMaxKept) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = s_free[c];
    s_free[c] = b;
    s_kept += bytes;
}

std::size_t BlockPool::keptBytes() { return s_kept; }

bool BlockPool::keepsBlocks() { return kKeep; }

void BlockPool::Release() {
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (FreeBlock* b = s_free[c]) {
            s_free[c] = b->next;
            ::operator delete(b);
        }
    }
    s_kept = 0;
}

}  // namespace engine
