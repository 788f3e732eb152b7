// The browser behind the web control: it fetches the address it is sent to, raises NavigateError,
// DocumentComplete and NewWindow3 on its event sink, and performs the page's calls through the
// host's external object. Everything it raises reaches the sink on the thread that made it.
#pragma once

#include "ExternalCall.h"
#include "FetchWorker.h"
#include "MessageWindow.h"
#include "PageCallRunner.h"
#include "WebBrowser2Base.h"

#include <ComRef.h>
#include <PageScript.h>

#include <mshtmhst.h>

#include <memory>
#include <string>
#include <vector>

namespace webcontrol {

class WebBrowserObject : public WebBrowser2Base {
public:
    // No pointer is reference-counted: the host owns this browser and detaches it before it goes,
    // while others may still hold the browser's interface. `site` (may be null) learns which
    // document makes each call of `external`.
    WebBrowserObject(IDispatch* events, IDocHostUIHandler* host, ExternalCallSite* site);
    // A child frame's browser: its events go to the same sink, its page reaches the same external,
    // and it loads no frames of its own (a page that frames itself must not nest without end).
    WebBrowserObject(IDispatch* events, IDocHostUIHandler* host, ExternalCallSite* site, WebBrowserObject* parent);
    ~WebBrowserObject() override;

    // The host is going: no event, page call or fetch result reaches it any more.
    void Detach();
    // CA bundle for https; empty: the system's certificate store.
    void SetCaFile(const std::wstring& caFile) { caFile_ = caFile; }
    // Starts a navigation; the one before it, still loading or running its page's calls, is dropped.
    HRESULT NavigateTo(const std::wstring& url);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                                       VARIANT* headers) override;
    HRESULT STDMETHODCALLTYPE Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                                        VARIANT* headers) override;
    HRESULT STDMETHODCALLTYPE Refresh() override;
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* url) override;
    HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL* busy) override;
    HRESULT STDMETHODCALLTYPE get_ReadyState(READYSTATE* state) override;
    HRESULT STDMETHODCALLTYPE get_Silent(VARIANT_BOOL* silent) override;
    HRESULT STDMETHODCALLTYPE put_Silent(VARIANT_BOOL silent) override;

private:
    void OnMessage(UINT message, WPARAM wParam);
    void OnFetched();
    void Complete(const PageFetchResult& result);
    void StartPageCalls(const PageFetchResult& result);
    void PerformPageCall(const pagescript::PageCall& call);
    void OpenNewWindow(const std::wstring& url);
    void CancelFetch();
    void LoadFrame(const pagescript::PageCall& call);
    void DropFrames();

    LONG references_ = 1;
    IDispatch* events_;
    IDocHostUIHandler* host_;
    ExternalCallSite* site_;
    std::wstring caFile_;
    bool silent_ = false;
    std::wstring location_;
    READYSTATE readyState_ = READYSTATE_UNINITIALIZED;
    unsigned navigation_ = 0;
    std::shared_ptr<std::atomic<bool>> fetchCancelled_;
    std::unique_ptr<MessageWindow> window_;
    std::shared_ptr<FetchMailbox> mailbox_;
    std::unique_ptr<PageCallRunner> calls_;
    bool isFrame_ = false;
    std::vector<ComRef<WebBrowserObject>> frames_;
};

}  // namespace webcontrol
