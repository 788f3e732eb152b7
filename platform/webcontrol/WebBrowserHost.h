// The web control's host side, apart from the window kit: the IDispatch that is both the page's
// `external` object and the sink of the browser's events, and the IDocHostUIHandler that hands
// that IDispatch to the page. CWebBrowserUI adds the kit control on top; a program's own control
// derives from that and overrides GetIDsOfNames and Invoke to offer members on `external`, passing
// every DISPID it does not own back to this class, since the browser's events arrive there too.
#pragma once

#include "ExternalCall.h"
#include "WebBrowserEventHandler.h"

#include "ComRef.h"

#include <exdisp.h>
#include <mshtmhst.h>

#include <string>
#include <vector>

namespace webcontrol {
class WebBrowserObject;
}

class CWebBrowserHost : public IDispatch, public IDocHostUIHandler, private webcontrol::ExternalCallSite {
public:
    CWebBrowserHost();
    virtual ~CWebBrowserHost();
    CWebBrowserHost(const CWebBrowserHost&) = delete;
    CWebBrowserHost& operator=(const CWebBrowserHost&) = delete;

    // The address the browser opens when it is made, if it navigates by itself.
    void SetHomePage(const std::wstring& url) { homePage_ = url; }
    const std::wstring& GetHomePage() const { return homePage_; }
    void SetAutoNavigation(bool navigate) { autoNavigate_ = navigate; }
    bool IsAutoNavigation() const { return autoNavigate_; }
    // CA bundle for https pages; empty: the system's certificate store.
    void SetCaFile(const std::wstring& caFile);

    // Makes the browser (once) and, with auto navigation and a home page, opens the home page.
    void CreateBrowser();
    bool IsBrowserCreated() const { return static_cast<bool>(browser_); }

    void SetWebBrowserEventHandler(DuiLib::CWebBrowserEventHandler* handler) { handler_ = handler; }

    // The browser, made on first need. Borrowed: valid while the control lives; no Release.
    IWebBrowser2* GetWebBrowser2();
    // Navigate2 with the address as its only argument; E_INVALIDARG for an empty address.
    HRESULT Navigate2(const std::wstring& url);

    // While a page's call of a member of `external` runs (its GetIDsOfNames and Invoke): the
    // address of the document that made it, the page's own or a frame's, so a host can act only on
    // calls from pages it trusts. Empty outside such a call.
    std::wstring GetCallingDocumentUrl() const;

    // IUnknown. The control's owner deletes it, so the count only keeps COM callers honest.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: the page's `external` and the browser's event sink.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    // This class offers no members of its own on `external`: every name is unknown.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    // NavigateError, DocumentComplete and NewWindow3 go to the event handler; anything else is
    // DISP_E_MEMBERNOTFOUND.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* badArgument) override;

    // IDocHostUIHandler: GetExternal gives what the event handler's GetExternal gives, or else this
    // object's IDispatch; the rest keep the defaults.
    HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD id, POINT* point, IUnknown* commands, IDispatch* object) override;
    HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* info) override;
    HRESULT STDMETHODCALLTYPE ShowUI(DWORD id, IOleInPlaceActiveObject* active, IOleCommandTarget* commands,
                                     IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) override;
    HRESULT STDMETHODCALLTYPE HideUI() override;
    HRESULT STDMETHODCALLTYPE UpdateUI() override;
    HRESULT STDMETHODCALLTYPE EnableModeless(WINBOOL enable) override;
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(WINBOOL activate) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(WINBOOL activate) override;
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, WINBOOL frameWindow) override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG message, const GUID* group, DWORD command) override;
    HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* key, DWORD reserved) override;
    HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget* target, IDropTarget** replacement) override;
    HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** external) override;
    HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD translate, LPWSTR urlIn, LPWSTR* urlOut) override;
    HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject* data, IDataObject** replacement) override;

private:
    HRESULT ForwardEvent(DISPID id, DISPPARAMS* params);
    void EnterExternalCall(const std::wstring& documentUrl) override;
    void LeaveExternalCall() override;

    LONG references_ = 1;
    bool comReady_ = false;
    std::wstring homePage_;
    bool autoNavigate_ = false;
    std::wstring caFile_;
    DuiLib::CWebBrowserEventHandler* handler_ = nullptr;
    ComRef<webcontrol::WebBrowserObject> browser_;
    std::vector<std::wstring> callingDocuments_;  // innermost call last: a call may pump messages
};
