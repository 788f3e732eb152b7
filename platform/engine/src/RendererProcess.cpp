/*
 * Runs the browser process's side of a renderer. Start makes two anonymous pipes, launches this
 * program again as a renderer with the child's pipe ends passed as handle switches, and starts a
 * thread that hands each frame read from the renderer to the receiver. Send writes to the
 * renderer. Stop closes the writing pipe, which ends the renderer's Serve loop, waits for the
 * process to exit, forcing it if needed, and then joins the reading thread. Stop also undoes a
 * Start that failed part way.
 */
#include "RendererProcess.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "EngineLog.h"
#include "EngineState.h"
#include "ModulePath.h"
#include "RendererMain.h"
#include "Wire.h"

namespace engine {

namespace {

// A renderer ends as soon as its pipe closes; one that does not within this time is ended by force.
const DWORD kRendererExitWait = 5000;

// The handle's value as decimal text, the form the renderer's HandleSwitch reads back; 24
// characters hold any 64-bit value.
CefString HandleText(HANDLE handle)
{
    char text[24];
    snprintf(text, sizeof text, "%" PRIuPTR, reinterpret_cast<uintptr_t>(handle));
    return text;
}

CefRefPtr<CefCommandLine> RendererCommandLine(int browserId, HANDLE childIn, HANDLE childOut)
{
    CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
    line->SetProgram(ModuleFilePath());
    line->AppendSwitchWithValue("type", "renderer");
    line->AppendSwitchWithValue(kBrowserIdSwitch, std::to_string(browserId));
    line->AppendSwitchWithValue(kPipeInSwitch, HandleText(childIn));
    line->AppendSwitchWithValue(kPipeOutSwitch, HandleText(childOut));
    if (!LogEnabled())
        line->AppendSwitch(kLogOffSwitch);
    // Switches the application added or changed on this process's command line go to the renderer
    // too, after the engine's own.
    for (const auto& entry : State().addedSwitches)
        line->AppendSwitchWithValue(entry.first, entry.second);
    return line;
}

}  // namespace

bool RendererProcess::Start(int browserId, FrameReceiver receiver)
{
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    OwnedHandle childIn, childOut;
    // Both pipes are created inheritable; the parent's two ends lose that right just below.
    if (!CreatePipe(childIn.Receive(), toRenderer_.Receive(), &inheritable, 0) ||
        !CreatePipe(fromRenderer_.Receive(), childOut.Receive(), &inheritable, 0)) {
        LogError(L"Cannot create a renderer's pipes");
        // Stop closes whichever handles were made before the failure.
        Stop();
        return false;
    }
    SetHandleInformation(toRenderer_.get(), HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(fromRenderer_.get(), HANDLE_FLAG_INHERIT, 0);
    // The renderer holds its own copies of its pipe ends once it runs; ours close here either way.
    if (!Launch(browserId, childIn.get(), childOut.get())) {
        Stop();
        return false;
    }
    // The thread runs until ReadFrame fails, as when the renderer's end of the pipe closes; the
    // receiver is copied into it.
    reader_ = std::thread([this, receiver] {
        std::string frame;
        while (ReadFrame(fromRenderer_.get(), frame))
            receiver(std::move(frame));
    });
    return true;
}

// Only the renderer's two pipe ends are inherited, whatever else of the program is inheritable.
bool RendererProcess::Launch(int browserId, HANDLE childIn, HANDLE childOut)
{
    HANDLE inherited[] = {childIn, childOut};
    SIZE_T size = 0;
    // The first call only reports the buffer size for one attribute; if either setup step fails,
    // the process starts without the handle list and inherits every inheritable handle.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> buffer(size);
    auto attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(buffer.data());
    STARTUPINFOEXW startup = {};
    startup.StartupInfo.cb = sizeof startup;
    if (InitializeProcThreadAttributeList(attributes, 1, 0, &size)) {
        if (UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited,
                                      nullptr, nullptr))
            startup.lpAttributeList = attributes;
    }
    std::wstring line = RendererCommandLine(browserId, childIn, childOut)->GetCommandLineString().ToWString();
    PROCESS_INFORMATION info = {};
    // The process starts suspended so it can join the job before it runs.
    DWORD flags = CREATE_SUSPENDED | (startup.lpAttributeList ? EXTENDED_STARTUPINFO_PRESENT : 0);
    BOOL created = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                                  &startup.StartupInfo, &info);
    if (startup.lpAttributeList)
        DeleteProcThreadAttributeList(attributes);
    if (!created) {
        LogError(L"Cannot start a renderer: error " + std::to_wstring(GetLastError()));
        return false;
    }
    // In the job before it runs, so no moment exists in which it could outlive the browser process.
    if (State().rendererJob && !AssignProcessToJobObject(State().rendererJob.get(), info.hProcess))
        LogError(L"Cannot put a renderer in the renderers' job");
    // The thread handle is closed once the thread is resumed; the process handle is kept for Stop.
    const OwnedHandle thread(info.hThread);
    process_.reset(info.hProcess);
    ResumeThread(thread.get());
    return true;
}

bool RendererProcess::Send(const std::string& frame)
{
    return toRenderer_ && WriteFrame(toRenderer_.get(), frame);
}

void RendererProcess::Stop()
{
    // Closing the renderer's input is what tells it to end; only then is it waited for, and forced
    // if it does not end in time.
    toRenderer_.reset();
    if (process_ && WaitForSingleObject(process_.get(), kRendererExitWait) != WAIT_OBJECT_0) {
        LogError(L"A renderer did not end with its pipe; ending it");
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), kRendererExitWait);
    }
    process_.reset();
    // The reader is joined after the renderer is gone, when its pipe can no longer deliver frames
    // and the thread can leave its loop.
    if (reader_.joinable())
        reader_.join();
    // The read end closes only after the join, since the reading thread uses it until then.
    fromRenderer_.reset();
}

}  // namespace engine
