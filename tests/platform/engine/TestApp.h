// The test program's application object, as a program of the engine has one: it adds switches in
// every process and, in renderers, puts Report on `external`, which carries its arguments back to
// the browser process as a process message of that name.
#pragma once

#include "include/cef_app.h"

// Added in the browser process only, so a renderer that has it got it from there.
extern const char kOriginSwitch[];

class TestApp : public CefApp, public CefRenderProcessHandler {
public:
    void OnBeforeCommandLineProcessing(const CefString& processType, CefRefPtr<CefCommandLine> commandLine) override;
    CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override { return this; }

    void OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                          CefRefPtr<CefV8Context> context) override;
    bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefProcessId source,
                                  CefRefPtr<CefProcessMessage> message) override;

    IMPLEMENT_REFCOUNTING(TestApp);
};
