#include "WebControlLog.h"

#include <TokenMask.h>

namespace webcontrol {
namespace {

LogHookSlot webControlLog;

}  // namespace

void LogWebControl(const std::wstring& text)
{
    // Lines name addresses, and a page's address may carry the player's token in its query.
    webControlLog.Write(kLogFailure, L"webcontrol", MaskToken(text));
}

LogHook SetWebControlLogHook(LogHook hook)
{
    return webControlLog.Replace(hook);
}

}  // namespace webcontrol
