// Owns memory that a system call allocated for its caller with LocalAlloc (ConvertSidToStringSidW,
// CommandLineToArgvW, FormatMessageW with FORMAT_MESSAGE_ALLOCATE_BUFFER) and frees it when it goes.
#pragma once

#include <windows.h>

template <typename T>
class OwnedLocalMemory {
public:
    OwnedLocalMemory() = default;
    explicit OwnedLocalMemory(T* memory) : memory_(memory) {}
    ~OwnedLocalMemory() { reset(); }
    OwnedLocalMemory(const OwnedLocalMemory&) = delete;
    OwnedLocalMemory& operator=(const OwnedLocalMemory&) = delete;

    T* get() const { return memory_; }
    explicit operator bool() const { return memory_ != nullptr; }

    void reset()
    {
        if (memory_)
            LocalFree(memory_);
        memory_ = nullptr;
    }
    // For calls that hand out the memory through a pointer; frees what is held first.
    T** Receive()
    {
        reset();
        return &memory_;
    }

private:
    T* memory_ = nullptr;
};
