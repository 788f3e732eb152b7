/*
 * NavigateTo starts a fetch on a worker, and its outcome comes back through the mailbox as a
 * message to the hidden window. OnFetched keeps only the outcome of the current navigation.
 * Complete raises the events and hands the body to the page-call runner, whose steps come back
 * into PerformPageCall. The counter navigation_ ties each fetch and each event to one navigation,
 * so neither a stale result nor a handler that navigates again can act on the newer page. Frames
 * are child browsers kept in frames_ and dropped along with their page.
 */
#include "WebBrowserObject.h"

#include "BrowserEvents.h"
#include "ExternalCall.h"
#include "WebControlLog.h"

#include <TextConvert.h>
#include <TokenMask.h>
#include <WebAddressInShell.h>

#include <cstdio>

namespace webcontrol {
namespace {

// Both messages are at or above WM_APP, so MessageWindow passes them on to OnMessage; the timer id
// is the one the page-call runner sets for pauses.
const UINT kFetchedMessage = WM_APP + 1;
const UINT kPageCallMessage = WM_APP + 2;
const UINT_PTR kPauseTimer = 1;

// An optional argument the caller left out: a null pointer, VT_EMPTY or VT_ERROR (missing).
bool IsMissing(const VARIANT* value)
{
    if (!value)
        return true;
    // A reference to a variant is followed one level deep. An empty BSTR also counts as missing,
    // so passing "" as the frame name is the same as leaving it out.
    const VARIANT* v = value->vt == (VT_VARIANT | VT_BYREF) ? value->pvarVal : value;
    return !v || v->vt == VT_EMPTY || v->vt == VT_ERROR || (v->vt == VT_BSTR && SysStringLen(v->bstrVal) == 0);
}

bool UrlOf(const VARIANT* value, std::wstring& url)
{
    // Only a BSTR, given directly or by reference, is taken as an address. A null BSTR gives an
    // empty address, which NavigateTo then refuses with E_INVALIDARG.
    const VARIANT* v = value && value->vt == (VT_VARIANT | VT_BYREF) ? value->pvarVal : value;
    if (!v || v->vt != VT_BSTR)
        return false;
    url.assign(v->bstrVal ? v->bstrVal : L"", SysStringLen(v->bstrVal));
    return true;
}

std::wstring Hex(LONG status)
{
    wchar_t text[16];
    // Eight hex digits for the log: status 404 prints as 0x00000194.
    std::swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(status));
    return text;
}

void NavigateOther(IDispatch* browser, const std::wstring& url)
{
    ComRef<IWebBrowser2> other;
    if (FAILED(browser->QueryInterface(IID_IWebBrowser2, other.ReceiveVoid())) || !other)
        return;
    VARIANT address;
    address.vt = VT_BSTR;
    address.bstrVal = SysAllocStringLen(url.data(), static_cast<UINT>(url.size()));
    other->Navigate2(&address, nullptr, nullptr, nullptr, nullptr);
    VariantClear(&address);
}

}  // namespace

WebBrowserObject::WebBrowserObject(IDispatch* events, IDocHostUIHandler* host, ExternalCallSite* site)
    : events_(events), host_(host), site_(site)
{
    // The window comes first, because the mailbox and the runner both post to its handle.
    window_ = std::make_unique<MessageWindow>([this](UINT message, WPARAM wParam) { OnMessage(message, wParam); });
    mailbox_ = std::make_shared<FetchMailbox>(window_->Handle(), kFetchedMessage);
    calls_ = std::make_unique<PageCallRunner>(window_->Handle(), kPageCallMessage, kPauseTimer,
                                              [this](const pagescript::PageCall& call) { PerformPageCall(call); });
}

WebBrowserObject::WebBrowserObject(IDispatch* events, IDocHostUIHandler* host, ExternalCallSite* site,
                                   WebBrowserObject* parent)
    : WebBrowserObject(events, host, site)
{
    isFrame_ = parent != nullptr;
    // A frame takes the parent's CA bundle as it is at this moment; a later SetCaFile on the
    // parent does not reach it.
    caFile_ = parent ? parent->caFile_ : std::wstring();
}

WebBrowserObject::~WebBrowserObject()
{
    Detach();
}

void WebBrowserObject::Detach()
{
    events_ = nullptr;
    host_ = nullptr;
    site_ = nullptr;
    CancelFetch();
    mailbox_->Close();
    calls_->Stop();
    DropFrames();
}

