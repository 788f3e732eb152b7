#include "CWndShadow.h"

#include "OwnedGdiObject.h"
#include "OwnedMemoryDC.h"
#include "SelectedGdiObject.h"

#include <map>

namespace Ostrelin {

namespace {

const wchar_t kShadowClass[] = L"TovinShadowWnd";

using UpdateLayeredWindowFunction = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                                  DWORD);

// Known once the class is registered; without it there are no shadows.
UpdateLayeredWindowFunction updateLayeredWindow = nullptr;
HINSTANCE shadowInstance = nullptr;

// Each watched parent and its shadow. Windows of one thread only, so no lock.
std::map<HWND, CWndShadow*>& Shadows()
{
    static std::map<HWND, CWndShadow*> shadows;
    return shadows;
}

// Hooks that stay in a parent's chain after their shadow went, because another subclass sat above
// them: each still passes the parent's messages on to the procedure it replaced, until the parent
// is gone or a new shadow takes the hook over.
std::map<HWND, WNDPROC>& LeftHooks()
{
    static std::map<HWND, WNDPROC> hooks;
    return hooks;
}

}  // namespace

bool CWndShadow::RegisterShadowClass(HINSTANCE instance)
{
    if (updateLayeredWindow)
        return false;
    const HMODULE user32 = GetModuleHandleW(L"USER32.DLL");
    if (!user32)
        return false;
    // Through the generic function type, which the compiler accepts as any function's.
    updateLayeredWindow = reinterpret_cast<UpdateLayeredWindowFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "UpdateLayeredWindow")));
    if (!updateLayeredWindow)
        return false;
    shadowInstance = instance;
    WNDCLASSEXW shadowClass = {};
    shadowClass.cbSize = sizeof shadowClass;
    shadowClass.style = CS_HREDRAW | CS_VREDRAW;
    shadowClass.lpfnWndProc = DefWindowProcW;
    shadowClass.hInstance = instance;
    shadowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    shadowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    shadowClass.lpszClassName = kShadowClass;
    RegisterClassExW(&shadowClass);
    return true;
}

CWndShadow::~CWndShadow()
{
    Detach();
}

bool CWndShadow::Create(HWND parent)
{
    if (!updateLayeredWindow || parentWindow || !IsWindow(parent) || Shadows().count(parent))
        return false;
    // Click-through and never active, owned like the parent so it stays in the parent's layer.
    shadowWindow =
        CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kShadowClass, nullptr,
                        WS_POPUP, 0, 0, 0, 0, GetWindow(parent, GW_OWNER), nullptr, shadowInstance, nullptr);
    if (!shadowWindow)
        return false;
    parentWindow = parent;
    Shadows()[parent] = this;
    // Our hook of an earlier shadow still in the chain takes this one's messages: a second hook would
    // find this shadow twice.
    const auto left = LeftHooks().find(parent);
    if (left != LeftHooks().end()) {
        parentProc = left->second;
        LeftHooks().erase(left);
    } else {
        parentProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWndShadow::ParentWindowHook)));
    }
    status = Enabled;
    RECT client = {};
    GetClientRect(parent, &client);
    parentSize = static_cast<uint32_t>(MAKELPARAM(client.right, client.bottom));
    if (IsWindowVisible(parent)) {
        status |= ParentVisible | ShadowVisible;
        Redraw(parent);
        ::ShowWindow(shadowWindow, SW_SHOWNOACTIVATE);
    }
    return true;
}

void CWndShadow::Detach()
{
    if (parentWindow) {
        // When someone hooked the parent after us, their hook calls ours: ours stays in the chain
        // and goes on passing every message to the procedure it replaced.
        if (GetWindowLongPtrW(parentWindow, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CWndShadow::ParentWindowHook))
            SetWindowLongPtrW(parentWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(parentProc));
        else
            LeftHooks()[parentWindow] = parentProc;
        Shadows().erase(parentWindow);
        parentWindow = nullptr;
    }
    if (shadowWindow) {
        DestroyWindow(shadowWindow);
        shadowWindow = nullptr;
    }
    status = 0;
}

