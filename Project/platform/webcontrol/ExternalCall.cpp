/*
 * Forwards a page script call to the host's external IDispatch object by name and logs failures.
 * CallExternal gets the external object, InvokeByName resolves the name to a DISPID and invokes it
 * as a method, and ReversedArguments holds the arguments as BSTR VARIANTs for the duration of the
 * call.
 */
#include "ExternalCall.h"

#include "WebControlLog.h"

#include <TextConvert.h>

#include <cstdio>
#include <vector>

namespace webcontrol {
namespace {

// Sixteen characters fit "0x", eight digits and the terminator, so 0x80004005 prints as
// "0x80004005".
std::wstring Hex(HRESULT hr)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

// The call's arguments as a script engine passes them: BSTRs, last argument first.
class ReversedArguments {
public:
    explicit ReversedArguments(const std::vector<std::string>& texts)
    {
        // Arguments {"a","b"} become values_ {b, a}, the reverse order that Invoke reads from
        // rgvarg.
        for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
            const std::wstring text = MultiByteToWide(*it, CP_UTF8);
            VARIANT v;
            VariantInit(&v);
            v.vt = VT_BSTR;
            v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
            values_.push_back(v);
        }
    }
    ~ReversedArguments()
    {
        for (VARIANT& v : values_)
            VariantClear(&v);
    }
    ReversedArguments(const ReversedArguments&) = delete;
    ReversedArguments& operator=(const ReversedArguments&) = delete;

    // The returned pointer is valid only while this object lives and values_ is unchanged, and no
    // named arguments are passed.
    DISPPARAMS Params() { return {values_.empty() ? nullptr : values_.data(), nullptr, static_cast<UINT>(values_.size()), 0}; }

private:
    std::vector<VARIANT> values_;
};

HRESULT InvokeByName(IDispatch* external, const std::wstring& name, const pagescript::PageCall& call)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name.c_str())};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = external->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        return hr;
    ReversedArguments arguments(call.arguments);
    DISPPARAMS params = arguments.Params();
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception = {};
    UINT badArgument = 0;
    hr = external->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, &exception, &badArgument);
    // Invoke may fill the result and the exception strings, and only hr is passed back, so both
    // are released here.
    VariantClear(&result);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return hr;
}

}  // namespace

void CallExternal(IDocHostUIHandler* host, const pagescript::PageCall& call)
{
    const std::wstring name = MultiByteToWide(call.name, CP_UTF8);
    const std::wstring where = L"page line " + std::to_wstring(call.line) + L": external." + name + L": ";
    IDispatch* external = nullptr;
    if (!host || FAILED(host->GetExternal(&external)) || !external) {
        LogWebControl(where + L"the page has no external object");
        return;
    }
    const HRESULT hr = InvokeByName(external, name, call);
    // Balances the reference that GetExternal returned.
    external->Release();
    if (FAILED(hr))
        LogWebControl(where + L"the call failed with " + Hex(hr));
}

}  // namespace webcontrol
