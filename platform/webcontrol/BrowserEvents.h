// Raising the browser's events on its sink the way an event source of DWebBrowserEvents2 does:
// IDispatch::Invoke with the event's DISPID and its arguments in reverse order.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

namespace webcontrol {

void FireDocumentComplete(IDispatch* sink, IDispatch* browser, const std::wstring& url);

// Returns whether the sink cancelled the navigation.
bool FireNavigateError(IDispatch* sink, IDispatch* browser, const std::wstring& url, LONG status);

struct NewWindowAnswer {
    bool cancelled = false;
    IDispatch* newWindow = nullptr;  // a browser the sink gave for the window; the caller releases it
};
NewWindowAnswer FireNewWindow3(IDispatch* sink, DWORD flags, const std::wstring& urlContext, const std::wstring& url);

}  // namespace webcontrol
