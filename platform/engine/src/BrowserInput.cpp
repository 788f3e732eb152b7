// Keys and the context menu of a browser window.
#include "Browser.h"
#include "EngineState.h"

namespace engine {

namespace {

// WM_CHAR, WM_SYSCHAR and any other message fall to KEYEVENT_CHAR.
cef_key_event_type_t KeyEventType(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return KEYEVENT_RAWKEYDOWN;
    case WM_KEYUP:
    case WM_SYSKEYUP: return KEYEVENT_KEYUP;
    default: return KEYEVENT_CHAR;
    }
}

// GetKeyState is negative while its high bit is set, that is while the key is down as of the
// message being handled.
unsigned int HeldModifiers()
{
    unsigned int modifiers = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= EVENTFLAG_SHIFT_DOWN;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= EVENTFLAG_CONTROL_DOWN;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= EVENTFLAG_ALT_DOWN;
    return modifiers;
}

CefKeyEvent KeyEventOf(const MSG& message)
{
    CefKeyEvent event;
    event.type = KeyEventType(message.message);
    event.modifiers = HeldModifiers();
    // For key messages wParam is the virtual-key code, and for character messages it is the
    // character. lParam is passed through whole.
    event.windows_key_code = static_cast<int>(message.wParam);
    event.native_key_code = static_cast<int>(message.lParam);
    event.is_system_key =
        message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP || message.message == WM_SYSCHAR;
    // Only character events carry characters. The unmodified character is not worked out
    // separately, so both hold the same value.
    if (event.type == KEYEVENT_CHAR)
        event.character = event.unmodified_character = static_cast<wchar_t>(message.wParam);
    return event;
}

class MenuParams : public CefContextMenuParams {
public:
    // OnContextMenu passes the point already converted to client coordinates.
    explicit MenuParams(POINT point) : point_(point) {}
    int GetXCoord() override { return point_.x; }
    int GetYCoord() override { return point_.y; }

private:
    POINT point_;

    IMPLEMENT_REFCOUNTING(MenuParams);
};

// The client's answer when it shows the menu itself; it may come from any thread, once.
class MenuAnswer : public CefRunContextMenuCallback {
public:
    MenuAnswer(CefRefPtr<Browser> browser, CefRefPtr<CefContextMenuParams> params) : browser_(browser), params_(params)
    {
    }
    void Continue(int commandId, cef_event_flags_t eventFlags) override
    {
        // Only the first Continue acts, and only if Cancel has not come first; any later call is
        // ignored.
        if (answered_.exchange(true))
            return;
        CefRefPtr<Browser> browser = browser_;
        CefRefPtr<CefContextMenuParams> params = params_;
        // The command runs on the UI thread, and the captured references keep the browser and
        // parameters alive until then.
        State().ui.Post(
            [browser, params, commandId, eventFlags] { browser->RunMenuCommand(params, commandId, eventFlags); });
    }
    void Cancel() override { answered_ = true; }

private:
    CefRefPtr<Browser> browser_;
    CefRefPtr<CefContextMenuParams> params_;
    std::atomic<bool> answered_{false};

    IMPLEMENT_REFCOUNTING(MenuAnswer);
};

// 0 when the user picked nothing.
int ShowSystemMenu(HWND owner, const CefRefPtr<CefMenuModel>& model, POINT screen)
{
    HMENU menu = CreatePopupMenu();
    for (size_t i = 0; i < model->GetCount(); ++i) {
        int command = model->GetCommandIdAt(i);
        // A negative command id becomes a separator and its label is ignored.
        if (command < 0)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING, command, model->GetLabelAt(i).c_str());
    }
    // TPM_RETURNCMD makes the call return the chosen id instead of posting a command message, and
    // it returns 0 when the menu is dismissed. The call returns only after the menu closes.
    int chosen =
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner, nullptr);
    DestroyMenu(menu);
    return chosen;
}

}  // namespace

// The page runs no script that could take a key, so what the pre-key handler leaves goes to the key handler.
bool Browser::OnKeyMessage(MSG& message)
{
    CefRefPtr<CefKeyboardHandler> handler = client_ ? client_->GetKeyboardHandler() : nullptr;
    if (!handler)
        return false;
    CefKeyEvent event = KeyEventOf(message);
    bool isShortcut = false;
    // OnKeyEvent is asked only when OnPreKeyEvent does not take the key. The shortcut flag it may
    // set is not read.
    return handler->OnPreKeyEvent(this, event, &message, &isShortcut) || handler->OnKeyEvent(this, event, &message);
}

void Browser::OnContextMenu(POINT screen)
{
    HWND window = window_;
    CefRefPtr<CefContextMenuHandler> handler = client_ ? client_->GetContextMenuHandler() : nullptr;
    POINT client = screen;
    // The parameters carry client coordinates, while the system menu below is placed with the
    // screen point.
    ScreenToClient(window, &client);
    CefRefPtr<CefContextMenuParams> params = new MenuParams(client);
    CefRefPtr<CefMenuModel> model = CefMenuModel::Create();
    // Every menu starts with Reload. The handler may change or empty the model, and an empty model
    // shows nothing.
    model->AddItem(MENU_ID_RELOAD, L"Reload");
    if (handler)
        handler->OnBeforeContextMenu(this, mainFrame_.get(), params, model);
    if (!model->GetCount())
        return;
    CefRefPtr<CefRunContextMenuCallback> answer = new MenuAnswer(this, params);
    // A handler that returns true shows its own menu and answers later through the callback.
    if (handler && handler->RunContextMenu(this, mainFrame_.get(), params, model, answer))
        return;
    int chosen = ShowSystemMenu(window, model, screen);
    // Continue posts the command, so it runs after this call has returned.
    if (chosen)
        answer->Continue(chosen, EVENTFLAG_NONE);
    else
        answer->Cancel();
}

void Browser::RunMenuCommand(CefRefPtr<CefContextMenuParams> params, int commandId, cef_event_flags_t flags)
{
    // An answer that arrives after the browser has closed does nothing.
    if (!window_)
        return;
    CefRefPtr<CefContextMenuHandler> handler = client_ ? client_->GetContextMenuHandler() : nullptr;
    if (handler && handler->OnContextMenuCommand(this, mainFrame_.get(), params, commandId, flags))
        return;
    // Reload sends the main frame's current address through Navigate again.
    if (commandId == MENU_ID_RELOAD)
        Navigate(mainFrame_, mainFrame_->GetURL());
}

}  // namespace engine
