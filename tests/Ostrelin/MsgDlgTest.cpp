// The client's message dialog, run modally in this process and driven by posted messages.
#include "MsgDlg.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace DuiLib;

namespace {

// One step per timer tick, each given the open dialog; the dialog's own loop dispatches the ticks.
class Script {
public:
    explicit Script(std::vector<std::function<void(HWND)>> steps)
    {
        Steps() = std::move(steps);
        timer_ = SetTimer(nullptr, 0, 100, &Script::Tick);
    }
    ~Script() { KillTimer(nullptr, timer_); }

private:
    static std::vector<std::function<void(HWND)>>& Steps()
    {
        static std::vector<std::function<void(HWND)>> steps;
        return steps;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        const HWND dialog = FindWindowW(L"CustomMsgBoxClass", nullptr);
        if (!dialog || Steps().empty())
            return;
        const auto step = Steps().front();
        Steps().erase(Steps().begin());
        step(dialog);
    }

    UINT_PTR timer_ = 0;
};

void Click(HWND window, int x, int y)
{
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

class MsgDlgTest : public testing::Test {
protected:
    void SetUp() override { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    // Runs a new dialog modally with `steps`; the dialog object outlives its window here.
    UINT Run(std::vector<std::function<void(HWND)>> steps)
    {
        MsgDlg dialog;
        if (!dialog.Create(nullptr, L"MsgDlg", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0))
            return 12345;
        Script script(std::move(steps));
        return dialog.ShowModal();
    }
};

}  // namespace

TEST_F(MsgDlgTest, OkAndTheCloseCommandGiveOk)
{
    EXPECT_EQ(static_cast<UINT>(IDOK), Run({[](HWND dialog) { Click(dialog, 220, 224); }}));
    EXPECT_EQ(static_cast<UINT>(IDOK), Run({[](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }}));
}

TEST_F(MsgDlgTest, CloseButtonAndDoubleClickChangeNothing)
{
    bool stillOpen = false;
    bool zoomed = true;
    EXPECT_EQ(static_cast<UINT>(IDOK), Run({[](HWND dialog) { Click(dialog, 420, 20); },
                                            [](HWND dialog) { PostMessageW(dialog, WM_NCLBUTTONDBLCLK, HTCAPTION, 0); },
                                            [&](HWND dialog) {
                                                stillOpen = IsWindow(dialog);
                                                zoomed = IsZoomed(dialog);
                                                Click(dialog, 220, 224);
                                            }}));
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(zoomed);
}

TEST_F(MsgDlgTest, ImagesComeFromTheZipBesideTheProgram)
{
    std::wstring zip;
    std::vector<std::string> missing;
    Run({[&](HWND dialog) {
        zip = CPaintManagerUI::GetResourceZip().c_str();
        for (const char* name : {"shadow.png", "icon_warning.png", "confirm.png", "btn_close.png"}) {
            std::string data;
            if (!CPaintManagerUI::LoadResourceFile(CDuiString(std::wstring(name, name + strlen(name)).c_str()), data))
                missing.push_back(name);
        }
        PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    }});
    EXPECT_EQ(L"OstrelinRes.zip", zip);
    EXPECT_TRUE(missing.empty()) << missing.front();
}
