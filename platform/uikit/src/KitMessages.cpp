/*
 * Registers the kit's private window messages by name on first use and caches each id in a
 * function-local static, so later calls return the same value without registering again.
 * IsKitMessage checks a message against all four ids.
 */
#include "KitMessages.h"

#include "uikit/UIManager.h"

namespace DuiLib {
namespace detail {

namespace {
UINT KitMessage(const wchar_t* name)
{
    return ::RegisterWindowMessageW(name);
}
}  // namespace

UINT MsgWindowInit()
{
    static UINT m = KitMessage(L"uikit.windowinit");
    return m;
}
UINT MsgAsyncNotify()
{
    static UINT m = KitMessage(L"uikit.asyncnotify");
    return m;
}
UINT MsgCleanup()
{
    static UINT m = KitMessage(L"uikit.cleanup");
    return m;
}
UINT MsgLayeredPaint()
{
    static UINT m = KitMessage(L"uikit.layeredpaint");
    return m;
}

}  // namespace detail

bool CPaintManagerUI::IsKitMessage(UINT uMsg)
{
    using namespace detail;
    return uMsg == MsgWindowInit() || uMsg == MsgAsyncNotify() || uMsg == MsgCleanup() || uMsg == MsgLayeredPaint();
}

}  // namespace DuiLib
