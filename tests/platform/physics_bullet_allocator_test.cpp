// Bullet's memory comes from the engine's recycled blocks: blocks of every size and alignment it
// asks for, and a world that keeps making and dropping items without taking more.
#include <gtest/gtest.h>
#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/runtime/block_pool.h"
#include "platform/scene/object_api.h"
#include "physics_test_support.h"

using namespace engine;

namespace {

struct BulletBlockCase {
    std::size_t size;
    int alignment;
    std::size_t pooled;  // bytes the pool keeps once it is given back (its block with the header); 0: the heap's
};

TEST(PhysicsBulletAllocatorTest, BlocksOfEverySizeAndAlignmentComeBackAlignedWritableAndApart) {
    const BulletBlockCase cases[] = {
        {0, 16, 16},   {1, 16, 32},  {24, 4, 48},    {100, 16, 128}, {1008, 16, 1024}, {1009, 16, 0},
        {5000, 16, 0}, {40, 32, 0},  {200, 64, 0},   {3000, 64, 0},  {64, 128, 0},
    };
    std::vector<unsigned char*> blocks;
    for (const BulletBlockCase& c : cases) {
        auto* p = static_cast<unsigned char*>(btAlignedAlloc(c.size, c.alignment));
        ASSERT_NE(p, nullptr);
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        EXPECT_EQ(at % static_cast<std::uintptr_t>(c.alignment), 0u) << c.size << " at " << c.alignment;
        EXPECT_EQ(at % 16, 0u) << c.size << " at " << c.alignment;
        std::memset(p, static_cast<int>(blocks.size() + 1), c.size);
        blocks.push_back(p);
    }
    // Every block still holds what was written into it: none overlaps another or its header.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t k = 0; k < cases[i].size; ++k) ASSERT_EQ(blocks[i][k], i + 1) << cases[i].size << " at " << cases[i].alignment << ", byte " << k;
    // Given back, a block of the pool goes on its size class's list, the others to the heap.
    for (std::size_t i = blocks.size(); i-- > 0;) {
        const std::size_t kept = BlockPool::keptBytes();
        btAlignedFree(blocks[i]);
        if (BlockPool::keepsBlocks()) EXPECT_EQ(BlockPool::keptBytes() - kept, cases[i].pooled) << cases[i].size << " at " << cases[i].alignment;
    }
}

class PhysicsBulletAllocatorWorldTest : public physics_test::PhysicsTest {};

// Each round drops boxes and a two-part body onto a floor through a trigger (broadphase entries,
// tree nodes, a compound's children, a trigger's overlap list, contacts), then destroys them.
// Once the first rounds have grown Bullet's lists, a round takes no block from the pool it does not
// give back, and the pool takes nothing new from the heap.
TEST_F(PhysicsBulletAllocatorWorldTest, SpawningAndDestroyingItemsTakesNothingNewOnceWarm) {
    if (!BlockPool::keepsBlocks()) GTEST_SKIP() << "blocks are not kept under the address sanitizer";
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("Gate", {0, 1.5f, 0}, {8, 1, 8}, true);
    Steps(2);
    auto round = [&] {
        std::vector<SceneObject*> items;
        for (int i = 0; i < 8; ++i) {
            SceneObject* box = Box("Item", {static_cast<float>(i % 4) - 1.5f, 3.0f + static_cast<float>(i / 4), 0}, {0.5f, 0.5f, 0.5f});
            Body(box);
            items.push_back(box);
        }
        SceneObject* pair = SceneObject::Create("Pair");
        pair->transform()->setPosition({0, 5, 2});
        Body(pair);
        for (float x : {-0.4f, 0.4f}) Box("Part", {x, 5, 2}, {0.3f, 0.3f, 0.3f})->transform()->SetParent(pair->transform());
        items.push_back(pair);
        Steps(60);
        for (SceneObject* o : items) Destroy(o);
        Steps(3);
    };
    round();
    round();
    const std::size_t kept = BlockPool::keptBytes();
    for (int r = 0; r < 4; ++r) {
        round();
        EXPECT_EQ(BlockPool::keptBytes(), kept) << "round " << r;
    }
}

}  // namespace
