// A window object that deletes itself with its window runs modal loops inside its message handlers
// (message boxes, menus, the system's move loop). Such a loop dispatches every message of the
// thread, the window's own WM_CLOSE included, and the handler that ran it goes on afterwards. The
// window counts its running handlers here: a WM_CLOSE that comes while one runs waits until the
// outermost has returned, and so does the deletion of a window destroyed in the meantime.
#pragma once

#include <windows.h>

class HandlerNesting {
public:
    // What the outermost handler does as it returns.
    enum class Then { Nothing, Close, Delete };

    // First thing in the window's handler. False for a WM_CLOSE that came while another handler
    // runs: it is kept, with its wParam, and the window leaves the message alone.
    bool Enter(UINT message, WPARAM wParam);
    // Last thing in a handler that Enter let in.
    Then Leave();
    // The wParam of the close that waited.
    WPARAM CloseCode() const { return closeCode_; }
    // From OnFinalMessage: true when the object may be deleted now; otherwise Leave says when.
    bool WindowGone();

private:
    int depth_ = 0;
    bool closeWaiting_ = false;
    WPARAM closeCode_ = 0;
    bool gone_ = false;
};

// Runs `handle` as one counted handler of `window`, a window object that deletes itself with its
// window and offers Close(UINT); then does what the outermost handler must.
template <typename Window, typename Handle>
LRESULT RunCountedHandler(HandlerNesting& nesting, Window* window, UINT message, WPARAM wParam, Handle handle)
{
    if (!nesting.Enter(message, wParam))
        return 0;
    const LRESULT result = handle();
    switch (nesting.Leave()) {
    case HandlerNesting::Then::Delete: delete window; break;
    case HandlerNesting::Then::Close: window->Close(static_cast<UINT>(nesting.CloseCode())); break;
    case HandlerNesting::Then::Nothing: break;
    }
    return result;
}
