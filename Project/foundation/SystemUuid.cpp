#include "SystemUuid.h"

#include "ComApartment.h"
#include "ComRef.h"

#include <windows.h>
#include <oleauto.h>
#include <wbemidl.h>

namespace {

// The management service can hang (a stuck provider, a service still starting); the machine
// identifier must not wait on it longer than this for an answer.
const long kAnswerWaitMilliseconds = 5000;

// An owned BSTR for the calls that take one.
class BString {
public:
    explicit BString(const wchar_t* text) : text_(SysAllocString(text)) {}
    ~BString() { SysFreeString(text_); }
    BString(const BString&) = delete;
    BString& operator=(const BString&) = delete;
    operator BSTR() const { return text_; }

private:
    BSTR text_;
};

bool SetDefaultSecurity()
{
    const HRESULT result = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                                RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
    return SUCCEEDED(result) || result == RPC_E_TOO_LATE;
}

bool ConnectToCimV2(ComRef<IWbemServices>& services)
{
    ComRef<IWbemLocator> locator;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(locator.Receive()))))
        return false;
    // With this flag the connection gives up after two minutes instead of never.
    if (FAILED(locator->ConnectServer(BString(L"ROOT\\CIMV2"), nullptr, nullptr, nullptr,
                                      WBEM_FLAG_CONNECT_USE_MAX_WAIT, nullptr, nullptr, services.Receive())))
        return false;
    return SUCCEEDED(CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                       RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE));
}

std::wstring ReadUuid(IWbemClassObject* object)
{
    VARIANT value;
    VariantInit(&value);
    std::wstring uuid;
    if (SUCCEEDED(object->Get(L"UUID", 0, &value, nullptr, nullptr)) && value.vt == VT_BSTR && value.bstrVal)
        uuid.assign(value.bstrVal, SysStringLen(value.bstrVal));
    VariantClear(&value);
    return uuid;
}

// The last product's UUID: a machine reports one product, and the last answer is the one kept.
std::wstring QueryProductUuid(IWbemServices* services)
{
    ComRef<IEnumWbemClassObject> products;
    if (FAILED(services->ExecQuery(BString(L"WQL"), BString(L"SELECT * FROM Win32_ComputerSystemProduct"),
                                   WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr, products.Receive())))
        return {};
    std::wstring uuid;
    for (;;) {
        ComRef<IWbemClassObject> product;
        ULONG returned = 0;
        if (products->Next(kAnswerWaitMilliseconds, 1, product.Receive(), &returned) != WBEM_S_NO_ERROR ||
            returned == 0)
            break;
        uuid = ReadUuid(product.get());
    }
    return uuid;
}

}  // namespace

std::wstring GetSystemUuid()
{
    const ComApartment apartment;
    if (!apartment.Usable() || !SetDefaultSecurity())
        return {};
    ComRef<IWbemServices> services;
    if (!ConnectToCimV2(services))
        return {};
    return QueryProductUuid(services.get());
}
