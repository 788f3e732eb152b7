/*
 * Tests Logger through a LogSystem, which writes each line to a daily file and to console and
 * debugger sinks. The fixture supplies the folder, module name, fallback folder, drive-D check,
 * clock and sinks. Its lambdas read the fixture's fields when the logger asks, so a test sets
 * fallback, driveD or now before it builds a Logger. Tests cover the level filter, folder
 * fallbacks, appending across runs, the message code page and whole lines under concurrent
 * writers. The process-wide writer reached through VEMO_LOG is tested too.
 */
#include "Logger.h"
#include "TextConvert.h"

#include "DeepFolder.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <thread>
#include <vector>

namespace {

SYSTEMTIME Day(WORD day)
{
    SYSTEMTIME time{};
    time.wYear = 2025;
    time.wMonth = 3;
    time.wDay = day;
    time.wHour = 8;
    time.wMinute = 5;
    time.wSecond = 3;
    time.wMilliseconds = 7;
    return time;
}

std::string Ansi(const std::wstring& text)
{
    return WideToAnsi(text);
}

class LoggerTest : public ::testing::Test {
protected:
    // A writer on `folder` (ANSI, ending in a backslash) with a fixed clock and recording sinks.
    LogSystem System(const std::string& folder)
    {
        LogSystem system;
        system.folder = folder;
        system.moduleName = "unit.exe";
        // The lambdas capture this, so they return the fixture's current fallback, driveD and now
        // when the logger calls them, not the values at the time System ran.
        system.fallbackFolder = [this] { return fallback; };
        system.driveDExists = [this] { return driveD; };
        system.localTime = [this] { return now; };
        system.console = [this](const std::string& line) { console.push_back(line); };
        system.debugger = [this](const std::string& line) { debugger.push_back(line); };
        return system;
    }

    // The trailing backslash matters: the file name is appended to the folder directly, as the
    // expected FileName shows.
    std::string Folder() const { return Ansi(scratch.Path()) + "\\"; }
    // A subfolder that is never created, so it serves as a folder the logger cannot write to.
    std::string Missing() const { return Ansi(scratch.Path()) + "\\missing\\"; }
    std::string Log(const std::wstring& file = L"unit.exe_2025_3_7.log") const { return scratch.Read(file); }
    static void Line(Logger& logger, uint32_t level, const std::wstring& text)
    {
        // Every line shares the same source place and function, so a line with text x equals
        // kLine.
        logger.WriteWide(level, "C:\\src\\unit", 64, "Run", text);
    }

    ScratchFolder scratch;
    std::optional<std::string> fallback;
    bool driveD = false;
    SYSTEMTIME now = Day(7);
    std::vector<std::string> console;
    std::vector<std::string> debugger;
};

const char kLine[] = "2025-03-07 08:05:03.  7 [unit<64>Run] : x";

}  // namespace

TEST_F(LoggerTest, WritableFolderTakesTheDailyFileAndEverySink)
{
    {
        Logger logger(System(Folder()));
        EXPECT_EQ(Folder() + "unit.exe_2025_3_7.log", logger.FileName());
        Line(logger, 0, L"x");
        Line(logger, 2, L"x");
        // Level 3 is filtered out on every sink, while levels 0 and 2 pass, so each sink gets two
        // lines.
        Line(logger, 3, L"never");
    }
    EXPECT_EQ(std::string(kLine) + "\r\n" + kLine + "\r\n", Log());
    EXPECT_EQ(std::vector<std::string>(2, kLine), console);
    EXPECT_EQ(std::vector<std::string>(2, kLine), debugger);
    // Together with the next test, this pins that checking the folder leaves no debug.txt behind
    // and does not overwrite one that exists.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(scratch.Join(L"debug.txt").c_str()));
}

TEST_F(LoggerTest, ExistingProbeFileIsLeftAsItWas)
{
    ASSERT_TRUE(scratch.Write(L"debug.txt", "the user's notes"));
    Logger logger(System(Folder()));
    EXPECT_EQ("the user's notes", scratch.Read(L"debug.txt"));
    // The existing debug.txt keeps its content, and the folder is still chosen for the file sink.
    EXPECT_TRUE(logger.Sinks() & LogSinkFile);
}

