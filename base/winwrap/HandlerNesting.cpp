/*
 * Enter and Leave count running handlers; a waiting close or deletion acts only once the count is
 * back at zero.
 */
#include "HandlerNesting.h"

bool HandlerNesting::Enter(UINT message, WPARAM wParam)
{
    if (message == WM_CLOSE && depth_ > 0) {
        closeWaiting_ = true;
        closeCode_ = wParam;
        return false;
    }
    ++depth_;
    return true;
}

HandlerNesting::Then HandlerNesting::Leave()
{
    if (--depth_ > 0)
        return Then::Nothing;
    // Checked before the waiting close: the window is already gone.
    if (gone_)
        return Then::Delete;
    if (!closeWaiting_)
        return Then::Nothing;
    closeWaiting_ = false;
    return Then::Close;
}

bool HandlerNesting::WindowGone()
{
    gone_ = true;
    return depth_ == 0;
}
