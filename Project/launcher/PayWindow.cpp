/*
 * Shows a game-requested pay page in a modal window built from the launcher's zipped skin
 * resource. ShowPayWindow rejects anything but a web address, then creates the window. InitWindow,
 * run during creation, finds the layout's "browser" control and navigates it to m_url. The
 * "close_btn" click closes the window, ending the modal loop.
 */
#include "PayWindow.h"

#include "DebugLog.h"
#include "LauncherResources.h"
#include "TextConvert.h"
#include "WebAddress.h"

#include <memory>

namespace {

const UINT kChineseCodePage = 936;

// The game's commands arrive in the Chinese code page, whatever the system's own pages are.
std::wstring ChsToWide(const std::string& text)
{
    // The game's text is read as code page 936 whatever the system's ANSI and OEM pages are.
    return MultiByteToWide(text, kChineseCodePage);
}

}  // namespace

const wchar_t kPayWindowCaption[] = L"支付窗口";

LPCTSTR PayWindow::GetWindowClassName() const
{
    return L"PayWindow";
}

DuiLib::CDuiString PayWindow::GetSkinFolder()
{
    return L"";
}

DuiLib::CDuiString PayWindow::GetSkinFile()
{
    return L"pay.xml";
}

DuiLib::UILIB_RESOURCETYPE PayWindow::GetResourceType() const
{
    return DuiLib::UILIB_ZIPRESOURCE;
}

LPCTSTR PayWindow::GetResourceID() const
{
    return MAKEINTRESOURCE(IDR_LAUNCHER_SKIN);
}

void PayWindow::InitWindow()
{
    m_browser = static_cast<DuiLib::CWebBrowserUI*>(m_PaintManager.FindControl(L"browser"));
    // Without a browser control nothing navigates and the window stays empty.
    if (!m_browser) {
        DebugLog("PayWindow: the layout has no browser");
        return;
    }
    m_browser->Navigate2(ChsToWide(m_url).c_str());
}

void PayWindow::Notify(DuiLib::TNotifyUI& msg)
{
    if (msg.sType == L"click" && msg.pSender && msg.pSender->GetName() == L"close_btn")
        Close(1);
}

void ShowPayWindow(const std::string& url, HWND owner)
{
    // The game's command chooses the address: only a web page may open, never a file or a program.
    if (!curlkit::IsWebAddress(ChsToWide(url))) {
        DebugLog("PayWindow: not a web address, not opened: " + url);
        return;
    }
    auto window = std::make_unique<PayWindow>();
    // m_url must be set before Create, because InitWindow reads it while the window is being
    // created.
    window->m_url = url;
    if (!window->Create(owner, kPayWindowCaption,
                        WS_POPUPWINDOW | WS_DLGFRAME | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                        WS_EX_WINDOWEDGE)) {
        DebugLog("PayWindow: the window cannot be created");
        return;
    }
    window->CenterWindow();
    // ShowModal blocks this thread until Close ends the window's loop.
    window->ShowModal();
}