HRESULT WebBrowserObject::NavigateTo(const std::wstring& url)
{
    if (url.empty()) {
        LogWebControl(L"navigation to an empty address ignored");
        return E_INVALIDARG;
    }
    // Detach clears events_, so a detached browser starts no new fetch.
    if (!events_)
        return E_UNEXPECTED;
    CancelFetch();
    calls_->Stop();
    DropFrames();
    // The new number tags this fetch, and OnFetched drops any outcome that carries an older one.
    ++navigation_;
    location_ = url;
    readyState_ = READYSTATE_LOADING;
    // Each fetch gets its own flag, shared with its worker. CancelFetch above has set the previous
    // flag, so that worker ends its transfer early while this one runs on.
    fetchCancelled_ = std::make_shared<std::atomic<bool>>(false);
    StartFetch(mailbox_, navigation_, PageFetchRequest{url, caFile_}, fetchCancelled_);
    return S_OK;
}

void WebBrowserObject::CancelFetch()
{
    if (fetchCancelled_)
        *fetchCancelled_ = true;
    fetchCancelled_.reset();
}

HRESULT WebBrowserObject::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IWebBrowser || riid == IID_IWebBrowserApp ||
        riid == IID_IWebBrowser2) {
        *object = static_cast<IWebBrowser2*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG WebBrowserObject::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG WebBrowserObject::Release()
{
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT WebBrowserObject::Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                                   VARIANT* headers)
{
    VARIANT address;
    address.vt = VT_BSTR;
    address.bstrVal = url;
    return Navigate2(&address, flags, targetFrameName, postData, headers);
}

HRESULT WebBrowserObject::Navigate2(VARIANT* url, VARIANT*, VARIANT* targetFrameName, VARIANT* postData,
                                    VARIANT* headers)
{
    std::wstring address;
    if (!UrlOf(url, address))
        return E_INVALIDARG;
    if (!IsMissing(targetFrameName) || !IsMissing(postData) || !IsMissing(headers)) {
        LogWebControl(L"navigation with a target frame, post data or headers is not supported: " + address);
        return E_NOTIMPL;
    }
    return NavigateTo(address);
}

HRESULT WebBrowserObject::Refresh()
{
    // With no address yet there is nothing to reload, and that is not an error.
    return location_.empty() ? S_OK : NavigateTo(location_);
}

HRESULT WebBrowserObject::Stop()
{
    CancelFetch();
    calls_->Stop();
    DropFrames();
    // Raising the counter without starting a fetch makes any result still on its way get dropped
    // in OnFetched. A loading browser now reports complete, so get_Busy turns false.
    ++navigation_;
    if (readyState_ == READYSTATE_LOADING)
        readyState_ = READYSTATE_COMPLETE;
    return S_OK;
}

HRESULT WebBrowserObject::get_LocationURL(BSTR* url)
{
    if (!url)
        return E_POINTER;
    *url = SysAllocStringLen(location_.data(), static_cast<UINT>(location_.size()));
    return S_OK;
}

HRESULT WebBrowserObject::get_Busy(VARIANT_BOOL* busy)
{
    if (!busy)
        return E_POINTER;
    *busy = readyState_ == READYSTATE_LOADING ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT WebBrowserObject::get_ReadyState(READYSTATE* state)
{
    if (!state)
        return E_POINTER;
    *state = readyState_;
    return S_OK;
}

HRESULT WebBrowserObject::get_Silent(VARIANT_BOOL* silent)
{
    if (!silent)
        return E_POINTER;
    *silent = silent_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT WebBrowserObject::put_Silent(VARIANT_BOOL silent)
{
    // This browser never shows dialog boxes of its own, silent or not: page faults go to the log.
    silent_ = silent != VARIANT_FALSE;
    return S_OK;
}

void WebBrowserObject::OnMessage(UINT message, WPARAM wParam)
{
    if (message == kFetchedMessage)
        OnFetched();
    else if (message == kPageCallMessage)
        calls_->OnStepMessage(wParam);
    else if (message == WM_TIMER && wParam == kPauseTimer)
        calls_->OnPauseEnd();
}

void WebBrowserObject::OnFetched()
{
    for (const FetchOutcome& outcome : mailbox_->TakeAll()) {
        // For example, after two quick NavigateTo calls the first outcome carries navigation 1
        // while navigation_ is 2, so only the second one completes.
        if (outcome.navigation != navigation_) {
            LogWebControl(L"dropped the result of a replaced navigation to " + outcome.result.url);
            continue;
        }
        Complete(outcome.result);
    }
}

void WebBrowserObject::Complete(const PageFetchResult& result)
{
    // An event handler may navigate again, or release the control; neither must pull this away.
    AddRef();
    // Kept to detect whether an event handler started another navigation, or called Stop, in the
    // meantime; if one did, the rest of this old page's work is skipped.
    const unsigned navigation = navigation_;
    readyState_ = READYSTATE_COMPLETE;
    // This is the address after redirects, which get_LocationURL and the resolving of relative
    // page addresses use from now on.
    location_ = result.url;
    const LONG status = NavigateErrorStatus(result);
    bool cancelled = false;
    if (status != 0) {
        LogWebControl(L"navigation to " + result.url + L" failed with status " + Hex(status));
        cancelled = FireNavigateError(events_, this, result.url, status);
    }
    // A handler that cancels NavigateError suppresses both DocumentComplete and the page's calls.
    // A 404 it lets through still completes, and the calls read from the server's error page then
    // run.
    if (!cancelled && navigation == navigation_ && events_)
        FireDocumentComplete(events_, this, result.url);
    if (!cancelled && navigation == navigation_ && events_)
        StartPageCalls(result);
    Release();
}

void WebBrowserObject::StartPageCalls(const PageFetchResult& result)
{
    // Lines that cannot be read are logged with their line number and skipped; the rest still run
    // in order.
    const pagescript::PageCalls page = pagescript::ReadPageCalls(result.body);
    for (const pagescript::PageCallError& error : page.errors) {
        LogWebControl(L"page line " + std::to_wstring(error.line) + L" skipped (" +
                      MultiByteToWide(error.reason, CP_UTF8) + L"): " + MultiByteToWide(error.text, CP_UTF8));
    }
    calls_->Start(page.calls);
}

void WebBrowserObject::PerformPageCall(const pagescript::PageCall& call)
{
    switch (call.kind) {
    case pagescript::PageCallKind::External: CallExternal(host_, site_, location_, call); break;
    case pagescript::PageCallKind::WindowOpen:
        OpenNewWindow(MultiByteToWide(pagescript::ResolvePageAddress(WideToUtf8(location_), call.address), CP_UTF8));
        break;
    case pagescript::PageCallKind::Frame: LoadFrame(call); break;
    case pagescript::PageCallKind::Pause: break;  // the runner waits itself
    case pagescript::PageCallKind::Global:
    case pagescript::PageCallKind::BindGlobal:
        LogWebControl(L"page line " + std::to_wstring(call.line) + L" skipped: pages here have no global functions");
        break;
    }
}

void WebBrowserObject::LoadFrame(const pagescript::PageCall& call)
{
    if (isFrame_) {
        LogWebControl(L"page line " + std::to_wstring(call.line) + L" skipped: a frame loads no frames of its own");
        return;
    }
    // A frame shares this browser's sink, host and call site, and stays in frames_ until the next
    // navigation, Stop or Detach drops it.
    auto* frame = new WebBrowserObject(events_, host_, site_, this);
    frames_.emplace_back(frame);
    frame->NavigateTo(MultiByteToWide(pagescript::ResolvePageAddress(WideToUtf8(location_), call.address), CP_UTF8));
}

void WebBrowserObject::DropFrames()
{
    for (const ComRef<WebBrowserObject>& frame : frames_)
        frame->Detach();
    frames_.clear();
}

void WebBrowserObject::OpenNewWindow(const std::wstring& url)
{
    const NewWindowAnswer answer = FireNewWindow3(events_, 0, location_, url);
    const ComRef<IDispatch> newWindow(answer.newWindow);
    // A browser handed back gets the address unless the handler also cancelled. Without one, the
    // address goes to the shell; when the shell refuses it, the address is logged masked.
    if (newWindow) {
        if (!answer.cancelled)
            NavigateOther(newWindow.get(), url);
        return;
    }
    if (!answer.cancelled && !OpenWebAddressInShell(url))
        LogWebControl(L"new window refused, not a web address: " + MaskToken(url));
}

}  // namespace webcontrol
