// Selects a GDI object into a device context for the length of a scope and puts the one it
// replaced back at the end, so the object can be deleted afterwards and the DC goes back as it came.
// The object itself stays the caller's.
#pragma once

#include <windows.h>

class SelectedGdiObject {
public:
    SelectedGdiObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectedGdiObject()
    {
        if (previous_ && previous_ != HGDI_ERROR)
            SelectObject(dc_, previous_);
    }
    SelectedGdiObject(const SelectedGdiObject&) = delete;
    SelectedGdiObject& operator=(const SelectedGdiObject&) = delete;

    // False when the selection failed (a wrong kind of object, a DC that is gone).
    bool Selected() const { return previous_ && previous_ != HGDI_ERROR; }

private:
    const HDC dc_;
    const HGDIOBJ previous_;
};
