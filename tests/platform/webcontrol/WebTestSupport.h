// What the web control's tests share: a host with members on `external`, an event recorder, a
// message pump with a deadline, and the loopback server's addresses.
#pragma once

#include <WebBrowserHost.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Runs the thread's message loop until `done` holds or the deadline passes; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000);

std::wstring Env(const wchar_t* name);
// http://127.0.0.1:PORT with nothing listening on PORT.
std::wstring UnreachableAddress();

struct RecordedEvent {
    std::wstring kind;  // "NavigateError", "DocumentComplete", "NewWindow3"
    std::wstring url;
    LONG status = 0;       // NavigateError
    std::wstring context;  // NewWindow3: the opener's address
    IDispatch* browser = nullptr;
};

class RecordingHandler : public DuiLib::CWebBrowserEventHandler {
public:
    void NavigateError(IDispatch* browser, VARIANT*& url, VARIANT*& frame, VARIANT*& status,
                       VARIANT_BOOL*& cancel) override;
    void DocumentComplete(IDispatch* browser, VARIANT*& url) override;
    void NewWindow3(IDispatch** newWindow, VARIANT_BOOL*& cancel, DWORD flags, BSTR context, BSTR url) override;
    // `external` when set, else the default (nothing, so the control answers itself).
    HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** answer) override;

    std::vector<RecordedEvent> events;
    bool cancelErrors = false;
    bool cancelNewWindows = false;
    IDispatch* external = nullptr;
};

// Offers external.g_callCppFunc, external.record and external.navigate (which loads
// `siteUrl` + its argument) on top of a host or a kit control, as a program's own control does;
// records every call as "name(arg1|arg2)".
struct ExternalRecord {
    std::vector<std::wstring> calls;
    std::vector<std::wstring> callingDocuments;  // one per call, as the host named it during the call
    std::wstring siteUrl;

    // DISPID_UNKNOWN for a name it does not offer.
    static DISPID IdOf(const wchar_t* name);
    bool Owns(DISPID id) const;
    // Records the call; returns the address to load for external.navigate, else empty.
    std::wstring Record(DISPID id, const DISPPARAMS* params, VARIANT* result);
};

template <class Base>
class RecordingExternal : public Base {
public:
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override
    {
        const DISPID id = count > 0 ? ExternalRecord::IdOf(names[0]) : DISPID_UNKNOWN;
        if (id == DISPID_UNKNOWN)
            return Base::GetIDsOfNames(riid, names, count, lcid, ids);
        ids[0] = id;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* badArgument) override
    {
        if (!record.Owns(id))
            return Base::Invoke(id, riid, lcid, flags, params, result, exception, badArgument);
        record.callingDocuments.push_back(this->GetCallingDocumentUrl());
        const std::wstring address = record.Record(id, params, result);
        if (!address.empty())
            this->CWebBrowserHost::Navigate2(address);
        return S_OK;
    }

    ExternalRecord record;
};

using TestHost = RecordingExternal<CWebBrowserHost>;

class WebControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::wstring Http(const std::wstring& path) const { return Env(L"VEMO_TEST_HTTP_URL") + path; }
    bool WaitForEvents(size_t count)
    {
        return PumpUntil([&] { return events.events.size() >= count; });
    }
    bool WaitForCall(const std::wstring& call) { return WaitForCall(host.record, call); }
    static bool WaitForCall(const ExternalRecord& record, const std::wstring& call);
    bool Logged(const std::wstring& part) const;

    RecordingHandler events;
    TestHost host;
    std::vector<std::wstring> logLines;
    std::vector<std::wstring> shellOpened;
};
