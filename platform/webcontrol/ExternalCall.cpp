/*
 * CallExternal converts the member name from UTF-8, asks the host for its external object and
 * invokes the member while a CallingDocumentScope tells the site which document is calling.
 * InvokeByName resolves the DISPID, turns the arguments into VARIANTs through ToVariant inside
 * ReversedArguments, invokes, and discards the result and exception strings. Any failure is logged
 * with the page line and member name, and nothing is returned to the page.
 */
#include "ExternalCall.h"

#include "WebControlLog.h"

#include <ComRef.h>
#include <TextConvert.h>

#include <cstdio>
#include <vector>

namespace webcontrol {
namespace {

// Formats an HRESULT as "0x" and eight uppercase hex digits. For example, E_INVALIDARG gives
// "0x80070057".
std::wstring Hex(HRESULT hr)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

// A page value as a script engine passes it: texts as BSTRs, whole numbers that fit as 32-bit
// integers, other numbers as doubles. Names of an object are not offered by this control.
bool ToVariant(const pagescript::PageValue& value, VARIANT& out)
{
    // Starting at VT_EMPTY means clearing a slot whose conversion failed frees nothing.
    VariantInit(&out);
    switch (value.kind) {
    case pagescript::PageValueKind::Text: {
        const std::wstring text = MultiByteToWide(value.text, CP_UTF8);
        out.vt = VT_BSTR;
        out.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return true;
    }
    case pagescript::PageValueKind::Number:
        // Uses a round trip through LONG to test for a whole number. For example, 3.0 becomes
        // VT_I4 3, while 2.5 casts to 2, which differs, so it stays VT_R8.
        if (value.number == static_cast<double>(static_cast<LONG>(value.number))) {
            out.vt = VT_I4;
            out.lVal = static_cast<LONG>(value.number);
        } else {
            out.vt = VT_R8;
            out.dblVal = value.number;
        }
        return true;
    case pagescript::PageValueKind::Boolean:
        out.vt = VT_BOOL;
        out.boolVal = value.boolean ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
    case pagescript::PageValueKind::Null: out.vt = VT_NULL; return true;
    case pagescript::PageValueKind::KeysOf: return false;
    }
    return false;
}

// The call's arguments as a script engine passes them, last argument first.
class ReversedArguments {
public:
    // ToVariant is evaluated before the && so every slot is initialised even after a failure, and
    // every slot is pushed so the destructor clears them all. Arguments (a, b, c) become [c, b,
    // a].
    explicit ReversedArguments(const std::vector<pagescript::PageValue>& values)
    {
        for (auto it = values.rbegin(); it != values.rend(); ++it) {
            VARIANT v;
            complete_ = ToVariant(*it, v) && complete_;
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

    // False when an argument has no form this control can pass.
    bool Complete() const { return complete_; }
    // The result points into values_, so it is valid only while this object lives and values_ is
    // unchanged.
    DISPPARAMS Params()
    {
        return {values_.empty() ? nullptr : values_.data(), nullptr, static_cast<UINT>(values_.size()), 0};
    }

private:
    std::vector<VARIANT> values_;
    bool complete_ = true;
};

// A failed name lookup is returned as is, and an argument that cannot be converted gives
// E_INVALIDARG without invoking.
HRESULT InvokeByName(IDispatch* external, const std::wstring& name, const pagescript::PageCall& call)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name.c_str())};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = external->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        return hr;
    ReversedArguments arguments(call.arguments);
    if (!arguments.Complete())
        return E_INVALIDARG;
    DISPPARAMS params = arguments.Params();
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception = {};
    UINT badArgument = 0;
    hr = external->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, &exception,
                          &badArgument);
    // The result and the exception strings are freed unused. SysFreeString ignores the null
    // strings of fields never filled.
    VariantClear(&result);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return hr;
}

// Pairs Enter with Leave on every way out of its block. With a null site it does nothing.
class CallingDocumentScope {
public:
    CallingDocumentScope(ExternalCallSite* site, const std::wstring& documentUrl) : site_(site)
    {
        if (site_)
            site_->EnterExternalCall(documentUrl);
    }
    ~CallingDocumentScope()
    {
        if (site_)
            site_->LeaveExternalCall();
    }
    CallingDocumentScope(const CallingDocumentScope&) = delete;
    CallingDocumentScope& operator=(const CallingDocumentScope&) = delete;

private:
    ExternalCallSite* site_;
};

}  // namespace

void CallExternal(IDocHostUIHandler* host, ExternalCallSite* site, const std::wstring& documentUrl,
                  const pagescript::PageCall& call)
{
    const std::wstring name = MultiByteToWide(call.name, CP_UTF8);
    const std::wstring where = L"page line " + std::to_wstring(call.line) + L": external." + name + L": ";
    ComRef<IDispatch> external;
    // Logs the same message whether there is no host, GetExternal fails or it yields null.
    if (!host || FAILED(host->GetExternal(external.Receive())) || !external) {
        LogWebControl(where + L"the page has no external object");
        return;
    }
    HRESULT hr = S_OK;
    {
        CallingDocumentScope scope(site, documentUrl);
        hr = InvokeByName(external.get(), name, call);
    }
    if (FAILED(hr))
        LogWebControl(where + L"the call failed with " + Hex(hr));
}

}  // namespace webcontrol
