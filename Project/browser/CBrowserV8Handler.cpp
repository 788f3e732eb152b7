/*
 * Serves the bridge functions inside the renderer. RegisterJsFunction puts each name on a
 * JavaScript object with a handler of its own. Execute answers the scale factor and the signature
 * itself. Every other known name is copied into a process message for the browser process, where
 * the handlers in the bridge map take it on. Names missing from the map are not handled.
 */
#include "CBrowserV8Handler.h"

#include <JsBridgeNames.h>
#include <Md5Hex.h>
#include <TextConvert.h>
#include <VemoSettings.h>
#include <WindowDC.h>

#include "BridgeMap.h"
#include "include/cef_parser.h"
#include "include/cef_process_message.h"

namespace {

// The display's scale for pages, kept once it is known.
double ScaleFactor()
{
    static double factor = 0;
    if (factor <= 0) {
        const WindowDC screen(nullptr);
        // 96 dots per inch gives 1.0, 120 gives 1.25 and 144 gives 1.5; a result of 0 leaves the
        // factor unset, so the next call queries again.
        factor = MulDiv(GetDeviceCaps(screen.get(), LOGPIXELSY), 100, 96) / 100.0;
    }
    return factor;
}

// {"sign": MD5 of the text with the signing salt, in the ANSI code page}.
CefRefPtr<CefV8Value> SignOf(const CefString& text)
{
    // The salt is appended in wide form, and the whole text is converted to ANSI before hashing.
    const std::string digest = Md5HexUpper(WideToAnsi(text.ToWString() + CefString(VEMO_BRIDGE_SIGN_SALT).ToWString()));
    CefRefPtr<CefDictionaryValue> object = CefDictionaryValue::Create();
    object->SetString("sign", digest);
    CefRefPtr<CefValue> value = CefValue::Create();
    value->SetDictionary(object);
    return CefV8Value::CreateString(CefWriteJSON(value, JSON_WRITER_DEFAULT));
}

}  // namespace

bool CBrowserV8Handler::Execute(const CefString& name, CefRefPtr<CefV8Value>, const CefV8ValueList& arguments,
                                CefRefPtr<CefV8Value>& retval, CefString&)
{
    const std::wstring bridgeName = name.ToWString();
    if (!TheBridgeMap().count(bridgeName))
        return false;
    if (bridgeName == JsBridgeNames::QZ_WindowScaleFactor) {
        retval = CefV8Value::CreateDouble(ScaleFactor());
        return true;
    }
    if (bridgeName == JsBridgeNames::QZ_GetSign) {
        // Without an argument the call still counts as handled, and no return value is set.
        if (!arguments.empty())
            retval = SignOf(arguments[0]->GetStringValue());
        return true;
    }
    SendJsCallToBrowser(bridgeName, arguments);
    // The page gets true at once, not the host's answer.
    retval = CefV8Value::CreateBool(true);
    return true;
}

void RegisterJsFunction(std::wstring name, CefRefPtr<CefV8Value> object)
{
    object->SetValue(name, CefV8Value::CreateFunction(name, new CBrowserV8Handler()), V8_PROPERTY_ATTRIBUTE_NONE);
}

void FillBridgeArguments(const CefV8ValueList& arguments, CefRefPtr<CefListValue> list)
{
    list->SetSize(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) {
        const CefRefPtr<CefV8Value>& value = arguments[i];
        // Strings, booleans and integers carry over; numbers with fractions, objects, arrays and
        // undefined become null.
        if (value->IsString())
            list->SetString(i, value->GetStringValue());
        else if (value->IsBool())
            list->SetBool(i, value->GetBoolValue());
        else if (value->IsInt())
            list->SetInt(i, value->GetIntValue());
        else
            list->SetNull(i);
    }
}

void SendJsCallToBrowser(std::wstring name, const CefV8ValueList& arguments)
{
    CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
    // Outside a JavaScript context nothing is sent.
    if (!context)
        return;
    CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(name);
    FillBridgeArguments(arguments, message->GetArgumentList());
    context->GetFrame()->SendProcessMessage(PID_BROWSER, message);
}
