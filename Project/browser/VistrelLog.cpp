#include "VistrelLog.h"

#include <TokenMask.h>

#include "RefusalTally.h"

namespace {

LogHookSlot vistrelLog;
RefusalTally refusals;

}  // namespace

void LogVistrel(const std::wstring& text)
{
    // Lines name pages, and a page's address may carry the player's token in its query.
    vistrelLog.Write(kLogWarning, L"Vistrel", MaskToken(text));
}

void LogVistrelRefusal(int browserId, const std::wstring& text)
{
    if (refusals.IsFirst(browserId, text))
        LogVistrel(text + L" (later ones are counted)");
}

void LogVistrelCountedRefusals(int browserId)
{
    for (const auto& counted : refusals.Close(browserId))
        LogVistrel(std::to_wstring(counted.second) + L" more, not written: " + counted.first);
}

LogHook SetVistrelLogHook(LogHook hook)
{
    return vistrelLog.Replace(hook);
}
