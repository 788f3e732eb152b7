// The engine's plain types: the enumerations its classes use and the settings structure.
#pragma once

#include <windows.h>

#include <cstddef>

#include "include/internal/cef_string.h"

// DEFAULT is zero, so a zero-initialised settings structure leaves the level to the engine.
enum cef_log_severity_t {
    LOGSEVERITY_DEFAULT = 0,
    LOGSEVERITY_VERBOSE = 1,
    LOGSEVERITY_INFO = 2,
    LOGSEVERITY_WARNING = 3,
    LOGSEVERITY_ERROR = 4,
    LOGSEVERITY_FATAL = 5,
    LOGSEVERITY_DISABLE = 99,
};

// What a program gives the engine at start-up; zero and empty mean the engine's defaults.
struct cef_settings_t {
    size_t size;
    int no_sandbox;
    int multi_threaded_message_loop;
    // Written through CefString(&settings.cache_path) = text. A zeroed field has a null str, which
    // reads as empty text.
    cef_string_t cache_path;
    cef_string_t user_data_path;
    int persist_session_cookies;
    cef_string_t locale;
    cef_log_severity_t log_severity;
    cef_string_t accept_language_list;
};

enum cef_thread_id_t {
    TID_UI,
    TID_IO,
};

enum cef_value_type_t {
    VTYPE_INVALID = 0,
    VTYPE_NULL,
    VTYPE_BOOL,
    VTYPE_INT,
    VTYPE_DOUBLE,
    VTYPE_STRING,
    VTYPE_DICTIONARY,
    VTYPE_LIST,
};

enum cef_json_writer_options_t {
    JSON_WRITER_DEFAULT = 0,
    JSON_WRITER_PRETTY_PRINT = 1,
};

// BrowserFrame::SendProcessMessage accepts only PID_RENDERER as its target.
enum cef_process_id_t {
    PID_BROWSER,
    PID_RENDERER,
};

// Bit flags that combine with |, so READONLY | DONTDELETE gives 1 | 4 = 5.
enum cef_v8_propertyattribute_t {
    V8_PROPERTY_ATTRIBUTE_NONE = 0,
    V8_PROPERTY_ATTRIBUTE_READONLY = 1 << 0,
    V8_PROPERTY_ATTRIBUTE_DONTENUM = 1 << 1,
    V8_PROPERTY_ATTRIBUTE_DONTDELETE = 1 << 2,
};

// Network error codes given to OnLoadError.
enum cef_errorcode_t {
    // Failures are negative. The browser reports ERR_ABORTED when the client refuses a request and
    // ERR_FAILED when the renderer cannot take a document.
    ERR_NONE = 0,
    ERR_FAILED = -2,
    ERR_ABORTED = -3,
    ERR_TIMED_OUT = -7,
    ERR_CONNECTION_REFUSED = -102,
    ERR_NAME_NOT_RESOLVED = -105,
    ERR_INVALID_URL = -300,
    ERR_UNKNOWN_URL_SCHEME = -302,
    ERR_TOO_MANY_REDIRECTS = -310,
    ERR_UNSAFE_REDIRECT = -311,
};

enum cef_window_open_disposition_t {
    WOD_UNKNOWN,
    WOD_CURRENT_TAB,
    WOD_NEW_FOREGROUND_TAB,
    WOD_NEW_BACKGROUND_TAB,
    WOD_NEW_POPUP,
    WOD_NEW_WINDOW,
};

// LoadOnIo proceeds at once on RV_CONTINUE, refuses on RV_CANCEL, and on RV_CONTINUE_ASYNC waits
// for the handler to call the callback.
enum cef_return_value_t {
    RV_CANCEL = 0,
    RV_CONTINUE,
    RV_CONTINUE_ASYNC,
};

enum cef_menu_id_t {
    // OnContextMenu adds this item to every menu. RunMenuCommand reloads the main frame for it
    // when the client's handler does not take the command.
    MENU_ID_RELOAD = 102,
    // Command ids from here on belong to the program.
    MENU_ID_USER_FIRST = 26500,
    MENU_ID_USER_LAST = 28500,
};

// Bit 0 is unused; Shift and Control held together give 2 | 4 = 6.
enum cef_event_flags_t {
    EVENTFLAG_NONE = 0,
    EVENTFLAG_SHIFT_DOWN = 1 << 1,
    EVENTFLAG_CONTROL_DOWN = 1 << 2,
    EVENTFLAG_ALT_DOWN = 1 << 3,
};

// BrowserInput's mapping never produces KEYEVENT_KEYDOWN; key-downs come out as RAWKEYDOWN.
enum cef_key_event_type_t {
    KEYEVENT_RAWKEYDOWN = 0,
    KEYEVENT_KEYDOWN,
    KEYEVENT_KEYUP,
    KEYEVENT_CHAR,
};
