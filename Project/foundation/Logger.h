// The programs' log writer: one per process, writing each line to a daily file, the standard error
// stream and the debugger output.
#pragma once

#include "LogFormat.h"

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

enum LogSink : uint32_t {
    LogSinkFile = 0x01,
    LogSinkConsole = 0x04,
    LogSinkDebugger = 0x10,
};

// The file name of `module` (the program when null), after which the log file is named: "vemoqz_main.exe";
// empty when the system cannot say.
std::string LogModuleName(HMODULE module = nullptr);

// What the writer takes from the system. Tests put in their own clock, folders and sinks.
struct LogSystem {
    std::string folder;      // ANSI; empty (the current directory) or ending in a backslash
    std::string moduleName;  // "vemoqz_main.exe"
    std::function<std::optional<std::string>()> fallbackFolder;
    std::function<bool()> driveDExists;
    std::function<SYSTEMTIME()> localTime;
    std::function<void(const std::string&)> console;
    std::function<void(const std::string&)> debugger;

    // The running process: the configured log folder, its module, the real clock and sinks.
    static LogSystem OfProcess();
};

class Logger {
public:
    static Logger& Instance();
    // Only the first log line of the process picks the folder; later calls change nothing.
    static void initializePathDir(const std::wstring& folder);

    explicit Logger(LogSystem system);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Safe from several threads at once: each line is written whole.
    void WriteWide(uint32_t level, const char* sourcePath, int line, const char* function, const std::wstring& message);

    bool IsOpened() const { return opened; }
    const std::string& FileName() const { return fileName; }
    uint32_t Sinks() const { return sinks; }

private:
    void Init();
    void Open(const std::string& baseName, uint32_t sinkSet);
    void Write(uint32_t level, const char* sourcePath, int line, const char* function, const std::string& message);
    bool Probe() const;
    std::string ProbeFilePath() const;
    std::string MakeFilePath(const std::string& name) const;

    LogSystem system;
    std::mutex lock;
    bool opened = false;
    std::string fileName;
    uint32_t sinks = 0;
    std::ofstream file;
    uint32_t fileThreshold = 2;
    uint32_t consoleThreshold = 2;
    uint32_t debuggerThreshold = 2;
};

// The one way call sites log: VEMO_LOG(2, L"step " << value);
#define VEMO_LOG(level, parts) VEMO_LOG_AS(QualifiedFunctionName(VEMO_FUNCTION_SIGNATURE).c_str(), level, parts)

// The same, for a helper that logs under the name of the operation it serves.
#define VEMO_LOG_AS(function, level, parts) \
    do { \
        std::wostringstream vemoLogText_; \
        vemoLogText_ << parts; \
        Logger::Instance().WriteWide((level), __FILE__, __LINE__, (function), vemoLogText_.str()); \
    } while (0)
