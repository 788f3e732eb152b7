// Owns one kernel handle and closes it when it goes. The system answers "no handle" with NULL from
// some calls and with INVALID_HANDLE_VALUE from others; both mean none here.
#pragma once

#include <windows.h>

class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() { reset(); }
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.release()) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    static bool IsHandle(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

    // Null when no handle is held, whichever way the system said so.
    HANDLE get() const { return IsHandle(handle_) ? handle_ : nullptr; }
    explicit operator bool() const { return IsHandle(handle_); }

    void reset(HANDLE handle = nullptr)
    {
        if (IsHandle(handle_))
            CloseHandle(handle_);
        handle_ = handle;
    }
    // Hands the handle on; the caller closes it.
    HANDLE release()
    {
        const HANDLE handle = get();
        handle_ = nullptr;
        return handle;
    }
    // For calls that hand out a new handle through a pointer; closes the one held first.
    HANDLE* Receive()
    {
        reset();
        return &handle_;
    }

private:
    HANDLE handle_ = nullptr;
};
