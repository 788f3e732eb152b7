// A counted reference to an object of the engine or a handler of the program: adds a reference
// when it takes the object and releases it when it lets go.
#pragma once

#include <cstddef>
#include <utility>

template <class T>
class scoped_refptr {
public:
    scoped_refptr() = default;
    // Null holds no object, so neither AddRef nor Release is ever called for it.
    scoped_refptr(std::nullptr_t) {}
    scoped_refptr(T* p) : ptr_(p)
    {
        if (ptr_)
            ptr_->AddRef();
    }
    // Copying adds a reference of its own, so each copy releases only what it took.
    scoped_refptr(const scoped_refptr& other) : scoped_refptr(other.ptr_) {}
    template <class U>
    scoped_refptr(const scoped_refptr<U>& other) : scoped_refptr(other.get())
    {
    }
    // Moving hands the reference over without changing the count and leaves the source null, so
    // only one of the two releases it.
    scoped_refptr(scoped_refptr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ~scoped_refptr()
    {
        if (ptr_)
            ptr_->Release();
    }

    // Takes other by value: the copy or move made for the argument already holds the new
    // reference, the swap installs it, and other's destructor then releases the old object, so
    // assigning a pointer to itself never drops the count to zero in between.
    scoped_refptr& operator=(scoped_refptr other) noexcept
    {
        std::swap(ptr_, other.ptr_);
        return *this;
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    // No conversion to T*: get() names the raw pointer where one is needed.
    explicit operator bool() const { return ptr_ != nullptr; }

    // Equality and ordering compare the raw addresses, never the objects they point at.
    template <class U>
    bool operator==(const scoped_refptr<U>& rhs) const
    {
        return ptr_ == rhs.get();
    }
    template <class U>
    bool operator!=(const scoped_refptr<U>& rhs) const
    {
        return !operator==(rhs);
    }
    template <class U>
    bool operator<(const scoped_refptr<U>& rhs) const
    {
        return ptr_ < rhs.get();
    }

private:
    T* ptr_ = nullptr;
};

// These free forms let a raw pointer or nullptr stand on either side of a comparison with a
// scoped_refptr.
template <class T, class U>
bool operator==(const scoped_refptr<T>& lhs, const U* rhs)
{
    return lhs.get() == rhs;
}
template <class T, class U>
bool operator==(const T* lhs, const scoped_refptr<U>& rhs)
{
    return lhs == rhs.get();
}
template <class T>
bool operator==(const scoped_refptr<T>& lhs, std::nullptr_t)
{
    return !lhs;
}
template <class T>
bool operator==(std::nullptr_t, const scoped_refptr<T>& rhs)
{
    return !rhs;
}
template <class T, class U>
bool operator!=(const scoped_refptr<T>& lhs, const U* rhs)
{
    return !(lhs == rhs);
}
template <class T, class U>
bool operator!=(const T* lhs, const scoped_refptr<U>& rhs)
{
    return !(lhs == rhs);
}
template <class T>
bool operator!=(const scoped_refptr<T>& lhs, std::nullptr_t)
{
    return static_cast<bool>(lhs);
}
template <class T>
bool operator!=(std::nullptr_t, const scoped_refptr<T>& rhs)
{
    return static_cast<bool>(rhs);
}
