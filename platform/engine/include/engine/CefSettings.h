// What a program gives the engine at start-up.
#pragma once

#include <windows.h>

#include "CefString.h"

enum cef_log_severity_t {
    LOGSEVERITY_DEFAULT = 0,
    LOGSEVERITY_VERBOSE = 1,
    LOGSEVERITY_INFO = 2,
    LOGSEVERITY_WARNING = 3,
    LOGSEVERITY_ERROR = 4,
    LOGSEVERITY_FATAL = 5,
    LOGSEVERITY_DISABLE = 99,
};

struct CefMainArgs {
    CefMainArgs() = default;
    explicit CefMainArgs(HINSTANCE hInstance) : instance(hInstance) {}
    HINSTANCE instance = nullptr;
};

// Value-initialise it (CefSettings settings{}); zero and empty mean the engine's defaults.
struct CefSettings {
    int no_sandbox = 0;
    int multi_threaded_message_loop = 0;
    CefString cache_path;
    CefString user_data_path;
    int persist_session_cookies = 0;
    CefString locale;
    cef_log_severity_t log_severity = LOGSEVERITY_DEFAULT;
    CefString accept_language_list;
    // A PEM file of trust anchors that https pages may also chain to, beside the Windows store.
    CefString https_ca_file;
};

struct CefBrowserSettings {
    int default_font_size = 0;
    int minimum_font_size = 0;
};
