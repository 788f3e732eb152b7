/*
 * Checks an address with curlkit::IsWebAddress, logs it masked, and hands accepted ones to a
 * replaceable open function that defaults to ShellExecuteW with the open verb.
 */
#include "WebAddressInShell.h"

#include "WebAddress.h"
#include "TokenMask.h"

#include <windows.h>
#include <shellapi.h>

namespace {

const wchar_t kLogSource[] = L"OpenWebAddressInShell";

LogHookSlot shellLog;

void ShellExecuteOpen(const std::wstring& url)
{
    ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

ShellOpenFunction& CurrentShellOpen()
{
    // A function-local static: the default is set on first use, and ReplaceShellOpenFunction
    // assigns to this same object.
    static ShellOpenFunction function = ShellExecuteOpen;
    return function;
}

}  // namespace

bool OpenWebAddressInShell(const std::wstring& url)
{
    if (!curlkit::IsWebAddress(url)) {
        shellLog.Write(kLogFailure, kLogSource, L"refused, not a web address: " + MaskToken(url));
        return false;
    }
    shellLog.Write(kLogStep, kLogSource, L"open in the shell: " + MaskToken(url));
    CurrentShellOpen()(url);
    return true;
}

ShellOpenFunction ReplaceShellOpenFunction(ShellOpenFunction function)
{
    ShellOpenFunction previous = CurrentShellOpen();
    CurrentShellOpen() = std::move(function);
    return previous;
}

LogHook SetShellLogHook(LogHook hook)
{
    return shellLog.Replace(hook);
}
