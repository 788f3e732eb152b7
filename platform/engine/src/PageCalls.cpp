/*
 * Carries out page calls in a renderer, turning each call read by the pagescript parser into an
 * action on the page's script context. A call either invokes a function on external or on the
 * global object, copies an external function onto the global, pauses, or sends the browser process
 * a request to open a window or load a sub-frame at an address resolved against the frame's URL.
 * RunPageCalls parses a whole document and logs every rejected line before running any call.
 * RunScriptText parses and runs one line at a time, so earlier lines run even when a later one is
 * bad. Failed calls are logged and skipped, and only a pause can end a run.
 */
#include "PageCalls.h"

#include <algorithm>
#include <sstream>

#include "EngineLog.h"
#include "PageScript.h"
#include "Wire.h"

namespace engine {

namespace {

std::wstring Wide(const std::string& utf8)
{
    return CefString(utf8).ToWString();
}

// The object at a dotted path from the page's global ("window" is the global itself), or null.
CefRefPtr<CefV8Value> ObjectAt(CefRefPtr<CefV8Context> context, const std::string& path)
{
    CefRefPtr<CefV8Value> value = context->GetGlobal();
    // Skips a leading "window." (7 characters) or the whole of a bare "window", so "window.a.b"
    // and "a.b" both walk a, then b, from the global.
    size_t pos = path.compare(0, 7, "window.") == 0 ? 7 : (path == "window" ? path.size() : 0);
    while (value && pos < path.size()) {
        size_t end = std::min(path.find('.', pos), path.size());
        // Each dotted segment is looked up on the current object, and reaching a non-object part
        // ends the walk with null.
        value = value->IsObject() ? value->GetValue(path.substr(pos, end - pos)) : nullptr;
        pos = end + 1;
    }
    // The result must itself be an object, so "window.x" gives null when x holds a number.
    return value && value->IsObject() ? value : nullptr;
}

// The names on an object as script's Object.keys(object).join(separator) gives them.
CefRefPtr<CefV8Value> KeysOf(CefRefPtr<CefV8Context> context, const pagescript::PageValue& value)
{
    CefRefPtr<CefV8Value> object = ObjectAt(context, value.text);
    std::vector<CefString> keys;
    if (!object || !object->GetKeys(keys))
        return nullptr;
    std::string joined;
    // Example: keys a and b with separator "," give "a,b", and an object with no enumerable keys
    // gives the empty string.
    for (size_t i = 0; i < keys.size(); ++i)
        joined += (i ? value.separator : std::string()) + keys[i].ToString();
    return CefV8Value::CreateString(joined);
}

CefRefPtr<CefV8Value> ScriptValue(CefRefPtr<CefV8Context> context, const pagescript::PageValue& value)
{
    switch (value.kind) {
    case pagescript::PageValueKind::Text: return CefV8Value::CreateString(value.text);
    case pagescript::PageValueKind::Number: return CefV8Value::CreateDouble(value.number);
    case pagescript::PageValueKind::Boolean: return CefV8Value::CreateBool(value.boolean);
    case pagescript::PageValueKind::Null: return CefV8Value::CreateNull();
    case pagescript::PageValueKind::KeysOf: return KeysOf(context, value);
    }
    // Reached only for a kind not listed above; the caller treats the null as a missing object.
    return nullptr;
}

// False, logged, when an argument names no object: script would throw before making the call.
bool ScriptArguments(CefRefPtr<CefV8Context> context, const pagescript::PageCall& call, CefV8ValueList& arguments)
{
    for (const pagescript::PageValue& value : call.arguments) {
        CefRefPtr<CefV8Value> argument = ScriptValue(context, value);
        // A null argument, such as a KeysOf path that names no object, stops the whole call before
        // anything is executed.
        if (!argument) {
            LogError(L"Page call of " + Wide(call.name) + L" skipped: no object at " + Wide(value.text));
            return false;
        }
        arguments.push_back(argument);
    }
    return true;
}

// <object>.<name>(...) exactly as script would: the member, a function, a call with the object as `this`.
void CallMember(CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Value> object, const pagescript::PageCall& call,
                const std::wstring& shownName)
{
    // The member is read off the object itself, and that same object is passed as `this`.
    CefRefPtr<CefV8Value> function = object && object->IsObject() ? object->GetValue(call.name) : nullptr;
    if (!function || !function->IsFunction()) {
        LogError(L"Page call of " + shownName + L", which is not a function");
        return;
    }
    CefV8ValueList arguments;
    // The call is skipped entirely if any argument failed, and its result is discarded.
    if (ScriptArguments(context, call, arguments))
        function->ExecuteFunctionWithContext(context, object, arguments);
}

// window.<name> = external.<member>: the global then names the very same function.
void BindGlobal(CefRefPtr<CefV8Context> context, const pagescript::PageCall& call)
{
    CefRefPtr<CefV8Value> external = ObjectAt(context, "external");
    CefRefPtr<CefV8Value> function = external ? external->GetValue(call.member) : nullptr;
    if (!function || !function->IsFunction()) {
        LogError(L"Page line skipped: external." + Wide(call.member) + L" is not a function");
        return;
    }
    // Written with no attributes, so the global name is not read-only and a later line can replace
    // it.
    context->GetGlobal()->SetValue(call.name, function, V8_PROPERTY_ATTRIBUTE_NONE);
}

// False when the page's calls are to end: its browser has closed.
bool RunCall(RendererFrame& frame, RendererBrowser& browser, CefRefPtr<CefV8Context> context,
             const pagescript::PageCall& call)
{
    // The address is resolved for every kind, though only the window-open and frame calls use it.
    std::string address = pagescript::ResolvePageAddress(frame.GetURL().ToString(), call.address);
    switch (call.kind) {
    case pagescript::PageCallKind::External:
        // If the global has no external, CallMember gets null and logs that the name is not a
        // function.
        CallMember(context, context->GetGlobal()->GetValue("external"), call, L"external." + Wide(call.name));
        break;
    case pagescript::PageCallKind::Global: CallMember(context, context->GetGlobal(), call, Wide(call.name)); break;
    case pagescript::PageCallKind::BindGlobal: BindGlobal(context, call); break;
    case pagescript::PageCallKind::WindowOpen:
        // The browser process gets the frame's identifier and the resolved address.
        browser.SendToBrowser(WireWriter(WireKind::OpenWindow).Int(frame.GetIdentifier()).Text(address).Data());
        break;
    // The only kind that can end the run.
    case pagescript::PageCallKind::Pause: return browser.Pause(call.pauseMs);
    case pagescript::PageCallKind::Frame:
        browser.SendToBrowser(WireWriter(WireKind::LoadSubFrame).Int(frame.GetIdentifier()).Text(address).Data());
        break;
    }
    return true;
}

void LogSkipped(const std::string& text, const std::string& reason)
{
    LogError(L"Page call skipped: " + CefString(text).ToWString() + L": " + CefString(reason).ToWString());
}

}  // namespace

void RunPageCalls(RendererFrame& frame, RendererBrowser& browser, CefRefPtr<CefV8Context> context,
                  const std::string& document)
{
    pagescript::PageCalls calls = pagescript::ReadPageCalls(document);
    // Every parse error is logged with its line number before any call runs.
    for (const pagescript::PageCallError& error : calls.errors)
        LogSkipped("line " + std::to_string(error.line) + ": " + error.text, error.reason);
    for (const pagescript::PageCall& call : calls.calls) {
        // The remaining calls are dropped once a pause reports that the run should end.
        if (!RunCall(frame, browser, context, call))
            return;
    }
}

void RunScriptText(RendererFrame& frame, RendererBrowser& browser, CefRefPtr<CefV8Context> context,
                   const std::string& script)
{
    std::istringstream lines(script);
    std::string line, reason;
    while (std::getline(lines, line)) {
        pagescript::PageCall call;
        // A line that gives no call and no reason is skipped without a log entry.
        if (pagescript::ReadPageCallLine(line, call, reason)) {
            if (!RunCall(frame, browser, context, call))
                return;
        } else if (!reason.empty())
            LogSkipped(line, reason);
    }
}

}  // namespace engine
