// The client's message dialog, run modally in this process and driven by posted messages.
#include "MsgDlg.h"

#include "ModalScript.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace DuiLib;

namespace {

class MsgDlgTest : public testing::Test {
protected:
    // Each test gives DuiLib this program's instance before any dialog is created.
    void SetUp() override { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    // Runs a new dialog modally with `steps`; the dialog object outlives its window here.
    UINT Run(std::vector<std::function<void(HWND)>> steps)
    {
        MsgDlg dialog;
        // 12345 matches no dialog result, so a failed Create shows up as a mismatch in the
        // caller's check.
        if (!dialog.Create(nullptr, L"MsgDlg", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0))
            return 12345;
        // The steps act on the window of class CustomMsgBoxClass; the script is made before
        // ShowModal, because that call returns only when the dialog ends.
        ModalScript script(L"CustomMsgBoxClass", std::move(steps));
        return dialog.ShowModal();
    }
};

}  // namespace

TEST_F(MsgDlgTest, OkAndTheCloseCommandGiveOk)
{
    // The click lands on the OK button, and the system close command must also end the dialog with
    // IDOK.
    EXPECT_EQ(static_cast<UINT>(IDOK), Run({[](HWND dialog) { ClickAt(dialog, 220, 224); }}));
    EXPECT_EQ(static_cast<UINT>(IDOK), Run({[](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }}));
}

TEST_F(MsgDlgTest, CloseButtonAndDoubleClickChangeNothing)
{
    bool stillOpen = false;
    bool zoomed = true;
    // The click at (420, 20) and the caption double-click must neither close nor maximize the
    // dialog; the third step records that and then clicks OK to end the run.
    EXPECT_EQ(static_cast<UINT>(IDOK), Run({[](HWND dialog) { ClickAt(dialog, 420, 20); },
                                            [](HWND dialog) { PostMessageW(dialog, WM_NCLBUTTONDBLCLK, HTCAPTION, 0); },
                                            [&](HWND dialog) {
                                                stillOpen = IsWindow(dialog);
                                                zoomed = IsZoomed(dialog);
                                                ClickAt(dialog, 220, 224);
                                            }}));
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(zoomed);
}

TEST_F(MsgDlgTest, ImagesComeFromTheZipBesideTheProgram)
{
    std::wstring zip;
    std::vector<std::string> missing;
    Run({[&](HWND dialog) {
        zip = CPaintManagerUI::GetResourceZip().GetData();
        for (const char* name : {"shadow.png", "icon_warning.png", "confirm.png", "btn_close.png"}) {
            std::string data;
            if (!CPaintManagerUI::LoadResourceFile(std::wstring(name, name + strlen(name)), data))
                missing.push_back(name);
        }
        PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    }});
    EXPECT_EQ(L"OstrelinRes.zip", zip);
    // missing.front() is evaluated only when the check fails, which is when missing is not empty.
    EXPECT_TRUE(missing.empty()) << missing.front();
}
