/*
 * Checks a process-wide pool of memory blocks: how a size is rounded to its class, how freed
 * blocks are handed out again and how many bytes may stay kept. The lists are shared by the whole
 * process, so the fixture empties them around each case and the byte counts can be compared
 * exactly. The first cases read keptBytes() before and after Allocate and Free; the last one runs
 * vectors over the pool's allocator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/runtime/block_pool.h"
#include "platform/runtime/pool_allocator.h"

using engine::BlockPool;

namespace {

// The pool's lists start empty for each case (other tests leave blocks on them).
class BlockPoolTest : public ::testing::Test {
protected:
    void SetUp() override { BlockPool::Release(); }
    void TearDown() override { BlockPool::Release(); }
};

}  // namespace

TEST_F(BlockPoolTest, AFreedBlockComesBackForTheNextBlockOfItsSizeClassOnly) {
    if (!BlockPool::keepsBlocks()) GTEST_SKIP() << "blocks are not kept under the address sanitizer";
    void* a = BlockPool::Allocate(40);  // the 48-byte class
    std::memset(a, 0xAB, 40);
    const std::size_t kept = BlockPool::keptBytes();  // the rest of a's run
    BlockPool::Free(a, 40);
    EXPECT_EQ(BlockPool::keptBytes(), kept + 48u);
    void* other = BlockPool::Allocate(49);  // the 64-byte class: a new block
    EXPECT_NE(other, a);
    // Read again because the 64-byte class has just fetched a run of its own, and the rest of that
    // run counts as kept too.
    const std::size_t keptWithOther = BlockPool::keptBytes();
    void* same = BlockPool::Allocate(33);  // the 48-byte class again
    EXPECT_EQ(same, a);
    EXPECT_EQ(BlockPool::keptBytes(), keptWithOther - 48u);
    BlockPool::Free(same, 33);
    BlockPool::Free(other, 49);
    // Block a is back on its list, as it was when keptWithOther was read, so the only gain is the
    // 64 bytes of other.
    EXPECT_EQ(BlockPool::keptBytes(), keptWithOther + 64u);

    // Last freed, first handed out.
    void* x = BlockPool::Allocate(16);
    void* y = BlockPool::Allocate(16);
    BlockPool::Free(x, 16);
    BlockPool::Free(y, 16);
    EXPECT_EQ(BlockPool::Allocate(16), y);
    EXPECT_EQ(BlockPool::Allocate(16), x);
    BlockPool::Free(x, 16);
    BlockPool::Free(y, 16);
}

TEST_F(BlockPoolTest, AnEmptyClassTakesARunOfBlocksAtOnce) {
    if (!BlockPool::keepsBlocks()) GTEST_SKIP() << "blocks are not kept under the address sanitizer";
    std::vector<void*> blocks{BlockPool::Allocate(100)};  // the 112-byte class
    EXPECT_EQ(BlockPool::keptBytes(), (BlockPool::kRun - 1) * 112u);
    for (std::size_t i = 1; i < BlockPool::kRun; ++i) {
        blocks.push_back(BlockPool::Allocate(112));
        EXPECT_EQ(BlockPool::keptBytes(), (BlockPool::kRun - 1 - i) * 112u);
    }
    // Each came from the run, none twice.
    std::vector<void*> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    blocks.push_back(BlockPool::Allocate(112));  // the run is used up: a new one
    EXPECT_EQ(BlockPool::keptBytes(), (BlockPool::kRun - 1) * 112u);
    // The first block was asked for with 100 bytes and is freed with 112, which is the same class.
    // The kRun + 1 blocks join the kRun - 1 still kept, which makes 2 * kRun.
    for (void* b : blocks) BlockPool::Free(b, 112);
    EXPECT_EQ(BlockPool::keptBytes(), (2 * BlockPool::kRun) * 112u);
}

TEST_F(BlockPoolTest, LargeBlocksAndBlocksBeyondTheKeptTotalGoBackToTheHeap) {
    void* big = BlockPool::Allocate(BlockPool::kMaxBlock + 1);
    BlockPool::Free(big, BlockPool::kMaxBlock + 1);
    EXPECT_EQ(BlockPool::keptBytes(), 0u);

    std::vector<void*> blocks;
    // Enough blocks to fill the kept total, and eight more that have to go back to the heap.
    const std::size_t n = BlockPool::kMaxKept / BlockPool::kMaxBlock + 8;
    for (std::size_t i = 0; i < n; ++i) blocks.push_back(BlockPool::Allocate(BlockPool::kMaxBlock));
    for (void* b : blocks) BlockPool::Free(b, BlockPool::kMaxBlock);
    EXPECT_LE(BlockPool::keptBytes(), BlockPool::kMaxKept);
    // The exact match needs kMaxKept to be a multiple of kMaxBlock.
    if (BlockPool::keepsBlocks()) EXPECT_EQ(BlockPool::keptBytes(), BlockPool::kMaxKept);
    BlockPool::Release();
    EXPECT_EQ(BlockPool::keptBytes(), 0u);
}

TEST_F(BlockPoolTest, ContainersOverThePoolKeepTheirValuesAcrossGrowth) {
    std::vector<int, engine::PoolAllocator<int>> values;
    for (int i = 0; i < 1000; ++i) values.push_back(i * 3);  // grows past the largest kept block
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(values[i], i * 3);
    values.clear();
    values.shrink_to_fit();
    std::vector<int, engine::PoolAllocator<int>> again(5, 7);
    EXPECT_EQ(again, (std::vector<int, engine::PoolAllocator<int>>(5, 7)));
}
