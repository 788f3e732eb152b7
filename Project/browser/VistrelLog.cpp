#include "VistrelLog.h"

#include <TokenMask.h>

namespace {

LogHookSlot vistrelLog;

}  // namespace

void LogVistrel(const std::wstring& text)
{
    // Lines name pages, and a page's address may carry the player's token in its query.
    vistrelLog.Write(kLogWarning, L"Vistrel", MaskToken(text));
}

LogHook SetVistrelLogHook(LogHook hook)
{
    return vistrelLog.Replace(hook);
}