void CWndShadow::Redraw(HWND parent)
{
    RECT parentRect = {};
    GetWindowRect(parent, &parentRect);
    const int Ws = parentRect.right - parentRect.left + 2 * size;
    const int Hs = parentRect.bottom - parentRect.top + 2 * size;
    if (Ws <= 0 || Hs <= 0)
        return;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Ws;
    info.bmiHeader.biHeight = Hs;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(Ws) * Hs * 4;
    void* bits = nullptr;
    const OwnedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap)
        return;
    ZeroMemory(bits, info.bmiHeader.biSizeImage);
    ComputeShadowBitmap(static_cast<uint32_t*>(bits), parent, parentRect);

    const OwnedMemoryDC memory(CreateCompatibleDC(nullptr));
    {
        const SelectedGdiObject selected(memory.get(), bitmap.get());
        POINT at = {parentRect.left + xOffset - size, parentRect.top + yOffset - size};
        SIZE extent = {Ws, Hs};
        POINT origin = {0, 0};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // Just below the parent, so the parent's own pixels are never covered.
        SetWindowPos(shadowWindow, parent, at.x, at.y, Ws, Hs, SWP_NOACTIVATE | SWP_NOREDRAW);
        updateLayeredWindow(shadowWindow, nullptr, &at, &extent, memory.get(), &origin, 0, &blend, ULW_ALPHA);
    }
}

LRESULT CALLBACK CWndShadow::ParentWindowHook(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto found = Shadows().find(parent);
    if (found == Shadows().end()) {
        const auto left = LeftHooks().find(parent);
        if (left == LeftHooks().end())
            return DefWindowProcW(parent, message, wParam, lParam);
        const WNDPROC next = left->second;
        if (message == WM_NCDESTROY)
            LeftHooks().erase(left);
        return CallWindowProcW(next, parent, message, wParam, lParam);
    }
    CWndShadow* shadow = found->second;
    const WNDPROC next = shadow->parentProc;
    shadow->OnParentMessage(parent, message, wParam, lParam);
    return CallWindowProcW(next, parent, message, wParam, lParam);
}

void CWndShadow::OnParentMessage(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOVE:
        if (status & ShadowVisible)
            MoveBesideParent(parent);
        break;
    case WM_SIZE:
        if (status & Enabled)
            OnParentSize(parent, wParam, lParam);
        break;
    case WM_PAINT:
        if (updatePending) {
            Redraw(parent);
            updatePending = false;
        }
        break;
    case WM_EXITSIZEMOVE:
        if (status & ShadowVisible)
            Redraw(parent);
        break;
    case WM_SHOWWINDOW:
        if (status & Enabled)
            OnParentShow(wParam != FALSE);
        break;
    case WM_DESTROY:
        DestroyWindow(shadowWindow);
        shadowWindow = nullptr;
        break;
    case WM_NCDESTROY:
        // The parent is gone: nothing to unhook any more.
        Shadows().erase(parent);
        parentWindow = nullptr;
        status = 0;
        break;
    }
}

void CWndShadow::OnParentSize(HWND parent, WPARAM kind, LPARAM newSize)
{
    if (kind == SIZE_MAXIMIZED || kind == SIZE_MINIMIZED) {
        ::ShowWindow(shadowWindow, SW_HIDE);
        status &= ~ShadowVisible;
    } else if (status & ParentVisible) {
        // Growing: the parent paints its new area first, then the shadow follows.
        if (LOWORD(newSize) > LOWORD(parentSize) || HIWORD(newSize) > HIWORD(parentSize))
            updatePending = true;
        else
            Redraw(parent);
        if (!(status & ShadowVisible)) {
            ::ShowWindow(shadowWindow, SW_SHOWNOACTIVATE);
            status |= ShadowVisible;
        }
    }
    parentSize = static_cast<uint32_t>(newSize);
}

void CWndShadow::OnParentShow(bool shown)
{
    if (!shown) {
        ::ShowWindow(shadowWindow, SW_HIDE);
        status &= ~(ShadowVisible | ParentVisible);
    } else if (!(status & ParentVisible)) {
        updatePending = true;
        ::ShowWindow(shadowWindow, SW_SHOWNOACTIVATE);
        status |= ShadowVisible | ParentVisible;
    }
}

void CWndShadow::MoveBesideParent(HWND parent)
{
    RECT parentRect = {};
    GetWindowRect(parent, &parentRect);
    SetWindowPos(shadowWindow, nullptr, parentRect.left + xOffset - size, parentRect.top + yOffset - size, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace Ostrelin
