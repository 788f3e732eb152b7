/*
 * Gives the renderer process a browser and frames that carry out what the browser process sends.
 * Serve reads frames from the pipe through a RendererInbox, and Dispatch turns each one into a
 * document load, a script run or a process message for the render process handler. A frame is
 * created the first time its id is seen and stays in the browser's map from then on. A loaded
 * document gets a fresh script context, which is shown to the handler and announced to the browser
 * process before its page calls run.
 */
#include "RendererBrowser.h"

#include "EngineLog.h"
#include "PageCalls.h"
#include "Wire.h"

namespace engine {

CefRefPtr<CefBrowser> RendererFrame::GetBrowser()
{
    return browser_;
}

void RendererFrame::SendProcessMessage(CefProcessId target, CefRefPtr<CefProcessMessage> message)
{
    // Only messages to the browser process are carried, each wrapped with this frame's id so the
    // browser process can route it; a null message is refused as well.
    if (target != PID_BROWSER || !message) {
        LogError(L"A renderer's frame sends messages to the browser process only");
        return;
    }
    browser_->SendToBrowser(WireWriter(WireKind::ProcessMessage).Int(id_).Message(message).Data());
}

void RendererFrame::ExecuteJavaScript(const CefString& code, const CefString&, int)
{
    // Before the first LoadDocument there is no context, and script text is dropped without a log.
    if (context_)
        RunScriptText(*this, *browser_, context_, code.ToString());
}

void RendererFrame::LoadURL(const CefString& url)
{
    // The frame does not navigate itself: the browser process is asked to, and a LoadDocument
    // frame comes back later.
    browser_->SendToBrowser(WireWriter(WireKind::Navigate).Int(id_).Text(url).Data());
}

void RendererFrame::LoadDocument(const CefString& url, const std::string& document)
{
    CefRefPtr<CefRenderProcessHandler> handler = browser_->Handler();
    // The handler is told the old context is released before it is replaced.
    if (context_ && handler)
        handler->OnContextReleased(browser_, this, context_);
    url_ = url;
    context_ = CefV8Context::Create(this);
    if (handler) {
        // The context is entered only around the handler's call; page calls are handed the context
        // directly.
        context_->Enter();
        handler->OnContextCreated(browser_, this, context_);
        context_->Exit();
    }
    // DocumentReady goes out before the page calls run, so any message those calls send reaches
    // the browser process after it.
    browser_->SendToBrowser(WireWriter(WireKind::DocumentReady).Int(id_).Data());
    RunPageCalls(*this, *browser_, context_, document);
}

RendererBrowser::RendererBrowser(int id, HANDLE toBrowser, CefRefPtr<CefRenderProcessHandler> handler)
    : id_(id), toBrowser_(toBrowser), handler_(handler)
{
}

CefRefPtr<CefFrame> RendererBrowser::GetMainFrame()
{
    return Frame(kMainFrameId, true);
}

CefRefPtr<RendererFrame> RendererBrowser::Frame(int64_t id, bool isMain)
{
    // operator[] inserts a null entry for an unknown id, which is then filled; an existing frame
    // keeps the isMain it was created with, whatever a later caller passes.
    CefRefPtr<RendererFrame>& frame = frames_[id];
    if (!frame)
        frame = new RendererFrame(this, id, isMain);
    return frame;
}

bool RendererBrowser::SendToBrowser(const std::string& frame)
{
    if (WriteFrame(toBrowser_, frame))
        return true;
    LogError(L"The renderer cannot reach its browser process");
    return false;
}

void RendererBrowser::Serve(HANDLE fromBrowser)
{
    if (handler_)
        handler_->OnBrowserCreated(this, nullptr);
    RendererInbox inbox(fromBrowser);
    // inbox_ points at a local only while the loop runs, so Pause returns false at once before and
    // after Serve.
    inbox_ = &inbox;
    std::string data;
    while (inbox.Next(data))
        Dispatch(data);
    inbox_ = nullptr;
}

bool RendererBrowser::Pause(unsigned milliseconds)
{
    return inbox_ && inbox_->Pause(milliseconds);
}

void RendererBrowser::Dispatch(const std::string& data)
{
    WireReader reader(data);
    WireKind kind;
    int64_t frameId = 0, isMain = 0;
    CefString text;
    std::string bytes;
    CefRefPtr<CefProcessMessage> message;
    // Every frame starts with a kind and a frame id; a frame lacking either is logged and dropped.
    if (!reader.Kind(kind) || !reader.Int(frameId))
        return LogError(L"The browser process sent a frame without a kind or a frame id");
    switch (kind) {
    case WireKind::LoadDocument:
        // A frame too short for its fields is dropped without a log.
        if (reader.Int(isMain) && reader.Text(text) && reader.Bytes(bytes))
            Frame(frameId, isMain != 0)->LoadDocument(text, bytes);
        return;
    case WireKind::RunScript:
        // For these kinds a new frame is the main frame exactly when its id is kMainFrameId.
        if (reader.Text(text))
            Frame(frameId, frameId == kMainFrameId)->ExecuteJavaScript(text, CefString(), 0);
        return;
    case WireKind::ProcessMessage:
        if (reader.Message(message) && handler_)
            handler_->OnProcessMessageReceived(this, Frame(frameId, frameId == kMainFrameId).get(), PID_BROWSER,
                                               message);
        return;
    default: return LogError(L"The browser process sent a frame of an unknown kind");
    }
}

}  // namespace engine
