#include "IeBrowserUI.h"

#include "LoaderPlatformGlue.h"

#include "Logger.h"
#include "PageScriptBridge.h"
#include "TextConvert.h"
#include "TokenMask.h"
#include "VemoSettings.h"
#include "WebAddress.h"

#include <cwchar>

namespace {

const wchar_t kMethodName[] = L"g_callCppFunc";

// The argument as text: a BSTR as it is, anything else by the standard conversion. False when it
// has none.
bool ArgumentText(const DISPPARAMS* params, std::wstring& text)
{
    if (!params->rgvarg) {
        text.clear();
        return true;
    }
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, &params->rgvarg[0], 0, VT_BSTR)))
        return false;
    text.assign(converted.bstrVal ? converted.bstrVal : L"", SysStringLen(converted.bstrVal));
    VariantClear(&converted);
    return true;
}

void Answer(VARIANT* result, const std::wstring& text)
{
    if (!result)
        return;
    VariantInit(result);
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

}  // namespace

bool IsAddressOfHost(const std::wstring& url, const std::wstring& host)
{
    // Both read as libcurl reads them, the reading by which the web control fetched the page.
    curlkit::WebAddress page;
    curlkit::WebAddress gamePage;
    if (host.empty() || !curlkit::ParseWebAddress(WideToUtf8(url), page) ||
        !curlkit::ParseWebAddress("https://" + WideToUtf8(host) + "/", gamePage))
        return false;
    return page.scheme == "https" && !page.hasUserInfo && page.host == gamePage.host && page.port == gamePage.port;
}

CIeBrowserUI::CIeBrowserUI(HWND hOwnerWnd) : m_hOwnerWnd(hOwnerWnd), m_strGamePageHost(VEMO_GAME_PAGE_HOST) {}

CIeBrowserUI::~CIeBrowserUI() = default;

HRESULT CIeBrowserUI::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (count > 0 && names && ids && wcscmp(names[0], kMethodName) == 0) {
        ids[0] = DISPID_CALLCPPFUNC;
        return S_OK;
    }
    // Answered here, not by the kit's control, which knows no names of its own.
    for (UINT i = 0; ids && i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT CIeBrowserUI::Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                             EXCEPINFO* exception, UINT* badArgument)
{
    if (id != DISPID_CALLCPPFUNC || !params || params->cArgs != 1)
        return CWebBrowserUI::Invoke(id, riid, lcid, flags, params, result, exception, badArgument);
    std::wstring request;
    if (!ArgumentText(params, request)) {
        VEMO_LOG(0, L"g_callCppFunc with an argument that is no text: no request");
    } else if (!IsFromGamePage()) {
        // A page of another site inside the game page must not start the launcher with its own token.
        VEMO_LOG(0, L"g_callCppFunc refused, not from the game page: " << MaskToken(CallingDocumentAddress(*this)));
    } else {
        Answer(result, CallCppFunc(m_hOwnerWnd, request));
        return S_OK;
    }
    Answer(result, L"{}");
    return S_OK;
}

bool CIeBrowserUI::IsFromGamePage() const
{
    return IsAddressOfHost(CallingDocumentAddress(*this), m_strGamePageHost);
}
