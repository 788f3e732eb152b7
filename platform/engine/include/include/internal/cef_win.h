// What is particular to Windows: the process's main arguments, the native event and how the engine
// creates a browser's window.
#pragma once

#include <windows.h>

#include "include/internal/cef_types_wrappers.h"

typedef MSG* CefEventHandle;
typedef HWND CefWindowHandle;

struct CefMainArgs {
    CefMainArgs() = default;
    explicit CefMainArgs(HINSTANCE hInstance) : instance(hInstance) {}
    HINSTANCE instance = nullptr;
};

// Exactly this style, caption, place and parent. Its caption is written with
// CefString(&info.window_name) = text; the object owns that text.
class CefWindowInfo {
public:
    CefWindowInfo() = default;
    CefWindowInfo(const CefWindowInfo& other) { *this = other; }
    CefWindowInfo& operator=(const CefWindowInfo& other)
    {
        if (this != &other) {
            ex_style = other.ex_style;
            CopyEngineString(other.window_name.str, other.window_name.length, &window_name);
            style = other.style;
            bounds = other.bounds;
            parent_window = other.parent_window;
        }
        return *this;
    }
    ~CefWindowInfo() { ClearEngineString(&window_name); }

    void SetAsChild(CefWindowHandle parent, const CefRect& windowBounds)
    {
        style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE;
        parent_window = parent;
        bounds = windowBounds;
    }
    void SetAsPopup(CefWindowHandle parent, const CefString& windowName)
    {
        style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE;
        parent_window = parent;
        bounds = CefRect(CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
        CopyEngineString(windowName.c_str(), windowName.length(), &window_name);
    }

    DWORD ex_style = 0;
    cef_string_t window_name{};
    DWORD style = 0;
    CefRect bounds;
    CefWindowHandle parent_window = nullptr;
};
