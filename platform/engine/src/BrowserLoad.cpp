// How a browser loads documents and answers what its renderer reports.
#include "Browser.h"
#include "EngineLog.h"
#include "EngineState.h"
#include "Wire.h"

namespace engine {

namespace {

CefRefPtr<CefLoadHandler> LoadHandlerOf(const CefRefPtr<CefClient>& client)
{
    return client ? client->GetLoadHandler() : nullptr;
}

// Lets a request handler that answered RV_CONTINUE_ASYNC decide later, once.
class RequestDecision : public CefCallback {
public:
    RequestDecision(std::function<void()> proceed, std::function<void()> refuse)
        : proceed_(std::move(proceed)), refuse_(std::move(refuse))
    {
    }
    void Continue() override
    {
        // decided_ lets only the first call, Continue or Cancel, run its function, whatever thread
        // it comes from.
        if (!decided_.exchange(true))
            proceed_();
    }
    void Cancel() override
    {
        if (!decided_.exchange(true))
            refuse_();
    }

private:
    std::function<void()> proceed_;
    std::function<void()> refuse_;
    std::atomic<bool> decided_{false};

    IMPLEMENT_REFCOUNTING(RequestDecision);
};

}  // namespace

void Browser::Navigate(CefRefPtr<BrowserFrame> frame, const CefString& written)
{
    // The frame takes the address before anything is fetched, so GetURL shows it at once, even if
    // the load later fails.
    const CefString url = NormalPageAddress(written);
    frame->SetURL(url);
    CefRefPtr<CefRequest> request = CefRequest::Create();
    request->SetURL(url);
    CefRefPtr<Browser> self(this);
    State().io.Post([self, frame, request] { self->LoadOnIo(frame, request); });
}

void Browser::LoadOnIo(CefRefPtr<BrowserFrame> frame, CefRefPtr<CefRequest> request)
{
    CefRefPtr<CefRequestHandler> requestHandler = client_ ? client_->GetRequestHandler() : nullptr;
    bool disableDefaultHandling = false;
    CefRefPtr<CefResourceRequestHandler> handler =
        requestHandler ? requestHandler->GetResourceRequestHandler(this, frame.get(), request, true, false, CefString(),
                                                                   disableDefaultHandling)
                       : nullptr;
    // Without a resource handler the page is fetched straight away.
    if (!handler)
        return FetchOnIo(frame, request);
    CefRefPtr<Browser> self(this);
    // Proceeding posts the fetch back to the IO thread, whichever thread calls Continue. Refusing
    // reports ERR_ABORTED on the UI thread.
    CefRefPtr<CefCallback> decision = new RequestDecision(
        [self, frame, request] { State().io.Post([self, frame, request] { self->FetchOnIo(frame, request); }); },
        [self, frame, request] {
            CefString url = request->GetURL();
            State().ui.Post([self, frame, url] { self->FailLoad(frame, ERR_ABORTED, "Refused by the client", url); });
        });
    // On RV_CONTINUE_ASYNC the handler keeps the decision; until it calls Continue or Cancel, the
    // load neither goes on nor fails.
    switch (handler->OnBeforeResourceLoad(this, frame.get(), request, decision)) {
    case RV_CONTINUE: decision->Continue(); break;
    case RV_CANCEL: decision->Cancel(); break;
    case RV_CONTINUE_ASYNC: break;
    }
}

void Browser::FetchOnIo(CefRefPtr<BrowserFrame> frame, CefRefPtr<CefRequest> request)
{
    PageResult page = FetchPage(request);
    CefRefPtr<Browser> self(this);
    CefString url = request->GetURL();
    // The page is copied into the task, so the IO thread's result crosses to the UI thread by
    // value.
    State().ui.Post([self, frame, page, url] {
        if (page.reached)
            self->CommitDocument(frame, page);
        else
            self->FailLoad(frame, page.error, page.errorText, url);
    });
}

void Browser::CommitDocument(CefRefPtr<BrowserFrame> frame, const PageResult& page)
{
    // The address the page reports replaces the one Navigate set on the frame.
    frame->SetURL(page.url);
    // Kept until the renderer reports DocumentReady, when OnLoadEnd receives it.
    frame->httpStatus = page.status;
    // Encoded as kind, frame id, main flag as 0 or 1, address and body; the renderer reads them in
    // this order.
    std::string document = WireWriter(WireKind::LoadDocument)
                               .Int(frame->GetIdentifier())
                               .Int(frame->IsMain())
                               .Text(page.url)
                               .Bytes(page.body)
                               .Data();
    // A renderer that cannot take the document ends the load with ERR_FAILED.
    if (!SendToRenderer(document))
        FailLoad(frame, ERR_FAILED, "The renderer is gone", page.url);
}

void Browser::FailLoad(CefRefPtr<BrowserFrame> frame, cef_errorcode_t error, const CefString& text,
                       const CefString& url)
{
    if (CefRefPtr<CefLoadHandler> handler = LoadHandlerOf(client_))
        handler->OnLoadError(this, frame.get(), error, text, url);
}

CefRefPtr<BrowserFrame> Browser::FrameById(int64_t id)
{
    auto found = frames_.find(id);
    return found != frames_.end() ? found->second : nullptr;
}

// Runs on the UI thread, posted from the renderer callback in Open. Each frame starts with its
// kind and frame id, and any further fields depend on the kind.
void Browser::OnRendererFrame(const std::string& data)
{
    WireReader reader(data);
    WireKind kind;
    int64_t frameId = 0;
    CefString url;
    CefRefPtr<CefProcessMessage> message;
    if (!reader.Kind(kind) || !reader.Int(frameId))
        return LogError(L"A renderer sent a frame without a kind or a frame id");
    CefRefPtr<BrowserFrame> frame = FrameById(frameId);
    if (!frame)
        return;  // a frame of a document that has been replaced or closed
    switch (kind) {
    case WireKind::DocumentReady:
        // Gets the status that CommitDocument stored on the frame.
        if (CefRefPtr<CefLoadHandler> handler = LoadHandlerOf(client_))
            handler->OnLoadEnd(this, frame.get(), frame->httpStatus);
        return;
    case WireKind::ProcessMessage:
        if (!reader.Message(message))
            return LogError(L"A renderer sent a malformed process message");
        if (client_)
            client_->OnProcessMessageReceived(this, frame.get(), PID_RENDERER, message);
        return;
    case WireKind::OpenWindow:
        // A frame with no readable address is ignored without a log.
        if (reader.Text(url))
            OpenPopup(frame, url);
        return;
    case WireKind::LoadSubFrame:
        // Makes a new frame in this browser; the reporting frame is not linked to it.
        if (reader.Text(url))
            OpenSubFrame(url);
        return;
    case WireKind::Navigate:
        // A navigation the renderer starts goes through the same path as LoadURL, request handler
        // included.
        if (reader.Text(url))
            Navigate(frame, url);
        return;
    default: return LogError(L"A renderer sent a frame of an unknown kind");
    }
}

void Browser::OpenPopup(CefRefPtr<BrowserFrame> frame, const CefString& written)
{
    const CefString url = NormalPageAddress(written);
    CefWindowInfo windowInfo;
    // A popup starts with no parent, default bounds and an empty caption. Create uses windowInfo
    // and client as they stand after OnBeforePopup, and a handler that returns true stops the
    // popup.
    windowInfo.SetAsPopup(nullptr, CefString());
    CefRefPtr<CefClient> client = client_;
    CefBrowserSettings settings;
    CefRefPtr<CefDictionaryValue> extraInfo;
    bool noJavascriptAccess = false;
    CefRefPtr<CefLifeSpanHandler> handler = client_ ? client_->GetLifeSpanHandler() : nullptr;
    if (handler &&
        handler->OnBeforePopup(this, frame.get(), url, CefString(), WOD_NEW_FOREGROUND_TAB, false, CefPopupFeatures(),
                               windowInfo, client, settings, extraInfo, &noJavascriptAccess))
        return;
    // Opened as a popup browser with no developer-tools link, so it gets its own renderer and list
    // entry.
    Create(windowInfo, client, url, true, nullptr);
}

void Browser::OpenSubFrame(const CefString& url)
{
    // Sub-frame ids count up from 2. The frames_ entry lets the renderer's reports about the frame
    // find it through FrameById until the browser closes.
    CefRefPtr<BrowserFrame> frame = new BrowserFrame(this, nextFrameId_++, false);
    frames_[frame->GetIdentifier()] = frame;
    Navigate(frame, url);
}

}  // namespace engine
