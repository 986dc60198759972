#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace puzzle {

// Blocks of one size, taken from the heap a slab at a time. A block given
// back is kept for the next take instead of going back to the heap, so that
// objects made and dropped by the hundred (a board's bubbles and sprites)
// cost no heap call each. Game thread only.
class BlockPool {
public:
    explicit BlockPool(std::size_t blockSize);
    // gives the slabs back to the heap: every block must have been given back
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    std::size_t blockSize() const { return blockSize_; }
    // a block of blockSize() bytes, aligned for any object; null when the
    // heap has no room for a new slab
    void* take() noexcept;
    void give(void* block) noexcept;
    // blocks taken and not given back
    std::size_t blocksInUse() const { return inUse_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    bool grow() noexcept;

    std::size_t blockSize_;
    FreeBlock* free_ = nullptr;
    std::vector<void*> slabs_;
    std::size_t inUse_ = 0;
};

// Whether pooled memory is reused. Under AddressSanitizer every object comes
// from the heap and goes back to it, so that the sanitizers see each one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReusePooledMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kReusePooledMemory = false;
#else
constexpr bool kReusePooledMemory = true;
#endif
#else
constexpr bool kReusePooledMemory = true;
#endif

// Gives the objects of T (exactly T, not a class derived from it) blocks from
// a pool of their own, kept for the whole run.
template <class T>
class PoolAllocated {
public:
    static void* operator new(std::size_t size) {
        void* block = allocate(size);
        if (block == nullptr) throw std::bad_alloc();
        return block;
    }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        if (block == nullptr) return;
        if (kReusePooledMemory && size == sizeof(T)) {
            pool().give(block);
        } else {
            ::operator delete(block);
        }
    }

private:
    static void* allocate(std::size_t size) noexcept {
        if (kReusePooledMemory && size == sizeof(T)) return pool().take();
        return ::operator new(size, std::nothrow);
    }
    static BlockPool& pool() {
        // never destroyed: blocks may be given back while the program ends
        static BlockPool* const blocks = new BlockPool(sizeof(T));
        return *blocks;
    }
};

}  // namespace puzzle
