/*
 * Does the command-line and renderer work of the test engine program.
 * OnBeforeCommandLineProcessing adds a dashed switch in every process and adds kOriginSwitch only
 * in the browser process. OnContextCreated puts external.Report on each new script context and
 * reports that context to the browser, and OnProcessMessageReceived echoes "ping" back as "pong".
 * Values cross processes only as process messages: CopyArgument fills them for page calls, and the
 * echo copies them value by value.
 */
#include "TestApp.h"

const char kOriginSwitch[] = "engine-test-origin";

namespace {

// Strings, booleans and whole numbers travel as they are; anything else as null.
void CopyArgument(const CefRefPtr<CefV8Value>& value, size_t index, const CefRefPtr<CefListValue>& list)
{
    // Strings are tested first, then booleans, then whole numbers. For 7, IsInt is true; 7.5,
    // objects and undefined fall through to SetNull.
    if (value->IsString())
        list->SetString(index, value->GetStringValue());
    else if (value->IsBool())
        list->SetBool(index, value->GetBoolValue());
    else if (value->IsInt())
        list->SetInt(index, value->GetIntValue());
    else
        list->SetNull(index);
}

// Backs each external function by turning one page call into a process message to the browser.
class ReportHandler : public CefV8Handler {
public:
    bool Execute(const CefString& name, CefRefPtr<CefV8Value>, const CefV8ValueList& arguments,
                 CefRefPtr<CefV8Value>& retval, CefString&) override
    {
        // The message is named after the function called, which is "Report" for the one made in
        // OnContextCreated.
        CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(name);
        for (size_t i = 0; i < arguments.size(); ++i)
            CopyArgument(arguments[i], i, message->GetArgumentList());
        // The message is sent from the frame of the context making the call, so a child frame's
        // call arrives marked as not main.
        CefV8Context::GetCurrentContext()->GetFrame()->SendProcessMessage(PID_BROWSER, message);
        // The page call evaluates to true, and returning true tells V8 the call was handled.
        retval = CefV8Value::CreateBool(true);
        return true;
    }

    IMPLEMENT_REFCOUNTING(ReportHandler);
};

}  // namespace

void TestApp::OnBeforeCommandLineProcessing(const CefString& processType, CefRefPtr<CefCommandLine> commandLine)
{
    // The switch is written with its dashes; the renderer later checks HasSwitch with the same
    // spelling.
    commandLine->AppendSwitch("--engine-test-dashes");
    // The browser process is the one whose process type is empty.
    if (processType.empty())
        commandLine->AppendSwitchWithValue(kOriginSwitch, "browser process");
}

void TestApp::OnContextCreated(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, CefRefPtr<CefV8Context> context)
{
    CefRefPtr<CefV8Value> external = CefV8Value::CreateObject(nullptr, nullptr);
    context->GetGlobal()->SetValue("external", external, V8_PROPERTY_ATTRIBUTE_NONE);
    // Each context gets a new handler, and the function is reached through external, not as a
    // global.
    external->SetValue("Report", CefV8Value::CreateFunction("Report", new ReportHandler()), V8_PROPERTY_ATTRIBUTE_NONE);

    CefRefPtr<CefCommandLine> line = CefCommandLine::GetGlobalCommandLine();
    CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create("context");
    message->GetArgumentList()->SetBool(0, frame->IsMain());
    message->GetArgumentList()->SetString(1, frame->GetURL());
    message->GetArgumentList()->SetString(2, line->GetSwitchValue(kOriginSwitch));
    message->GetArgumentList()->SetBool(3, line->HasSwitch("--engine-test-dashes"));
    frame->SendProcessMessage(PID_BROWSER, message);
}

// Answers "ping" with "pong" and the same arguments, so both directions of the pipe are seen.
bool TestApp::OnProcessMessageReceived(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, CefProcessId,
                                       CefRefPtr<CefProcessMessage> message)
{
    // Returning false leaves any other message unhandled here.
    if (message->GetName() != CefString("ping"))
        return false;
    CefRefPtr<CefProcessMessage> answer = CefProcessMessage::Create("pong");
    CefRefPtr<CefListValue> arguments = message->GetArgumentList();
    for (size_t i = 0; i < arguments->GetSize(); ++i)
        answer->GetArgumentList()->SetValue(i, arguments->GetValue(i));
    frame->SendProcessMessage(PID_BROWSER, answer);
    return true;
}
