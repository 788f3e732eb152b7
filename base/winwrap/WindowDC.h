// DCs a window lends: GetDC's (the screen's for a null window), given back with ReleaseDC, and the
// one of a WM_PAINT, from BeginPaint to EndPaint. Each is given back when its scope ends.
#pragma once

#include <windows.h>

class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC()
    {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    // Null when the window lent none.
    HDC get() const { return dc_; }

private:
    const HWND window_;
    const HDC dc_;
};

class PaintDC {
public:
    explicit PaintDC(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintDC()
    {
        if (dc_)
            EndPaint(window_, &paint_);
    }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;

    HDC get() const { return dc_; }
    // The part of the window to paint.
    const RECT& Area() const { return paint_.rcPaint; }

private:
    const HWND window_;
    PAINTSTRUCT paint_ = {};
    const HDC dc_;
};
