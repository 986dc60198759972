/*
 * Hands out equal blocks cut from slabs of 64 and strings the unused ones on a free list. take
 * pops its head, after grow has added a slab if the list was empty, and give pushes a block back
 * on top. The block returned last is therefore the next one taken.
 */
#include "board/BlockPool.h"

#include <cstdlib>

namespace puzzle {

namespace {

constexpr std::size_t kBlocksPerSlab = 64;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

std::size_t roundedUp(std::size_t size) {
    // A free block keeps the list link in its own first bytes, so it must fit a pointer. With an
    // alignment of 16, 40 bytes become 48.
    const std::size_t atLeast = size < sizeof(void*) ? sizeof(void*) : size;
    return (atLeast + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

BlockPool::BlockPool(std::size_t blockSize) : blockSize_(roundedUp(blockSize)) {}

BlockPool::~BlockPool() {
    for (void* slab : slabs_) std::free(slab);
}

bool BlockPool::grow() noexcept {
    try {
        // Reserved before malloc, so that the push_back below cannot throw and lose the slab.
        slabs_.reserve(slabs_.size() + 1);
    } catch (...) {
        return false;
    }
    // malloc aligns for any object; every block keeps that alignment
    auto* slab = static_cast<unsigned char*>(std::malloc(blockSize_ * kBlocksPerSlab));
    if (slab == nullptr) return false;
    slabs_.push_back(slab);
    // linked so that the blocks are taken in address order
    for (std::size_t i = kBlocksPerSlab; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * blockSize_);
        block->next = free_;
        free_ = block;
    }
    return true;
}

void* BlockPool::take() noexcept {
    if (free_ == nullptr && !grow()) return nullptr;
    FreeBlock* block = free_;
    free_ = block->next;
    ++inUse_;
    return block;
}

void BlockPool::give(void* block) noexcept {
    if (block == nullptr) return;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_;
    free_ = freed;
    --inUse_;
}

}  // namespace puzzle
