/*
 * Builds the process-wide Logger from the live system (configured folder, module name, clock,
 * standard error and debugger output) and writes each line to the sinks chosen at construction.
 * Construction probes the configured folder, then a fallback folder, and opens the daily file in
 * append mode only when one can be written. The configured folder is read once, when Instance
 * first runs, so initializePathDir must come before the first log line. The instance's mutex
 * serialises writes, and lines above level 2 are dropped.
 */
#include "Logger.h"

#include "ConsoleUserFolder.h"
#include "FileTests.h"
#include "LogFormat.h"
#include "ModulePath.h"
#include "OwnedHandle.h"
#include "TextConvert.h"

#include <cstdio>

namespace {

std::mutex& FolderLock()
{
    static std::mutex lock;
    return lock;
}

std::string& ConfiguredFolder()
{
    static std::string folder;
    return folder;
}

void WriteToConsole(const std::string& line)
{
    fputs(line.c_str(), stderr);
    fputc('\n', stderr);
    fflush(stderr);
}

void WriteToDebugger(const std::string& line)
{
    OutputDebugStringA((line + "\r\n").c_str());
}

SYSTEMTIME LocalTimeNow()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

}  // namespace

std::string LogModuleName(HMODULE module)
{
    // Read whole however deep the program is installed.
    const std::wstring path = ModuleFilePath(module);
    // With no backslash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is
    // used.
    return WideToAnsi(path.substr(path.find_last_of(L'\\') + 1));
}

LogSystem LogSystem::OfProcess()
{
    LogSystem system;
    {
        // FolderLock keeps this read from racing a concurrent initializePathDir.
        std::lock_guard<std::mutex> guard(FolderLock());
        system.folder = ConfiguredFolder();
    }
    system.moduleName = LogModuleName();
    system.fallbackFolder = ConsoleUserDocumentsFolder;
    system.driveDExists = [] { return DirectoryExists(L"D:\\"); };
    system.localTime = LocalTimeNow;
    system.console = WriteToConsole;
    system.debugger = WriteToDebugger;
    return system;
}

Logger& Logger::Instance()
{
    // This function-local static is built once, thread-safely, from whatever folder was configured
    // by then.
    static Logger instance(LogSystem::OfProcess());
    return instance;
}

void Logger::initializePathDir(const std::wstring& folder)
{
    std::lock_guard<std::mutex> guard(FolderLock());
    ConfiguredFolder() = WideToAnsi(folder);
}

Logger::Logger(LogSystem system) : system(std::move(system))
{
    Init();
}

Logger::~Logger()
{
    if (sinks & LogSinkFile)
        file.close();
}

void Logger::Init()
{
    bool writable = Probe();
    // If the configured folder fails the probe and a fallback exists, logging moves there for good
    // and is probed again.
    if (!writable) {
        const std::optional<std::string> fallback = system.fallbackFolder();
        if (fallback) {
            system.folder = *fallback;
            writable = Probe();
        }
    }
    const std::string baseName = MakeFilePath(system.moduleName);
    // A writable folder gets all three sinks. Otherwise console and debugger are used only when
    // drive D exists; with neither, opened stays false and Write drops every line.
    if (writable)
        Open(baseName, LogSinkFile | LogSinkConsole | LogSinkDebugger);
    else if (system.driveDExists())
        Open(baseName, LogSinkConsole | LogSinkDebugger);
}

// A folder takes log files when a file can be written there. A "debug.txt" that is already there
// belongs to someone else: it is opened for writing without truncation and left in place.
bool Logger::Probe() const
{
    const std::string path = ProbeFilePath();
    OwnedHandle probe(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe)
        return false;
    // This is read right after CreateFileA, before the handle is released, because OPEN_ALWAYS
    // reports an existing file only through the last error and later calls may overwrite it.
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    probe.reset();
    // Only a file the probe itself created is deleted.
    if (!existed)
        DeleteFileA(path.c_str());
    return true;
}

void Logger::Open(const std::string& baseName, uint32_t sinkSet)
{
    // Each open resets every sink's threshold to 2 and first closes a file already open.
    fileThreshold = consoleThreshold = debuggerThreshold = 2;
    if (sinks & LogSinkFile)
        file.close();
    if (baseName != fileName)
        fileName = LogFileName(baseName, system.localTime());
    // std::ios::app appends, so runs on the same day add to one file.
    if ((sinkSet & LogSinkFile) && !file.is_open())
        file.open(fileName, std::ios::out | std::ios::app);
    sinks = sinkSet;
    opened = true;
}

std::string Logger::ProbeFilePath() const
{
    return MakeFilePath("debug.txt");
}

std::string Logger::MakeFilePath(const std::string& name) const
{
    return system.folder + name;
}

void Logger::WriteWide(uint32_t level, const char* sourcePath, int line, const char* function,
                       const std::wstring& message)
{
    // Wide messages are converted through the thread's ANSI code page before the line is composed.
    Write(level, sourcePath, line, function, WideToMultiByte(message, CP_THREAD_ACP));
}

void Logger::Write(uint32_t level, const char* sourcePath, int line, const char* function, const std::string& message)
{
    if (!opened)
        return;
    // The line, time included, is built before the lock is taken, so formatting never holds other
    // writers back.
    const std::string text = ComposeLogLine(system.localTime(), sourcePath, line, function, message);
    std::lock_guard<std::mutex> guard(lock);
    // A line passes a sink only when its level is at most that sink's threshold; flushing each
    // line keeps the file current if the process ends abruptly.
    if ((sinks & LogSinkFile) && level <= fileThreshold) {
        file << text << '\n';
        file.flush();
    }
    if ((sinks & LogSinkConsole) && level <= consoleThreshold)
        system.console(text);
    if ((sinks & LogSinkDebugger) && level <= debuggerThreshold)
        system.debugger(text);
}
