/*
 * Hands http and https addresses to the Windows shell and refuses and logs any other address. The
 * opener sits in a function-local static. ReplaceShellOpenFunction swaps it and returns the
 * previous one, so a caller can put a recording function in place and later restore the old one.
 */
#include "ShellOpen.h"

#include "WebControlLog.h"

#include <windows.h>
#include <shellapi.h>

#include <cwctype>

namespace webcontrol {
namespace {

void ShellExecuteOpen(const std::wstring& url)
{
    ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

ShellOpenFunction& CurrentShellOpen()
{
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
        LogWebControl(L"new window refused, not a web address: " + url);
        return false;
    }
    // The address is opened without waiting for a result, so true means only that it passed the
    // scheme test.
    CurrentShellOpen()(url);
    return true;
}

ShellOpenFunction ReplaceShellOpenFunction(ShellOpenFunction function)
{
    ShellOpenFunction previous = CurrentShellOpen();
    CurrentShellOpen() = std::move(function);
    return previous;
}

}  // namespace webcontrol
