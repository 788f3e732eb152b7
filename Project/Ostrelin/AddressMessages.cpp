#include "AddressMessages.h"

#include "Logger.h"
#include "TextConvert.h"
#include "TokenMask.h"
#include "VemoSettings.h"

#include <shellapi.h>

#include <cwctype>

namespace {

// Until the foundation's shell helper is in: the same rule, http and https only.
bool OpenWebAddressInShell(const std::wstring& url)
{
    const std::wstring scheme = url.substr(0, url.find(L':'));
    std::wstring lower;
    for (const wchar_t c : scheme)
        lower += static_cast<wchar_t>(std::towlower(c));
    if (lower != L"http" && lower != L"https") {
        VEMO_LOG(0, L"refused, not a web address: " << MaskToken(url));
        return false;
    }
    VEMO_LOG(2, L"open in the shell: " << MaskToken(url));
    ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOW);
    return true;
}

}  // namespace

std::unique_ptr<std::string> TakeMessageText(WPARAM wParam)
{
    return std::unique_ptr<std::string>(reinterpret_cast<std::string*>(wParam));
}

bool IsServicePage(const std::string& address)
{
    return address == VEMO_SERVICE_HELP_URL || address == VEMO_UPDATE_PAGE_URL;
}

void OpenAnsiAddress(const std::string& address)
{
    OpenWebAddressInShell(AnsiToWide(address));
}

void OpenUtf8Address(const std::string& address)
{
    OpenWebAddressInShell(MultiByteToWide(address, CP_UTF8));
}
