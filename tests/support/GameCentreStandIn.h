// The game-centre window stand-in (tests/stand-ins/game-centre) as a test uses it: started in the
// test's scratch folder, its window handle at hand, and what it recorded read back as records.
// The test's CMake target depends on vemo_game_centre.
#pragma once

#include "ScratchFolder.h"
#include "TestProgram.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct CopyDataRecord {
    uint64_t wParam = 0;
    uint64_t dwData = 0;
    std::string data;  // the cbData bytes
};

struct PostedRecord {
    UINT message = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
};

class GameCentreStandIn {
public:
    enum class Mode { Answering, Hung };

    explicit GameCentreStandIn(const ScratchFolder& folder, Mode mode = Mode::Answering)
        : folder_(folder), ready_(MakeEvent(L"ready")), end_(MakeEvent(L"end"))
    {
        const std::wstring arguments = L"--record \"" + folder.Join(kRecord) + L"\" --ready " + Name(L"ready") +
                                       L" --end " + Name(L"end") + (mode == Mode::Hung ? L" --hang" : L"");
        program_ = std::make_unique<TestProgram>(L"vemo_game_centre.exe", arguments, folder.Path());
        if (!program_->Started()) {
            why_ = "vemo_game_centre.exe could not be started (error " + std::to_string(GetLastError()) + ")";
            return;
        }
        const HANDLE waits[] = {ready_, program_->Process()};
        const DWORD waited = WaitForMultipleObjects(2, waits, FALSE, 30000);
        if (waited == WAIT_OBJECT_0) {
            window_ = folder.Read(std::wstring(kRecord) + L".hwnd");
            why_ = window_.empty() ? "the stand-in set its ready event but its window file is empty" : "";
            return;
        }
        DWORD code = 0;
        why_ = program_->Wait(0, &code)
                   ? "the stand-in ended with exit code " + std::to_string(code) + " before its ready event"
                   : "the stand-in did not set its ready event within 30 s";
    }
    ~GameCentreStandIn()
    {
        End();
        CloseHandle(end_);
        CloseHandle(ready_);
    }
    GameCentreStandIn(const GameCentreStandIn&) = delete;
    GameCentreStandIn& operator=(const GameCentreStandIn&) = delete;

    bool Started() const { return !window_.empty(); }
    // Why it did not start, for a failing test's message (empty once started).
    const std::string& Why() const { return why_; }
    // The window's handle in decimal, as the programs pass it on their command lines and in their files.
    std::wstring WindowText() const { return std::wstring(window_.begin(), window_.end()); }
    HWND Window() const { return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull("0" + window_))); }

    // Tells the window to end and waits for it; true when it ended as asked. Its records stay readable.
    bool End()
    {
        if (!program_ || !program_->Started())
            return false;
        SetEvent(end_);
        DWORD code = 1;
        return program_->Wait(30000, &code) && code == 0;
    }

    // The record lines so far (all of them once End() has returned).
    std::vector<std::string> Lines() const
    {
        std::istringstream text(folder_.Read(kRecord));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    std::vector<CopyDataRecord> CopyData() const
    {
        std::vector<CopyDataRecord> records;
        for (const std::string& line : Lines()) {
            std::istringstream fields(line);
            std::string kind, hex;
            CopyDataRecord record;
            size_t size = 0;
            fields >> kind >> record.wParam >> record.dwData >> size >> hex;
            if (kind != "copydata")
                continue;
            for (size_t i = 0; i + 1 < hex.size(); i += 2)
                record.data.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
            records.push_back(record);
        }
        return records;
    }

    std::vector<PostedRecord> Posted() const
    {
        std::vector<PostedRecord> records;
        for (const std::string& line : Lines()) {
            std::istringstream fields(line);
            std::string kind;
            PostedRecord record;
            fields >> kind >> record.message >> record.wParam >> record.lParam;
            if (kind == "post")
                records.push_back(record);
        }
        return records;
    }

private:
    static constexpr const wchar_t* kRecord = L"game_centre.txt";

    std::wstring Name(const wchar_t* what) const
    {
        return L"vemo_game_centre_" + std::wstring(what) + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
               std::to_wstring(reinterpret_cast<uintptr_t>(this));
    }
    HANDLE MakeEvent(const wchar_t* what) const { return CreateEventW(nullptr, TRUE, FALSE, Name(what).c_str()); }

    const ScratchFolder& folder_;
    HANDLE ready_;
    HANDLE end_;
    std::unique_ptr<TestProgram> program_;
    std::string window_;
    std::string why_;
};
