#include "platform/physics/detail/bullet_allocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <new>

#include "platform/runtime/block_pool.h"

namespace engine {
namespace {

// In front of every block: how far back its own block starts (the header for a pool block, the
// alignment for an aligned heap block) and the size it was taken with.
struct Header {
    std::size_t offset;
    std::size_t bytes;
};
static_assert(sizeof(Header) <= BulletAllocator::kHeader);
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= BulletAllocator::kHeader, "BlockPool blocks keep a header's worth of alignment");

}  // namespace

bool BulletAllocator::s_installed = false;

void* BulletAllocator::Allocate(std::size_t size, int alignment) {
    const auto align = static_cast<std::size_t>(alignment > 0 ? alignment : 1);
    char* base;
    std::size_t offset, bytes;
    if (align <= kHeader) {
        offset = kHeader;
        bytes = size + kHeader;
        base = static_cast<char*>(BlockPool::Allocate(bytes));
    } else {
        offset = align;  // a power of two, so at least the header
        bytes = size + align;
        base = static_cast<char*>(::operator new(bytes, std::align_val_t(align)));
    }
    char* block = base + offset;
    *reinterpret_cast<Header*>(block - kHeader) = {offset, bytes};
    return block;
}

void BulletAllocator::Free(void* block) {
    if (!block) return;
    char* p = static_cast<char*>(block);
    const Header h = *reinterpret_cast<const Header*>(p - kHeader);
    if (h.offset == kHeader) BlockPool::Free(p - kHeader, h.bytes);
    else ::operator delete(p - h.offset, std::align_val_t(h.offset));
}

void BulletAllocator::Install() {
    if (s_installed) return;
    btAlignedAllocSetCustomAligned(Allocate, Free);
    s_installed = true;
}

}  // namespace engine
