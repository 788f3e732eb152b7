// Counts what operator new hands out and operator delete takes back, so a test sees memory that is
// never freed: blocks live in the whole program, and blocks the test watches by address. The header
// replaces the global operators: include it in one source file of a test program only.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_count {

inline std::atomic<long>& Live()
{
    static std::atomic<long> live{0};
    return live;
}

inline std::atomic<void*>* Watched()
{
    static std::atomic<void*> watched[16];
    return watched;
}

inline void Forget(void* block)
{
    for (int i = 0; i < 16; ++i) {
        void* expected = block;
        if (Watched()[i].compare_exchange_strong(expected, nullptr))
            return;
    }
}

}  // namespace allocation_count

// Blocks that operator new has handed out and operator delete has not taken back.
inline long LiveAllocations()
{
    return allocation_count::Live().load();
}

// Watches `block` until it is deleted; false when 16 blocks are watched already.
inline bool WatchAllocation(void* block)
{
    for (int i = 0; i < 16; ++i) {
        void* empty = nullptr;
        if (allocation_count::Watched()[i].compare_exchange_strong(empty, block))
            return true;
    }
    return false;
}

// Watched blocks not yet deleted.
inline int WatchedAllocationsLeft()
{
    int left = 0;
    for (int i = 0; i < 16; ++i)
        left += allocation_count::Watched()[i].load() != nullptr;
    return left;
}

void* operator new(std::size_t size)
{
    if (void* block = std::malloc(size ? size : 1)) {
        ++allocation_count::Live();
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    if (!block)
        return;
    --allocation_count::Live();
    allocation_count::Forget(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}
