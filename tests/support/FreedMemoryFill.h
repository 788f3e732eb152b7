// Makes a use of freed memory fail loudly: operator delete fills every block it takes back with
// 0xDD and keeps it out of reuse for a while, so an object used after its deletion reads pointers
// that lead nowhere (a virtual call on it faults) instead of its old values or another object's.
// The header replaces the global operators: include it in one source file of a test program only.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace freed_memory_fill {

const unsigned char kPattern = 0xDD;
// Room before each block for its size, keeping the alignment operator new promises.
const std::size_t kHeader = alignof(std::max_align_t) > sizeof(std::size_t) ? alignof(std::max_align_t)
                                                                            : sizeof(std::size_t);
// Freed blocks stay filled until this many later ones have been freed.
const std::size_t kQuarantine = 1 << 16;

struct Quarantine {
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    void* blocks[kQuarantine] = {};
    std::size_t next = 0;
};

inline Quarantine& Held()
{
    static Quarantine held;
    return held;
}

// Keeps `raw` (a block with its header) and hands back the one it pushes out, or null.
inline void* Hold(void* raw)
{
    Quarantine& held = Held();
    while (held.busy.test_and_set(std::memory_order_acquire)) {}
    void* oldest = held.blocks[held.next];
    held.blocks[held.next] = raw;
    held.next = (held.next + 1) % kQuarantine;
    held.busy.clear(std::memory_order_release);
    return oldest;
}

}  // namespace freed_memory_fill

void* operator new(std::size_t size)
{
    using namespace freed_memory_fill;
    if (auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + (size ? size : 1)))) {
        std::memcpy(raw, &size, sizeof size);
        return raw + kHeader;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    using namespace freed_memory_fill;
    if (!block)
        return;
    auto* raw = static_cast<unsigned char*>(block) - kHeader;
    std::size_t size = 0;
    std::memcpy(&size, raw, sizeof size);
    std::memset(block, kPattern, size);
    std::free(Hold(raw));
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}
