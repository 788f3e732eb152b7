/*
 * Each Fire function builds its event's arguments in a local array, last argument at index 0.
 * Strings sit in BstrVariant objects that stay alive across Invoke and are freed on return.
 * By-reference arguments point at locals, so the cancel flag and the new window the sink writes
 * can be read back afterwards. With a null sink nothing is invoked and the defaults are returned.
 */
#include "BrowserEvents.h"

#include <exdispid.h>

namespace webcontrol {
namespace {

// A VARIANT holding a copy of `text` as a BSTR, freed with the object.
class BstrVariant {
public:
    explicit BstrVariant(const std::wstring& text)
    {
        VariantInit(&value);
        value.vt = VT_BSTR;
        // The length comes from size(), so the BSTR copies the whole text, embedded nulls
        // included.
        value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
    ~BstrVariant() { VariantClear(&value); }
    // Copying is deleted so the BSTR is never cleared twice.
    BstrVariant(const BstrVariant&) = delete;
    BstrVariant& operator=(const BstrVariant&) = delete;

    VARIANT value;
};

// The result points at target without owning it, so target must outlive the call it is passed to.
VARIANT ByRef(VARIANT* target)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_VARIANT | VT_BYREF;
    v.pvarVal = target;
    return v;
}

// Passes no named arguments and ignores the result, exception info and HRESULT.
void Invoke(IDispatch* sink, DISPID id, VARIANT* argsReversed, UINT count)
{
    if (!sink)
        return;
    DISPPARAMS params = {argsReversed, nullptr, count, 0};
    sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
}

}  // namespace

void FireDocumentComplete(IDispatch* sink, IDispatch* browser, const std::wstring& url)
{
    BstrVariant urlValue(url);
    VARIANT args[2];
    args[1].vt = VT_DISPATCH;
    args[1].pdispVal = browser;
    args[0] = ByRef(&urlValue.value);
    Invoke(sink, DISPID_DOCUMENTCOMPLETE, args, 2);
}

bool FireNavigateError(IDispatch* sink, IDispatch* browser, const std::wstring& url, LONG status)
{
    BstrVariant urlValue(url);
    // The frame name is sent as an empty string.
    BstrVariant frameValue(L"");
    VARIANT statusValue;
    statusValue.vt = VT_I4;
    statusValue.lVal = status;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT args[5];
    args[4].vt = VT_DISPATCH;
    args[4].pdispVal = browser;
    args[3] = ByRef(&urlValue.value);
    args[2] = ByRef(&frameValue.value);
    // The status goes by reference, as the event's layout requires.
    args[1] = ByRef(&statusValue);
    args[0].vt = VT_BOOL | VT_BYREF;
    args[0].pboolVal = &cancel;
    Invoke(sink, DISPID_NAVIGATEERROR, args, 5);
    return cancel != VARIANT_FALSE;
}

NewWindowAnswer FireNewWindow3(IDispatch* sink, DWORD flags, const std::wstring& urlContext, const std::wstring& url)
{
    BstrVariant contextValue(urlContext);
    BstrVariant urlValue(url);
    IDispatch* newWindow = nullptr;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT args[5];
    args[4].vt = VT_DISPATCH | VT_BYREF;
    args[4].ppdispVal = &newWindow;
    args[3].vt = VT_BOOL | VT_BYREF;
    args[3].pboolVal = &cancel;
    args[2].vt = VT_I4;
    args[2].lVal = static_cast<LONG>(flags);
    // These are plain struct copies sharing the BSTRs that contextValue and urlValue own and free
    // once.
    args[1] = contextValue.value;
    args[0] = urlValue.value;
    Invoke(sink, DISPID_NEWWINDOW3, args, 5);
    NewWindowAnswer answer;
    answer.cancelled = cancel != VARIANT_FALSE;
    answer.newWindow = newWindow;
    return answer;
}

}  // namespace webcontrol
