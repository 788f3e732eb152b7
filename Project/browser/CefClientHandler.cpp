// The browser map, the life of each browser, pop-ups and load ends.
#include "CefClientHandler.h"

#include <FileVersionString.h>
#include <TextConvert.h>
#include <VemoSettings.h>
#include <WebAddress.h>

#include "AddressRule.h"
#include "BridgeSender.h"
#include "CefHostMessages.h"
#include "HostMessagePost.h"
#include "PopupRule.h"
#include "VistrelLog.h"

namespace {

std::wstring CurrentDirectory()
{
    // GetCurrentDirectoryW returns the length without the terminator on success, 0 on failure, and
    // the size it needs (at least MAX_PATH) when the buffer is too small; both failure cases give
    // an empty result.
    wchar_t folder[MAX_PATH] = L"";
    DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    return length && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

// Pages read these as the engine's and the client program's versions; files are looked for in the
// current directory, where the client runs.
std::string VersionOfFileInCurrentDirectory(const wchar_t* name)
{
    std::wstring folder = CurrentDirectory();
    if (folder.empty())
        return std::string();
    if (folder.back() != L'\\')
        folder += L'\\';
    return WideToAnsi(GetFileVersionString(folder + name));
}

}  // namespace

CefRefPtr<CefClientHandler> SharedClientHandler()
{
    static std::mutex lock;
    static CefRefPtr<CefClientHandler> handler;
    // The lock makes the null test and the creation one step, so racing first calls still share
    // one handler; the handler is never released.
    std::lock_guard<std::mutex> hold(lock);
    if (!handler)
        handler = new CefClientHandler();
    return handler;
}

HWND GetHostParentWindow(CefRefPtr<CefBrowser> browser)
{
    CefRefPtr<CefBrowserHost> host = browser ? browser->GetHost() : nullptr;
    return host ? GetParent(host->GetWindowHandle()) : nullptr;
}

// Built on the first SharedClientHandler call, which CefInit makes before the engine starts, so
// these values are fixed before any engine thread reads them.
CefClientHandler::CefClientHandler()
    : cefVersion(VersionOfFileInCurrentDirectory(L"libcef.dll")),
      clientVersion(VersionOfFileInCurrentDirectory(L"vemoqz.exe")),
      allowedBridgeHosts(curlkit::ReadHostList(VEMO_BRIDGE_ALLOWED_HOSTS))
{
}

CefRefPtr<CefBrowser> CefClientHandler::FindBrowser(HWND parent)
{
    std::lock_guard<std::mutex> hold(browserMapLock);
    auto found = browserMap.find(parent);
    // An exact match needs a non-null browser; otherwise the first entry in key order wins, and an
    // entry keyed by a null window, such as a pop-up's, sorts first.
    if (found != browserMap.end() && found->second)
        return found->second;
    return browserMap.empty() ? nullptr : browserMap.begin()->second;
}

void CefClientHandler::RememberCreationUrl(HWND parent, const std::string& url)
{
    std::lock_guard<std::mutex> hold(browserMapLock);
    pendingCreationUrls[parent] = url;
}

void CefClientHandler::OnAfterCreated(CefRefPtr<CefBrowser> browser)
{
    // Null for pop-ups and the developer tools, which have no host window as parent.
    const HWND key = GetHostParentWindow(browser);
    {
        std::lock_guard<std::mutex> hold(browserMapLock);
        // emplace keeps an existing entry, so a second browser for a window that is already
        // listed, or a second null-keyed one, is not added.
        browserMap.emplace(key, browser);
        // Pop-ups never take a pending address, so they have no creation address and their bridge
        // trust rests on their frame's address alone.
        auto pending = browser->IsPopup() ? pendingCreationUrls.end() : pendingCreationUrls.find(key);
        if (pending != pendingCreationUrls.end()) {
            // The address moves from the window key to the browser identifier, which TrustOf looks
            // it up by, and the pending entry is dropped.
            creationUrls[browser->GetIdentifier()] = pending->second;
            pendingCreationUrls.erase(pending);
        }
    }
    CefRefPtr<CefValue> zero = CefValue::Create();
    zero->SetInt(0);
    CefString ignoredError;
    // The preference goes to the browser's request context; a failure to set it is ignored.
    browser->GetHost()->GetRequestContext()->SetPreference("webkit.webprefs.minimum_font_size", zero, ignoredError);
}

bool CefClientHandler::DoClose(CefRefPtr<CefBrowser>)
{
    // False lets the engine go on and close the browser's window itself.
    return false;
}

void CefClientHandler::OnBeforeClose(CefRefPtr<CefBrowser> browser)
{
    // Written before the identifier leaves the maps, so the refusals counted for this browser are
    // reported once it closes.
    LogVistrelCountedRefusals(browser->GetIdentifier());
    std::lock_guard<std::mutex> hold(browserMapLock);
    creationUrls.erase(browser->GetIdentifier());
    for (auto entry = browserMap.begin(); entry != browserMap.end(); ++entry) {
        if (entry->second && entry->second->IsSame(browser)) {
            // The erase invalidates the iterator, so the loop returns at once; only the first
            // entry holding this browser is removed.
            browserMap.erase(entry);
            return;
        }
    }
}

bool CefClientHandler::OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>, const CefString& targetUrl,
                                     const CefString&, CefLifeSpanHandler::WindowOpenDisposition, bool,
                                     const CefPopupFeatures&, CefWindowInfo&, CefRefPtr<CefClient>&,
                                     CefBrowserSettings&, CefRefPtr<CefDictionaryValue>&, bool*)
{
    const std::string target = targetUrl.ToString();
    if (IsRefusedAddress(target)) {
        // Not handed to the host either: its shell would read the address yet another way.
        LogVistrelRefusal(browser->GetIdentifier(),
                          L"A pop-up on an address with a user name or password was refused (" +
                              SenderOfAddress(target) + L")");
        // True cancels the pop-up.
        return true;
    }
    if (IsSignInPopup(target, VEMO_OAUTH_SIGNIN_URL))
        return false;
    // Every other pop-up is cancelled and its address handed to the opener's host window; when the
    // opener is itself a pop-up that window is null, and the post is logged as a refusal and
    // dropped.
    PostStringToHost(GetHostParentWindow(browser), WM_CEF_POPUP_URL, target, browser->GetIdentifier(),
                     browser->GetIdentifier());
    return true;
}

void CefClientHandler::OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int)
{
    HWND host = GetHostParentWindow(browser);
    // Frame loads other than the main frame's, and browsers without a host window, are not
    // reported.
    if (frame->IsMain() && host)
        PostMessageW(host, WM_CEF_LOAD_END, static_cast<WPARAM>(browser->GetIdentifier()), 0);
}

void CefClientHandler::OnLoadError(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, ErrorCode, const CefString&,
                                   const CefString&)
{
}

BridgeTrust CefClientHandler::TrustOf(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame)
{
    std::string creationUrl;
    {
        // The address is copied under the lock and judged after it is released.
        std::lock_guard<std::mutex> hold(browserMapLock);
        auto found = creationUrls.find(browser->GetIdentifier());
        if (found != creationUrls.end())
            creationUrl = found->second;
    }
    // No frame means no trust; a browser without a creation address is judged with an empty one.
    return frame ? BridgeTrustOf(frame->GetURL().ToString(), creationUrl, allowedBridgeHosts) : BridgeTrust::None;
}
