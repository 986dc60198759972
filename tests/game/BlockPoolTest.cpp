/*
 * Takes blocks from one pool, gives them back and takes them again, checking alignment, spacing
 * and reuse. Each step relies on the count the previous one left: 300 in use, 150 after every
 * second block is returned, 300 again, then 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "board/BlockPool.h"

using puzzle::BlockPool;

TEST(BlockPoolTest, GivenBlocksAreTakenAgainBeforeTheHeapIsAsked) {
    BlockPool pool(40);
    EXPECT_EQ(pool.blockSize() % alignof(std::max_align_t), 0u);
    EXPECT_GE(pool.blockSize(), 40u);

    // more than one slab's worth, all distinct, aligned and apart
    std::vector<void*> taken;
    for (int i = 0; i < 300; ++i) taken.push_back(pool.take());
    const std::set<void*> distinct(taken.begin(), taken.end());
    EXPECT_EQ(distinct.size(), taken.size());
    for (void* block : taken) {
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    }
    std::vector<std::uintptr_t> sorted;
    for (void* block : distinct) sorted.push_back(reinterpret_cast<std::uintptr_t>(block));
    std::sort(sorted.begin(), sorted.end());
    // Once sorted, comparing neighbours covers all pairs, since no other pair can lie closer
    // together.
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i] - sorted[i - 1], pool.blockSize());
    EXPECT_EQ(pool.blocksInUse(), 300u);

    // the blocks written while in use keep their contents apart
    for (std::size_t i = 0; i < taken.size(); ++i) std::fill_n(static_cast<char*>(taken[i]), 40, static_cast<char>(i));
    // Byte 39 is the last one asked for. The fill value repeats every 256 blocks, so blocks 0 and
    // 256 hold the same one.
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(static_cast<char*>(taken[i])[39], static_cast<char>(i));

    std::set<void*> given;
    for (std::size_t i = 0; i < taken.size(); i += 2) {
        pool.give(taken[i]);
        given.insert(taken[i]);
    }
    EXPECT_EQ(pool.blocksInUse(), 150u);
    std::set<void*> again;
    // As many blocks are taken as were returned, so a single fresh block would make the two sets
    // differ.
    for (std::size_t i = 0; i < given.size(); ++i) again.insert(pool.take());
    EXPECT_EQ(again, given);
    pool.give(nullptr);
    EXPECT_EQ(pool.blocksInUse(), 300u);
    for (void* block : taken) pool.give(block);
    EXPECT_EQ(pool.blocksInUse(), 0u);
}
