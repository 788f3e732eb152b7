// Owns one reference to a COM object and releases it when it goes.
#pragma once

#include <unknwn.h>

template <typename T>
class ComRef {
public:
    ComRef() = default;
    // Takes over a reference the caller holds (one a call handed out).
    explicit ComRef(T* object) : object_(object) {}
    ~ComRef() { reset(); }
    ComRef(ComRef&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ComRef& operator=(ComRef&& other) noexcept
    {
        if (this != &other) {
            reset();
            object_ = other.object_;
            other.object_ = nullptr;
        }
        return *this;
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    T* operator->() const { return object_; }
    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void reset()
    {
        if (object_)
            object_->Release();
        object_ = nullptr;
    }
    // Hands the reference on; the caller releases it.
    T* release()
    {
        T* object = object_;
        object_ = nullptr;
        return object;
    }
    // For calls that hand out a new reference; releases the one held first.
    T** Receive()
    {
        reset();
        return &object_;
    }
    // QueryInterface and friends take the pointer as void**.
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

private:
    T* object_ = nullptr;
};
