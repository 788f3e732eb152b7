// Owns one open registry key and closes it when it goes. The predefined roots (HKEY_CURRENT_USER
// and the others) are never held here: they are not opened and must not be closed.
#pragma once

#include <windows.h>

class OwnedRegKey {
public:
    OwnedRegKey() = default;
    ~OwnedRegKey() { reset(); }
    OwnedRegKey(OwnedRegKey&& other) noexcept : key_(other.key_) { other.key_ = nullptr; }
    OwnedRegKey& operator=(OwnedRegKey&& other) noexcept
    {
        if (this != &other) {
            reset();
            key_ = other.key_;
            other.key_ = nullptr;
        }
        return *this;
    }
    OwnedRegKey(const OwnedRegKey&) = delete;
    OwnedRegKey& operator=(const OwnedRegKey&) = delete;

    // RegOpenKeyExW: the system's error code, ERROR_SUCCESS when the key is held.
    LONG Open(HKEY root, const wchar_t* path, REGSAM access) { return RegOpenKeyExW(root, path, 0, access, Receive()); }

    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

    void reset()
    {
        if (key_)
            RegCloseKey(key_);
        key_ = nullptr;
    }
    // For calls that hand out a new key through a pointer; closes the one held first.
    PHKEY Receive()
    {
        reset();
        return &key_;
    }

private:
    HKEY key_ = nullptr;
};
