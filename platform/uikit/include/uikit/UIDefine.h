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
#define DUI_CTR_ICONTAINER L"IContainer"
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
typedef struct tagTNotifyUI {
    CDuiString sType;
    CDuiString sVirtualWnd;
    CControlUI* pSender = nullptr;
    DWORD dwTimestamp = 0;
    POINT ptMouse = {0, 0};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
} TNotifyUI;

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
// WindowImplBase::Notify asks the map first; WindowImplBase's own map sends "click" to OnClick.
// Handlers take a TNotifyUI& and return nothing.
//
// The macros name DUI_MSGMAP and DUI_MSGMAP_ENTRY without their namespace, as the published kit's
// do: a class outside namespace DuiLib that declares a map needs both names visible where it is
// declared (a using-declaration or using-directive), here as with the published kit.
enum DuiSig {
    DuiSig_end = 0,  // the entry that ends a map
    DuiSig_lwl,      // LRESULT (WPARAM, LPARAM)
    DuiSig_vn,       // void (TNotifyUI&)
};

class CNotifyPump;
typedef void (CNotifyPump::*DUI_PMSG)(TNotifyUI& msg);

struct DUI_MSGMAP_ENTRY;
struct DUI_MSGMAP {
    const DUI_MSGMAP*(PASCAL* pfnGetBaseMap)();  // null for the root of the chain
    const DUI_MSGMAP_ENTRY* lpEntries;
};

struct DUI_MSGMAP_ENTRY {
    CDuiString sMsgType;
    CDuiString sCtrlName;  // empty: any control
    UINT nSig;
    DUI_PMSG pfn;
};

#define DUI_DECLARE_MESSAGE_MAP() \
private: \
    static const DUI_MSGMAP_ENTRY _messageEntries[]; \
\
protected: \
    static const DUI_MSGMAP messageMap; \
    static const DUI_MSGMAP* PASCAL _GetBaseMessageMap(); \
    virtual const DUI_MSGMAP* GetMessageMap() const;

// The root of a chain of maps (CNotifyPump's own).
#define DUI_BASE_BEGIN_MESSAGE_MAP(theClass) \
    const DUI_MSGMAP* PASCAL theClass::_GetBaseMessageMap() \
    { \
        return nullptr; \
    } \
    DUI_MESSAGE_MAP_BODY_(theClass)

#define DUI_BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const DUI_MSGMAP* PASCAL theClass::_GetBaseMessageMap() \
    { \
        return &baseClass::messageMap; \
    } \
    DUI_MESSAGE_MAP_BODY_(theClass)

#define DUI_MESSAGE_MAP_BODY_(theClass) \
    const DUI_MSGMAP* theClass::GetMessageMap() const \
    { \
        return &theClass::messageMap; \
    } \
    const DUI_MSGMAP theClass::messageMap = {&theClass::_GetBaseMessageMap, &theClass::_messageEntries[0]}; \
    const DUI_MSGMAP_ENTRY theClass::_messageEntries[] = {
#define DUI_ON_MSGTYPE(msgtype, memberFxn) {msgtype, L"", DuiSig_vn, (DUI_PMSG)&memberFxn},
#define DUI_END_MESSAGE_MAP() \
    { \
        L"", L"", DuiSig_end, (DUI_PMSG)0 \
    } \
    } \
    ;

// Hands a notification to the member that the object's map, or the nearest base class's, names for
// its type (and control, where an entry names one).
class CNotifyPump {
public:
    void NotifyPump(TNotifyUI& msg);
    // True when a map named the notification and its member ran.
    bool LoopDispatch(TNotifyUI& msg);

    DUI_DECLARE_MESSAGE_MAP()
};

// The kit's log: one failure line per call, source "uikit". By default the line goes to the
// debugger output and the standard error stream; a program routes it into its own log writer (a
// test reads it). Null restores the default; returns the hook it replaced.
LogHook SetUILogHook(LogHook hook);
void UILog(const wchar_t* format, ...);

}  // namespace DuiLib
