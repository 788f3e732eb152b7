// The launcher program with one addition for the tests: whenever the splash window's progress label or
// bar has changed, one line goes to "progress.txt" beside the program: the bar's value, its maximum
// and the label's text in UTF-8, separated by "|". The window, its skin, its controls and everything
// behind them are the launcher's own.
#include "BrisquetLauncherPalvo.h"
#include "PaintManagerOf.h"
#include "LauncherProgram.h"

#include <windows.h>

#include <string>

namespace {

std::wstring RecordPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring self(path);
    return self.substr(0, self.rfind(L'\\')) + L"\\progress.txt";
}

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 1 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0], size, nullptr, nullptr);
    return bytes;
}

// Looks at the controls whenever the message loop takes the next message of the window, before it is
// handled: the change made by each progress message is caught at the next one, or at the repaint that
// follows the last.
class ProgressRecorder : public DuiLib::IMessageFilterUI {
public:
    explicit ProgressRecorder(DuiLib::CPaintManagerUI& manager)
        : label_(manager.FindControl(L"progress_lbl")),
          bar_(static_cast<DuiLib::CProgressUI*>(manager.FindControl(L"Progress")))
    {
    }

    LRESULT MessageHandler(UINT, WPARAM, LPARAM, bool&) override
    {
        if (!label_ || !bar_)
            return 0;
        const std::string line = std::to_string(bar_->GetValue()) + "|" + std::to_string(bar_->GetMaxValue()) + "|" +
                                 Utf8(label_->GetText().GetData()) + "\n";
        if (line == last_)
            return 0;
        last_ = line;
        // Written through at once: the launcher ends its process without a word of warning.
        const HANDLE file = CreateFileW(RecordPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return 0;
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
        return 0;
    }

private:
    DuiLib::CControlUI* label_;
    DuiLib::CProgressUI* bar_;
    std::string last_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    return RunLauncher(instance, [](BrisquetLauncherPalvo& window) {
        // Lives as long as the process: the launcher ends it with the window still open.
        auto* recorder = new ProgressRecorder(*PaintManagerOf(&window));
        PaintManagerOf(&window)->AddPreMessageFilter(recorder);
    });
}
