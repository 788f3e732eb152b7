// Owns one GDI object (a bitmap, brush, font or region) and deletes it when it goes. An object still
// selected into a DC cannot be deleted: a SelectedGdiObject that selects it must end first, so
// declare it after the owner.
#pragma once

#include <windows.h>

template <class Object>
class OwnedGdiObject {
public:
    OwnedGdiObject() = default;
    explicit OwnedGdiObject(Object object) : object_(object) {}
    ~OwnedGdiObject() { reset(); }
    OwnedGdiObject(OwnedGdiObject&& other) noexcept : object_(other.release()) {}
    OwnedGdiObject& operator=(OwnedGdiObject&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    OwnedGdiObject(const OwnedGdiObject&) = delete;
    OwnedGdiObject& operator=(const OwnedGdiObject&) = delete;

    Object get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void reset(Object object = nullptr)
    {
        if (object_)
            DeleteObject(object_);
        object_ = object;
    }
    // Hands the object on; the caller deletes it.
    Object release()
    {
        const Object object = object_;
        object_ = nullptr;
        return object;
    }

private:
    Object object_ = nullptr;
};

using OwnedBitmap = OwnedGdiObject<HBITMAP>;
using OwnedBrush = OwnedGdiObject<HBRUSH>;
using OwnedFont = OwnedGdiObject<HFONT>;
using OwnedRegion = OwnedGdiObject<HRGN>;
