// Owns a DC made by CreateCompatibleDC (or CreateDC) and deletes it when it goes. Objects selected
// into it belong to their own owners; a DC that is deleted with them selected leaves them usable.
#pragma once

#include <windows.h>

class OwnedMemoryDC {
public:
    OwnedMemoryDC() = default;
    explicit OwnedMemoryDC(HDC dc) : dc_(dc) {}
    ~OwnedMemoryDC() { reset(); }
    OwnedMemoryDC(OwnedMemoryDC&& other) noexcept : dc_(other.dc_) { other.dc_ = nullptr; }
    OwnedMemoryDC& operator=(OwnedMemoryDC&& other) noexcept
    {
        if (this != &other) {
            reset(other.dc_);
            other.dc_ = nullptr;
        }
        return *this;
    }
    OwnedMemoryDC(const OwnedMemoryDC&) = delete;
    OwnedMemoryDC& operator=(const OwnedMemoryDC&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

    void reset(HDC dc = nullptr)
    {
        if (dc_)
            DeleteDC(dc_);
        dc_ = dc;
    }

private:
    HDC dc_ = nullptr;
};
