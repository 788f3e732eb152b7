/*
 * Opens http and https addresses through the shell's "open" verb and refuses every other text,
 * logging both outcomes; the function that does the opening sits in one replaceable slot.
 */
#include "WebAddressInShell.h"

#include "Logger.h"
#include "TokenMask.h"

#include <windows.h>
#include <shellapi.h>

#include <cwctype>

namespace {

const char kLogName[] = "OpenWebAddressInShell";

void ShellExecuteOpen(const std::wstring& url)
{
    ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

ShellOpenFunction& CurrentShellOpen()
{
    // One slot for the whole process, read by every open and written by a replacement.
    static ShellOpenFunction function = ShellExecuteOpen;
    return function;
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::towlower(text[i]) != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

bool IsWebAddress(const std::wstring& url)
{
    return StartsWithNoCase(url, L"http://") || StartsWithNoCase(url, L"https://");
}

bool OpenWebAddressInShell(const std::wstring& url)
{
    if (!IsWebAddress(url)) {
        VEMO_LOG_AS(kLogName, 0, L"refused, not a web address: " << MaskToken(url));
        return false;
    }
    VEMO_LOG_AS(kLogName, 2, L"open in the shell: " << MaskToken(url));
    // The shell's result is not looked at: true means the address was handed over, not that
    // anything opened.
    CurrentShellOpen()(url);
    return true;
}

ShellOpenFunction ReplaceShellOpenFunction(ShellOpenFunction function)
{
    // The previous function is returned so that the caller can put it back.
    ShellOpenFunction previous = CurrentShellOpen();
    CurrentShellOpen() = std::move(function);
    return previous;
}
