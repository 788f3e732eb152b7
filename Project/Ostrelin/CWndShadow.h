// A soft drop shadow around a top-level window (the parent), drawn in a layered window of its own
// behind and around the parent and kept in step with it by watching the parent's messages. The
// shadow follows the outline of the parent's window region, so shaped windows get a matching one.
#pragma once

#include <windows.h>

#include <cstdint>

// The client's own: the window kit's main header declares a class of the same name.
namespace Ostrelin {

class CWndShadow {
public:
    CWndShadow() = default;
    // Detaches from a parent that still lives and destroys the shadow window.
    virtual ~CWndShadow();
    CWndShadow(const CWndShadow&) = delete;
    CWndShadow& operator=(const CWndShadow&) = delete;

    // Registers the shadow window class once per process: true the first time, false after that
    // or when the system cannot draw layered windows (then no shadow can be made).
    static bool RegisterShadowClass(HINSTANCE instance);

    // Puts the shadow behind `parent` and starts following it. False when the class is not
    // registered, this shadow already has a parent, `parent` already has a shadow, or the shadow
    // window cannot be made.
    bool Create(HWND parent);

    // The look; a change shows at the parent's next change of size or visibility.
    void SetDarkness(uint8_t value) { darkness = value; }
    void SetSharpness(uint8_t value) { sharpness = value; }
    void SetSize(int8_t value) { size = value; }
    void SetPosition(int8_t x, int8_t y) { xOffset = x, yOffset = y; }
    void SetColor(COLORREF value) { color = value; }

    HWND ShadowWindow() const { return shadowWindow; }

    // Fills `pixels`, (parent width + 2 size) by (parent height + 2 size) premultiplied BGRA pixels
    // stored bottom row first, with the shadow of `parent`, whose screen rectangle is `parentRect`.
    // The buffer must be cleared to 0.
    void ComputeShadowBitmap(uint32_t* pixels, HWND parent, const RECT& parentRect) const;
    // Rebuilds the bitmap and shows it in the shadow window.
    void Redraw(HWND parent);

    // The colour's channels scaled by alpha / 255, red in bits 16-23, green 8-15, blue 0-7.
    static uint32_t PremultiplyColor(COLORREF color, uint8_t alpha);

private:
    enum Status : uint8_t { Enabled = 1, ShadowVisible = 2, ParentVisible = 4 };

    static LRESULT CALLBACK ParentWindowHook(HWND parent, UINT message, WPARAM wParam, LPARAM lParam);
    void OnParentMessage(HWND parent, UINT message, WPARAM wParam, LPARAM lParam);
    void OnParentSize(HWND parent, WPARAM kind, LPARAM newSize);
    void OnParentShow(bool shown);
    void MoveBesideParent(HWND parent);
    void Detach();

    HWND shadowWindow = nullptr;
    HWND parentWindow = nullptr;
    WNDPROC parentProc = nullptr;
    uint8_t status = 0;
    uint8_t darkness = 150;
    uint8_t sharpness = 5;
    int8_t size = 0;
    int8_t xOffset = 5;
    int8_t yOffset = 5;
    uint32_t parentSize = 0;
    bool updatePending = false;
    COLORREF color = RGB(0, 0, 0);
};

}  // namespace Ostrelin
