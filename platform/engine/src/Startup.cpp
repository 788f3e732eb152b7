/*
 * Maps the CEF entry points onto the engine's shared EngineState. CefExecuteProcess runs a
 * sub-process, and only the renderer type does work. CefInitialize starts libcurl, the renderer
 * job and the UI and IO task threads. CefShutdown stops the IO thread, closes all browsers on the
 * UI thread and then stops that thread. CefPostTask and CefCurrentlyOn treat TID_UI as the UI
 * thread and every other id as the IO thread.
 */
#include <windows.h>
#include <shlobj.h>

#include "CurlGlobal.h"

#include "Browser.h"
#include "EngineLog.h"
#include "EngineState.h"
#include "RendererMain.h"
#include "include/cef_app.h"
#include "include/cef_task.h"
#include "engine/EngineExtras.h"

namespace engine {

EngineState& State()
{
    // A function-local static, built on first use, so the whole process shares one state.
    static EngineState state;
    return state;
}

namespace {

// Reads this process's command line and lets the application add its switches.
CefRefPtr<CefCommandLine> ProcessCommandLine(const CefString& processType, CefRefPtr<CefApp> application)
{
    CefRefPtr<CefCommandLine> original = CefCommandLine::CreateCommandLine();
    original->InitFromString(GetCommandLineW());
    // The copy lets the application's edits be compared with the original. Example: if the
    // application adds --foo=1, the pair foo, 1 is recorded for renderers. A switch the
    // application removes is not recorded.
    CefRefPtr<CefCommandLine> line = original->Copy();
    if (application)
        application->OnBeforeCommandLineProcessing(processType, line);
    CefCommandLine::SwitchList switches;
    line->GetSwitches(switches);
    State().addedSwitches.clear();
    for (const auto& entry : switches) {
        if (!original->HasSwitch(entry.first) || original->GetSwitchValue(entry.first) != entry.second)
            State().addedSwitches.push_back(entry);
    }
    return line;
}

void CreateFolder(const CefString& path)
{
    if (path.empty())
        return;
    // SHCreateDirectoryExW also creates missing parent folders; a folder that already exists is
    // not treated as an error.
    int result = SHCreateDirectoryExW(nullptr, path.c_str(), nullptr);
    if (result != ERROR_SUCCESS && result != ERROR_ALREADY_EXISTS && result != ERROR_FILE_EXISTS)
        LogError(L"Cannot create the folder " + path.ToWString());
}

std::string AnsiPath(const CefString& path)
{
    const std::wstring wide = path.ToWString();
    // The first call measures the converted length and the second converts; characters missing
    // from the ANSI code page come out as its default character.
    const int size =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), size, nullptr, nullptr);
    return ansi;
}

HANDLE CreateRendererJob()
{
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    // With kill-on-close, every renderer in the job ends when the job's last handle closes, also
    // when the browser process dies abruptly. The handle is returned even if setting the limit
    // failed.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!job || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits))
        LogError(L"Renderers will not end with an abruptly ended browser process: no job object");
    return job;
}

bool StartThreads(CefRefPtr<CefApp> application)
{
    EngineState& state = State();
    // If either thread fails, both are stopped; Stop on a thread that never started only resets
    // its event.
    if (!state.ui.Start() || !state.io.Start()) {
        state.io.Stop();
        state.ui.Stop();
        return false;
    }
    CefRefPtr<CefBrowserProcessHandler> handler = application ? application->GetBrowserProcessHandler() : nullptr;
    // OnContextInitialized becomes the UI thread's first task.
    if (handler)
        state.ui.Post([handler] { handler->OnContextInitialized(); });
    return true;
}

void ForgetApplication()
{
    State().app = nullptr;
}

}  // namespace

}  // namespace engine

int CefExecuteProcess(const CefMainArgs&, CefRefPtr<CefApp> application, void*)
{
    CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
    line->InitFromString(GetCommandLineW());
    CefString type = line->GetSwitchValue("type");
    // An empty type marks the browser process; -1 tells the caller to go on to CefInitialize.
    if (type.empty())
        return -1;
    engine::EngineState& state = engine::State();
    state.commandLine = engine::ProcessCommandLine(type, application);
    state.app = application;
    // The renderer's logging follows the switch its browser process adds when its own log is off.
    engine::SetLogEnabled(!state.commandLine->HasSwitch(engine::kLogOffSwitch));
    // Of the engine's kinds of sub-process only the renderer has work in this engine.
    int exitCode = type == CefString("renderer") ? engine::RunRenderer(state.commandLine, application) : 0;
    engine::ForgetApplication();
    return exitCode;
}

bool CefInitialize(const CefMainArgs&, const CefSettings& settings, CefRefPtr<CefApp> application, void*)
{
    engine::EngineState& state = engine::State();
    engine::SetLogEnabled(settings.log_severity != LOGSEVERITY_DISABLE);
    if (state.running) {
        engine::LogError(L"The engine is already running");
        return false;
    }
    if (!settings.multi_threaded_message_loop) {
        engine::LogError(L"Only the multi-threaded message loop is offered");
        return false;
    }
    // The browser process is processed with an empty type.
    state.commandLine = engine::ProcessCommandLine(CefString(), application);
    state.app = application;
    engine::CreateFolder(CefString(&settings.cache_path));
    engine::CreateFolder(CefString(&settings.user_data_path));
    // The engine verifies https itself, with OpenSSL over the Windows certificate store.
    if (curlkit::StartCurl(curlkit::TlsBackend::OpenSsl) != CURLE_OK) {
        engine::LogError(L"Cannot start the network library");
        return false;
    }
    state.rendererJob.reset(engine::CreateRendererJob());
    // If the threads cannot start, CefShutdown undoes the rest, and running stays false, so tasks
    // are refused.
    state.running = engine::StartThreads(application);
    if (!state.running) {
        engine::LogError(L"Cannot start the engine's threads");
        CefShutdown();
    }
    return state.running;
}

void SetEngineHttpsCaFile(const CefString& file)
{
    // Kept as an ANSI path, the form in which FetchPage hands it to its requests.
    engine::State().httpsCaFile = engine::AnsiPath(file);
}

void CefShutdown()
{
    engine::EngineState& state = engine::State();
    // Clearing running first makes transfers in progress abort through FetchPage's progress
    // callback and makes CefPostTask refuse new tasks.
    state.running = false;
    state.io.Stop();
    // Run waits until CloseAll has finished on the UI thread.
    state.ui.Run(engine::Browser::CloseAll);
    state.ui.Stop();
    state.rendererJob.reset();
    engine::ForgetApplication();
}

bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task)
{
    engine::TaskThread& thread = threadId == TID_UI ? engine::State().ui : engine::State().io;
    // Tasks are refused once the engine has stopped, even while the thread still runs.
    return task && engine::State().running && thread.Post([task] { task->Execute(); });
}

bool CefCurrentlyOn(CefThreadId threadId)
{
    return (threadId == TID_UI ? engine::State().ui : engine::State().io).IsCurrent();
}
