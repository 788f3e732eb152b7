/*
 * Helpers for messages whose wParam carries a string made with new. They take ownership of that
 * string, free the strings of such messages still queued when a window goes, and hand addresses to
 * the shell after converting them to wide text.
 */
#include "AddressMessages.h"

#include "ClientMessages.h"

#include "TextConvert.h"
#include "VemoSettings.h"
#include "WebAddressInShell.h"

std::unique_ptr<std::string> TakeMessageText(WPARAM wParam)
{
    // Adopts the pointer that the sender allocated. A zero wParam gives an empty pointer.
    return std::unique_ptr<std::string>(reinterpret_cast<std::string*>(wParam));
}

void FreeQueuedMessageTexts(HWND window)
{
    MSG message;
    // Each of the four message values is drained separately, so only these messages are removed.
    // The pointer returned by TakeMessageText is dropped at once, which deletes its string.
    for (const UINT carrier : {WM_CLIENT_OPEN_SERVICE_URL, WM_CEF_POPUP_URL, WM_CEF_ODER_REQUEST, WM_CEF_FUNCTION})
        while (::PeekMessageW(&message, window, carrier, carrier, PM_REMOVE))
            TakeMessageText(message.wParam);
}

bool IsServicePage(const std::string& address)
{
    // The comparison is exact, so an address with any extra parameter does not match.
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
