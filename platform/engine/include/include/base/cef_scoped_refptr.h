// A counted reference to an object of the engine or a handler of the program: adds a reference
// when it takes the object and releases it when it lets go.
#pragma once

#include <cstddef>
#include <utility>

template <class T>
class scoped_refptr {
public:
    scoped_refptr() = default;
    scoped_refptr(std::nullptr_t) {}
    scoped_refptr(T* p) : ptr_(p)
    {
        if (ptr_)
            ptr_->AddRef();
    }
    scoped_refptr(const scoped_refptr& other) : scoped_refptr(other.ptr_) {}
    template <class U>
    scoped_refptr(const scoped_refptr<U>& other) : scoped_refptr(other.get())
    {
    }
    scoped_refptr(scoped_refptr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ~scoped_refptr()
    {
        if (ptr_)
            ptr_->Release();
    }

    scoped_refptr& operator=(scoped_refptr other) noexcept
    {
        std::swap(ptr_, other.ptr_);
        return *this;
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    operator T*() const { return ptr_; }

private:
    T* ptr_ = nullptr;
};
