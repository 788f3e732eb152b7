// The engine's application object in every process of the host: the switches the engine runs
// with, and in renderers the bridge object `external` of every page.
#pragma once

#include "include/cef_app.h"

class CefAppHandler : public CefApp, public CefBrowserProcessHandler, public CefRenderProcessHandler {
public:
    void OnBeforeCommandLineProcessing(const CefString& processType, CefRefPtr<CefCommandLine> commandLine) override;
    CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override { return this; }
    CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override { return this; }

    void OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                          CefRefPtr<CefV8Context> context) override;

    IMPLEMENT_REFCOUNTING(CefAppHandler);
};
