#pragma once
#include <UIlib.h>

#include <string>

// The pay page the game asks for, in a fixed-size window with the web control and a close button,
// shown modally over the game's window on the thread that asked for it.
class PayWindow : public DuiLib::WindowImplBase {
public:
    PayWindow() = default;

    LPCTSTR GetWindowClassName() const override;
    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;

    std::string m_url;  // code page 936, as the game's command carried it

protected:
    DuiLib::CDuiString GetSkinFolder() override;
    DuiLib::CDuiString GetSkinFile() override;
    DuiLib::UILIB_RESOURCETYPE GetResourceType() const override;
    LPCTSTR GetResourceID() const override;

private:
    DuiLib::CWebBrowserUI* m_browser = nullptr;
};

// The pay window's caption, by which the player (and a test) finds it.
extern const wchar_t kPayWindowCaption[];

// Shows the pay page at `url` (code page 936) in a modal pay window owned by `owner` (none when null)
// and returns once it has closed. Only http and https pages are opened; anything else is logged.
void ShowPayWindow(const std::string& url, HWND owner);
