// Common types of the window kit: strings, notification and event records, the callback
// interfaces, and the kit's log hook.
#pragma once

#include <windows.h>

#include "LogHook.h"
#include "uikit/UIString.h"

#include <string>

namespace DuiLib {

class CControlUI;
class CPaintManagerUI;

// Where a window's layout and images come from (WindowImplBase::GetResourceType).
enum UILIB_RESOURCETYPE {
    UILIB_FILE = 1,         // files under CPaintManagerUI::GetResourcePath() + GetSkinFolder()
    UILIB_ZIP = 2,          // the zip file GetZIPFileName() under the resource path
    UILIB_RESOURCE = 3,     // the layout as a program resource of type "XML" named GetSkinFile()
    UILIB_ZIPRESOURCE = 4,  // a zip stored as the program's resource GetResourceID() of type "ZIPRES"
};

// Notification types sent to INotifyUI::Notify (TNotifyUI::sType).
#define DUI_MSGTYPE_WINDOWINIT L"windowinit"
#define DUI_MSGTYPE_CLICK L"click"
#define DUI_MSGTYPE_TEXTCHANGED L"textchanged"
#define DUI_MSGTYPE_RETURN L"return"
#define DUI_MSGTYPE_SETFOCUS L"setfocus"
#define DUI_MSGTYPE_KILLFOCUS L"killfocus"
#define DUI_MSGTYPE_TABSELECT L"tabselect"
#define DUI_MSGTYPE_VALUECHANGED L"valuechanged"
#define DUI_MSGTYPE_MENU L"menu"
#define DUI_MSGTYPE_TIMER L"timer"

// Layout tags of the stock controls (CDialogBuilder and GetClass/GetInterface names).
#define DUI_CTR_CONTROL L"Control"
#define DUI_CTR_CONTAINER L"Container"
#define DUI_CTR_VERTICALLAYOUT L"VerticalLayout"
#define DUI_CTR_HORIZONTALLAYOUT L"HorizontalLayout"
#define DUI_CTR_TABLAYOUT L"TabLayout"
#define DUI_CTR_LABEL L"Label"
#define DUI_CTR_TEXT L"Text"
#define DUI_CTR_BUTTON L"Button"
#define DUI_CTR_PROGRESS L"Progress"
#define DUI_CTR_WEBBROWSER L"WebBrowser"

// The message a modal box sends its owner (wParam 0, lParam the box's HWND): WM_USER + 600.
// WindowImplBase records the box as the window's current modal child (GetModalChild).
#define UIMSG_SET_MODAL_CHILD (WM_USER + 600)

// One notification: what happened (sType) to which control (pSender).
struct TNotifyUI {
    CDuiString sType;
    CDuiString sVirtualWnd;
    CControlUI* pSender = nullptr;
    DWORD dwTimestamp = 0;
    POINT ptMouse = {0, 0};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Events the paint manager hands to controls (CControlUI::DoEvent).
enum UIEVENTTYPE {
    UIEVENT__FIRST = 1,
    UIEVENT_MOUSEMOVE,
    UIEVENT_MOUSELEAVE,
    UIEVENT_MOUSEENTER,
    UIEVENT_MOUSEHOVER,
    UIEVENT_KEYDOWN,
    UIEVENT_KEYUP,
    UIEVENT_CHAR,
    UIEVENT_SETFOCUS,
    UIEVENT_KILLFOCUS,
    UIEVENT_BUTTONDOWN,
    UIEVENT_BUTTONUP,
    UIEVENT_RBUTTONDOWN,
    UIEVENT_DBLCLICK,
    UIEVENT_CONTEXTMENU,
    UIEVENT_SCROLLWHEEL,
    UIEVENT_TIMER,
    UIEVENT_SETCURSOR,
    UIEVENT__LAST,
};

struct TEventUI {
    int Type = 0;
    CControlUI* pSender = nullptr;
    DWORD dwTimestamp = 0;
    POINT ptMouse = {0, 0};
    TCHAR chKey = 0;
    WORD wKeyState = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Receives the notifications of a paint manager (CPaintManagerUI::AddNotifier).
class INotifyUI {
public:
    virtual ~INotifyUI() = default;
    virtual void Notify(TNotifyUI& msg) = 0;
};

// Sees window messages before the paint manager handles them (CPaintManagerUI::AddMessageFilter,
// AddPreMessageFilter). Set bHandled to stop the message there.
class IMessageFilterUI {
public:
    virtual ~IMessageFilterUI() = default;
    virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;
};

// The layout builder asks this for every tag first (WindowImplBase::CreateControl); null lets the
// kit make a registered or stock control.
class IDialogBuilderCallback {
public:
    virtual ~IDialogBuilderCallback() = default;
    virtual CControlUI* CreateControl(LPCTSTR pstrClass) = 0;
};

// A window's notification map: which member handles which notification type. The member is named
// with its class, and the map names the class it derives from, whose map is asked next:
//   class GameLoaderWnd : public WindowImplBase { ... DUI_DECLARE_MESSAGE_MAP() };
//   DUI_BEGIN_MESSAGE_MAP(GameLoaderWnd, WindowImplBase)
//     DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, GameLoaderWnd::OnClick)
//     DUI_ON_MSGTYPE(DUI_MSGTYPE_TEXTCHANGED, GameLoaderWnd::OnTextChanged)
//   DUI_END_MESSAGE_MAP()
// WindowImplBase::Notify asks the map first; a type no map names goes to the kit's own handling
// ("click" to OnClick). Handlers take a TNotifyUI& and return nothing.
class CNotifyPump {
public:
    virtual ~CNotifyPump() = default;
    using Handler = void (CNotifyPump::*)(TNotifyUI&);
    struct NotifyEntry {
        const wchar_t* type;
        Handler handler;
    };
    // Calls the handler that the class's map, or the nearest base class's, names for msg.sType;
    // false when none does.
    bool NotifyPump(TNotifyUI& msg) { return HandleByNotifyMap(msg); }

protected:
    virtual bool HandleByNotifyMap(TNotifyUI&) { return false; }
    bool RunNotifyEntries(const NotifyEntry* entries, TNotifyUI& msg)
    {
        for (const NotifyEntry* e = entries; e->type; ++e) {
            if (msg.sType == e->type) {
                (this->*(e->handler))(msg);
                return true;
            }
        }
        return false;
    }
};

#define DUI_DECLARE_MESSAGE_MAP() \
protected: \
    bool HandleByNotifyMap(::DuiLib::TNotifyUI& msg) override;

#define DUI_BEGIN_MESSAGE_MAP(theClass, baseClass) \
    bool theClass::HandleByNotifyMap(::DuiLib::TNotifyUI& msg) \
    { \
        using NotifyMapBase = baseClass; \
        static const ::DuiLib::CNotifyPump::NotifyEntry entries[] = {
#define DUI_ON_MSGTYPE(type, memberFxn) {type, static_cast<::DuiLib::CNotifyPump::Handler>(&memberFxn)},
#define DUI_END_MESSAGE_MAP() \
    { \
        nullptr, nullptr \
    } \
    } \
    ; \
    return RunNotifyEntries(entries, msg) || NotifyMapBase::HandleByNotifyMap(msg); \
    }

// The kit's log: one failure line per call, source "uikit". By default the line goes to the
// debugger output and the standard error stream; a program routes it into its own log writer (a
// test reads it). Null restores the default; returns the hook it replaced.
LogHook SetUILogHook(LogHook hook);
void UILog(const wchar_t* format, ...);

}  // namespace DuiLib
