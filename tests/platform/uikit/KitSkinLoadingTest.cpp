// Building windows from skins: a damaged zip or an unknown control fails with a log line; each
// program's own skin builds its windows.
#include "UiKitFixture.h"
#include "ClientResources.h"
#include "LauncherResources.h"
#include "LoaderResources.h"

namespace {

// Three ways a skin can be missing or unreadable: damaged bytes in the resource, a damaged zip
// handed over in memory, and a resource number with nothing under it. Each must leave no window
// and a log line that says what went wrong.
TEST_F(UiKitTest, DamagedZipFailsWithALogLine)
{
    // Make keeps the window object in m_windows even when Create fails, so TearDown still deletes
    // it.
    TestWindow* w = Make(L"main.xml", IDR_DAMAGED_SKIN);
    EXPECT_EQ(w->GetHWND(), nullptr);
    EXPECT_TRUE(LogHas(L"damaged")) << LogText();
    EXPECT_TRUE(LogHas(L"could not be built")) << LogText();
    // SetResourceZip takes a buffer and its length; here it must refuse the bytes and report false
    // rather than keep them.
    EXPECT_FALSE(CPaintManagerUI::SetResourceZip(const_cast<char*>("PK\x05\x06junk"), 9));
    EXPECT_TRUE(LogHas(L"resource zip in memory")) << LogText();
    // No resource is declared under 777 in this program, and the log line must name it in the #777
    // form.
    TestWindow* missing = Make(L"main.xml", 777);
    EXPECT_EQ(missing->GetHWND(), nullptr);
    EXPECT_TRUE(LogHas(L"#777")) << LogText();
}

// Three layouts that fail while being read: a tag no factory knows, malformed XML, and a file the
// zip does not hold.
TEST_F(UiKitTest, UnknownControlFailsWithALogLine)
{
    TestWindow* w = Make(L"unknown.xml");
    EXPECT_EQ(w->GetHWND(), nullptr);
    // The log line must carry both the unknown tag and the line of the layout it stands on.
    EXPECT_TRUE(LogHas(L"unknown control <Bogus> at line 5")) << LogText();
    TestWindow* broken = Make(L"broken.xml");
    EXPECT_EQ(broken->GetHWND(), nullptr);
    EXPECT_TRUE(LogHas(L"XML error")) << LogText();
    TestWindow* absent = Make(L"absent.xml");
    EXPECT_EQ(absent->GetHWND(), nullptr);
    EXPECT_TRUE(LogHas(L"absent.xml")) << LogText();
}

// Each program's skin builds its windows (the programs' own classes come with their issues).
struct SkinCase {
    // The zipped skin resource the layout is read from.
    int resId;
    // The layout file's name inside that zip.
    const wchar_t* file;
    // The expected outer size of the window; it comes from the skin, since Create is given zero
    // size.
    int width, height;
    // The controls that must be found by name once the window exists.
    std::vector<const wchar_t*> names;
};

TEST_F(UiKitTest, EachProgramSkinBuildsItsWindows)
{
    // Some of these skins use a WebBrowser tag, so it is registered for the whole loop; the
    // unregister at the end keeps later tests seeing it as unknown.
    CControlFactory::RegisterControl(L"WebBrowser", []() -> CControlUI* { return new FakeBrowserUI; });
    const std::vector<SkinCase> cases = {
        {IDR_CLIENT_SKIN, L"BrowserWnd.xml", 902, 502, {L"verLayout"}},
        {IDR_CLIENT_SKIN,
         L"GameWnd.xml",
         1920,
         1048,
         {L"btnClose", L"btnMin", L"btnMax", L"btnRestore", L"labelLogo", L"labelName"}},
        {IDR_CLIENT_SKIN, L"ControlCloseWnd.xml", 48, 24, {L"mainVertical"}},
        {IDR_CLIENT_SKIN,
         L"CustomMsgBox.xml",
         440,
         260,
         {L"btnOk", L"btnClose", L"labelTip", L"verOnlyTip", L"verConnectKf"}},
        {IDR_LAUNCHER_SKIN,
         L"skin.xml",
         980,
         520,
         {L"vlayout_background", L"minbtn", L"closebtn", L"progress_lbl", L"Progress"}},
        {IDR_LAUNCHER_SKIN, L"pay.xml", 961, 650, {L"close_btn", L"browser"}},
        {IDR_LOADER_SKIN,
         L"GameLoader.xml",
         960,
         620,
         {L"ie", L"wizardTab", L"progress", L"progTip", L"vLayoutDownload", L"btnMin", L"btnClose"}},
        {IDR_LOADER_SKIN, L"CustomMsgBox.xml", 440, 260, {L"btnOk", L"btnClose", L"labelTip", L"labelIcon"}},
    };
    for (const auto& c : cases) {
        // The window is built by hand rather than through Make, so createControl can be set before
        // Create; pushing it to m_windows still lets TearDown destroy and delete it.
        auto* w = new TestWindow(c.file, c.resId);
        m_windows.push_back(w);
        // IeBrowser is left to the window's CreateControl, which builds it here. Any other class
        // the kit does not know gets nullptr, and the build fails.
        w->createControl = [](LPCTSTR cls) -> CControlUI* {
            return _wcsicmp(cls, L"IeBrowser") == 0 ? new FakeBrowserUI : nullptr;
        };
        w->Create(nullptr, L"skin", WS_POPUP, 0, 0, 0, 0, 0);
        // ASSERT ends the whole loop at the first skin that fails, printing the file, the resource
        // number and the log.
        ASSERT_NE(w->GetHWND(), nullptr) << Narrow(c.file) << " " << c.resId << "\n" << LogText();
        RECT rc = {};
        ::GetWindowRect(w->GetHWND(), &rc);
        EXPECT_EQ(rc.right - rc.left, c.width) << Narrow(c.file);
        EXPECT_EQ(rc.bottom - rc.top, c.height) << Narrow(c.file);
        for (const wchar_t* n : c.names)
            EXPECT_NE(w->PM().FindControl(n), nullptr) << Narrow(c.file) << " " << Narrow(n);
    }
    CControlFactory::UnregisterControl(L"WebBrowser");
}

// The loader's box holds two controls named labelTip. FindControl must return the later one in the
// layout, which is the empty message line.
TEST_F(UiKitTest, LoaderMessageBoxFindsTheLaterLabelTip)
{
    TestWindow* w = Make(L"CustomMsgBox.xml", IDR_LOADER_SKIN);
    ASSERT_NE(w->GetHWND(), nullptr) << LogText();
    CControlUI* tip = w->PM().FindControl(L"labelTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetText(), L"");  // the message line, not the title "提示"
}

// Renders the window through WM_PRINTCLIENT (the same double-buffered drawing as WM_PAINT) into a

}  // namespace
