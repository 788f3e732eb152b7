// The engine's structures as programs fill and read them.
#pragma once

#include "include/internal/cef_types.h"

// Value-initialise it (CefSettings settings{} or settings;), then write its texts with
// CefString(&settings.field) = text. It owns those texts and frees them when it goes.
class ENGINE_EXPORT CefSettings : public cef_settings_t {
public:
    CefSettings();
    CefSettings(const CefSettings& other);
    CefSettings& operator=(const CefSettings& other);
    ~CefSettings();
};

struct CefBrowserSettings {
    int default_font_size = 0;
    int minimum_font_size = 0;
};

struct CefPopupFeatures {
    int x = 0;
    int xSet = 0;
    int y = 0;
    int ySet = 0;
    int width = 0;
    int widthSet = 0;
    int height = 0;
    int heightSet = 0;
};

struct CefPoint {
    CefPoint() = default;
    CefPoint(int px, int py) : x(px), y(py) {}
    int x = 0;
    int y = 0;
};

struct CefRect {
    CefRect() = default;
    CefRect(int px, int py, int w, int h) : x(px), y(py), width(w), height(h) {}
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct CefKeyEvent {
    cef_key_event_type_t type = KEYEVENT_RAWKEYDOWN;
    unsigned int modifiers = 0;  // cef_event_flags_t bits
    int windows_key_code = 0;
    int native_key_code = 0;
    int is_system_key = 0;
    wchar_t character = 0;
    wchar_t unmodified_character = 0;
    int focus_on_editable_field = 0;
};