TEST_F(LoggerTest, FolderFallbacks)
{
    ScratchFolder other;
    const std::string otherFolder = Ansi(other.Path()) + "\\";
    const struct {
        const char* name;
        bool folderWritable;
        std::optional<std::string> fallback;
        bool driveD;
        uint32_t sinks;  // 0: silent
        bool fileInFallback;
    } cases[] = {
        {"writable folder", true, std::nullopt, false, LogSinkFile | LogSinkConsole | LogSinkDebugger, false},
        {"fallback folder", false, otherFolder, false, LogSinkFile | LogSinkConsole | LogSinkDebugger, true},
        {"no fallback, drive D", false, std::nullopt, true, LogSinkConsole | LogSinkDebugger, false},
        {"unwritable fallback, drive D", false, Missing(), true, LogSinkConsole | LogSinkDebugger, false},
        {"nothing", false, std::nullopt, false, 0, false},
        {"unwritable fallback, nothing", false, Missing(), false, 0, false},
    };
    // An unwritable folder hands the file to a writable fallback. Failing that, drive D keeps the
    // console and debugger without a file, and with neither the logger opens no sink at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        console.clear();
        debugger.clear();
        fallback = c.fallback;
        driveD = c.driveD;
        {
            Logger logger(System(c.folderWritable ? Folder() : Missing()));
            EXPECT_EQ(c.sinks != 0, logger.IsOpened());
            EXPECT_EQ(c.sinks, logger.Sinks());
            Line(logger, 2, L"x");
        }
        // A silent logger sends the line nowhere, so both sink records stay empty.
        const size_t expected = c.sinks ? 1 : 0;
        EXPECT_EQ(expected, console.size());
        EXPECT_EQ(expected, debugger.size());
        const std::string inFolder = Log();
        const std::string inFallback = other.Read(L"unit.exe_2025_3_7.log");
        EXPECT_EQ(c.folderWritable, !inFolder.empty());
        EXPECT_EQ(c.fileInFallback, !inFallback.empty());
        // The daily files are removed so that the next row starts from empty folders.
        DeleteFileW(scratch.Join(L"unit.exe_2025_3_7.log").c_str());
        DeleteFileW(other.Join(L"unit.exe_2025_3_7.log").c_str());
    }
}

TEST_F(LoggerTest, UnresolvedFallbackFolderMeansTheCurrentDirectory)
{
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(scratch.Path().c_str()));
    // An empty fallback string is an answer rather than nullopt; the file name then has no folder
    // and resolves against the current directory.
    fallback = std::string();
    {
        Logger logger(System(Missing()));
        EXPECT_EQ("unit.exe_2025_3_7.log", logger.FileName());
        Line(logger, 2, L"x");
    }
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(std::string(kLine) + "\r\n", Log());
}

TEST_F(LoggerTest, SecondRunAppendsAndTheNextDayStartsANewFile)
{
    // Two runs on the same day append to one file; moving now to the 8th makes the third logger
    // open a new daily file.
    for (int run = 0; run < 2; ++run) {
        Logger logger(System(Folder()));
        Line(logger, 2, L"x");
    }
    now = Day(8);
    {
        Logger logger(System(Folder()));
        Line(logger, 2, L"next day");
    }
    EXPECT_EQ(std::string(kLine) + "\r\n" + kLine + "\r\n", Log());
    EXPECT_EQ("2025-03-08 08:05:03.  7 [unit<64>Run] : next day\r\n", Log(L"unit.exe_2025_3_8.log"));
}

TEST_F(LoggerTest, MessageIsWrittenInTheThreadCodePage)
{
    // The expected bytes below are the message in code page 936, so the test cannot pass under any
    // other ANSI code page.
    ASSERT_EQ(936u, GetACP()) << "the test's Wine run must be pinned to the Chinese locale";
    {
        Logger logger(System(Folder()));
        Line(logger, 2, L"\u4e2d\u6587");
    }
    EXPECT_EQ("2025-03-07 08:05:03.  7 [unit<64>Run] : \xd6\xd0\xce\xc4\r\n", Log());
}

