// A keyboard event as the keyboard handler sees it.
#pragma once

#include <windows.h>

enum cef_key_event_type_t {
    KEYEVENT_RAWKEYDOWN = 0,
    KEYEVENT_KEYDOWN,
    KEYEVENT_KEYUP,
    KEYEVENT_CHAR,
};

typedef MSG* CefEventHandle;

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
