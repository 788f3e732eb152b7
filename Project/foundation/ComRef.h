// Owns one reference to a COM object and releases it when it goes.
#pragma once

#include <unknwn.h>

template <typename T>
class ComRef {
public:
    ComRef() = default;
    ~ComRef()
    {
        if (object_)
            object_->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    T* operator->() const { return object_; }
    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // For calls that hand out a new reference; only for an empty ComRef.
    T** Receive() { return &object_; }

private:
    T* object_ = nullptr;
};