TEST_F(LoggerTest, ConcurrentWritersLeaveEveryLineWhole)
{
    const int threads = 8;
    const int lines = 500;
    {
        Logger logger(System(Folder()));
        // All writers start together, so their lines really overlap.
        const HANDLE start = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::vector<std::thread> writers;
        for (int t = 0; t < threads; ++t)
            writers.emplace_back([&logger, start, t] {
                WaitForSingleObject(start, INFINITE);
                for (int n = 0; n < lines; ++n)
                    Line(logger, 2,
                         L"writer " + std::to_wstring(t) + L" line " + std::to_wstring(n) + L" " +
                             std::wstring(100, L'.'));
            });
        SetEvent(start);
        for (std::thread& writer : writers)
            writer.join();
        CloseHandle(start);
    }
    const std::string content = Log();
    // Each line must match whole, including the \r before the \n the loop splits on; a line torn
    // by another writer fails the match.
    const std::regex whole("2025-03-07 08:05:03\\.  7 \\[unit<64>Run\\] : writer (\\d+) line (\\d+) \\.{100}\r");
    std::set<std::pair<int, int>> seen;
    size_t start = 0;
    // Lines are split on \n; start reaches the content's size only if the file ends with a newline
    // and has no partial last line.
    for (size_t end = content.find('\n'); end != std::string::npos; end = content.find('\n', start)) {
        const std::string line = content.substr(start, end - start);
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, whole)) << line;
        seen.emplace(std::stoi(match[1]), std::stoi(match[2]));
        start = end + 1;
    }
    EXPECT_EQ(start, content.size());
    // 8 threads times 500 lines gives 4000 distinct writer and line pairs, so no line was lost or
    // written twice.
    EXPECT_EQ(static_cast<size_t>(threads * lines), seen.size());
    // All writer threads push into this one unguarded vector, so the test relies on the logger
    // calling its sinks one at a time.
    EXPECT_EQ(static_cast<size_t>(threads * lines), console.size());
}

// The process's own writer: the configured folder, the program's module name and the log statement.
TEST(LoggerProcessTest, LogStatementWritesToTheConfiguredFolder)
{
    // Static, so they go after the writer, which holds its file open until the process ends.
    static ScratchFolder scratch;
    static ScratchFolder later;
    SYSTEMTIME today;
    GetLocalTime(&today);
    Logger::initializePathDir(scratch.Path() + L"\\");
    VEMO_LOG(2, L"hello " << 5);
    // __LINE__ - 1 is the line of the VEMO_LOG above, which the log must carry inside the angle
    // brackets.
    const int line = __LINE__ - 1;
    Logger::initializePathDir(later.Path() + L"\\");  // too late: the writer has chosen its folder
    VEMO_LOG(0, L"again");

    // The daily name follows the test executable's module name and today's local date, without
    // leading zeros.
    const std::wstring file =
        FormatWide(L"foundation_log_test.exe_%d_%d_%d.log", today.wYear, today.wMonth, today.wDay);
    EXPECT_EQ(WideToAnsi(scratch.Join(file)), Logger::Instance().FileName());
    const std::string content = scratch.Read(file);
    // The place holds the source file name, the statement's line and the test body's qualified
    // function name.
    EXPECT_NE(std::string::npos,
              content.find(" [LoggerTest.cpp<" + std::to_string(line) +
                           ">LoggerProcessTest_LogStatementWritesToTheConfiguredFolder_Test::TestBody] : hello 5\r\n"))
        << content;
    EXPECT_NE(std::string::npos, content.find("] : again\r\n")) << content;
    // The later folder has no file, so the writer kept the folder it chose first.
    EXPECT_EQ("", later.Read(file));
}

// A program installed deeper than MAX_PATH still names its log file after itself: the name is read
// as for this module loaded from such a folder.
TEST(LoggerProcessTest, AModuleInADeepFolderGivesItsName)
{
    ScratchFolder scratch;
    DeepFolder deep(scratch.Path());
    ASSERT_FALSE(deep.Path().empty());
    wchar_t probe[MAX_PATH] = {};
    // VEMO_TEST_MODULE_PROBE names a DLL that is copied into the deep folder and loaded from
    // there.
    ASSERT_GT(GetEnvironmentVariableW(L"VEMO_TEST_MODULE_PROBE", probe, MAX_PATH), 0u);
    const std::wstring copy = deep.File(L"deep_probe.dll");
    ASSERT_TRUE(CopyFileW(probe, copy.c_str(), FALSE));
    const HMODULE module = LoadLibraryW(copy.c_str());
    ASSERT_NE(nullptr, module);
    // Given a module handle, LogModuleName returns that module's file name; with no argument it
    // returns the running executable's name.
    EXPECT_EQ("deep_probe.dll", LogModuleName(module));
    FreeLibrary(module);
    EXPECT_EQ("foundation_log_test.exe", LogModuleName());
}
