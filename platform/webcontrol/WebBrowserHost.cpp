/*
 * Holds the browser for the control, makes it when first needed, and hands it this object as its
 * event sink, its IDocHostUIHandler and its call site; the call site keeps a stack of the
 * documents now calling `external`.
 */
#include "WebBrowserHost.h"

#include "WebBrowserObject.h"

CWebBrowserHost::CWebBrowserHost()
{
    // A thread that shows a web page need not have set COM up itself; the control does it for the
    // thread and undoes it when it goes.
    comReady_ = SUCCEEDED(OleInitialize(nullptr));
}

CWebBrowserHost::~CWebBrowserHost()
{
    // The browser goes before COM does.
    if (browser_)
        browser_->Detach();
    browser_.reset();
    if (comReady_)
        OleUninitialize();
}

void CWebBrowserHost::SetCaFile(const std::wstring& caFile)
{
    caFile_ = caFile;
    // Stored for a browser made later, and also passed to one that already exists.
    if (browser_)
        browser_->SetCaFile(caFile);
}

void CWebBrowserHost::CreateBrowser()
{
    if (browser_)
        return;
    // The casts pick the bases through which this object serves as the browser's event sink, its
    // UI handler and its call site.
    browser_ = ComRef<webcontrol::WebBrowserObject>(
        new webcontrol::WebBrowserObject(static_cast<IDispatch*>(this), static_cast<IDocHostUIHandler*>(this),
                                         static_cast<webcontrol::ExternalCallSite*>(this)));
    browser_->SetCaFile(caFile_);
    if (autoNavigate_ && !homePage_.empty())
        browser_->NavigateTo(homePage_);
}

IWebBrowser2* CWebBrowserHost::GetWebBrowser2()
{
    CreateBrowser();
    return browser_.get();
}

HRESULT CWebBrowserHost::Navigate2(const std::wstring& url)
{
    CreateBrowser();
    return browser_->NavigateTo(url);
}

std::wstring CWebBrowserHost::GetCallingDocumentUrl() const
{
    // back() is the innermost of nested calls.
    return callingDocuments_.empty() ? std::wstring() : callingDocuments_.back();
}

void CWebBrowserHost::EnterExternalCall(const std::wstring& documentUrl)
{
    callingDocuments_.push_back(documentUrl);
}

void CWebBrowserHost::LeaveExternalCall()
{
    if (!callingDocuments_.empty())
        callingDocuments_.pop_back();
}

HRESULT CWebBrowserHost::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    // IUnknown is answered with the IDispatch base, so every query for IUnknown gives the same
    // pointer.
    if (riid == IID_IUnknown || riid == IID_IDispatch)
        *object = static_cast<IDispatch*>(this);
    else if (riid == IID_IDocHostUIHandler)
        *object = static_cast<IDocHostUIHandler*>(this);
    else
        *object = nullptr;
    if (!*object)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG CWebBrowserHost::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG CWebBrowserHost::Release()
{
    return static_cast<ULONG>(InterlockedDecrement(&references_));
}
