// The per-window state of CPaintManagerUI, shared by the files that make up the manager.
#pragma once

#include "uikit/UIManager.h"

#include "OwnedGdiObject.h"
#include "OwnedMemoryDC.h"
#include "SelectedGdiObject.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ZipArchive.h"

namespace DuiLib {

struct CPaintManagerUI::ImageInfo {
    OwnedBitmap bitmap;
    int width = 0;
    int height = 0;
};

struct CPaintManagerUI::Impl {
    HWND hWnd = nullptr;
    CControlUI* root = nullptr;
    CControlUI* focus = nullptr;
    CControlUI* hover = nullptr;
    CControlUI* click = nullptr;
    bool updateNeeded = true;
    bool layingOut = false;
    bool windowInitSent = false;
    bool mouseTracking = false;
    POINT lastMouse = {0, 0};

    SIZE initSize = {0, 0};
    SIZE minInfo = {0, 0};
    SIZE maxInfo = {0, 0};
    RECT sizeBox = {0, 0, 0, 0};
    RECT caption = {0, 0, 0, 0};
    SIZE roundCorner = {0, 0};
    bool bkTrans = false;
    int opacity = 255;
    bool layered = false;
    bool layeredPosted = false;
    bool shadow = false;
    std::wstring shadowImage;
    int shadowSize = 0;
    RECT shadowCorner = {0, 0, 0, 0};

    // The font records lend their handles; the fonts themselves belong to the owners beside them.
    // A deque, so a record handed out by GetFontInfo stays where it is when a later font is added.
    std::deque<TFontInfo> fonts;
    std::vector<OwnedFont> fontObjects;
    std::map<int, size_t> fontIds;
    TFontInfo defaultFont;
    OwnedFont defaultFontObject;
    DWORD defaultTextColor = 0xFF000000;
    std::map<std::wstring, std::wstring> defaultAttributes;

    std::vector<INotifyUI*> notifiers;
    std::vector<IMessageFilterUI*> preFilters;
    std::vector<IMessageFilterUI*> filters;
    std::deque<TNotifyUI> asyncNotify;
    std::vector<CControlUI*> delayedCleanup;
    bool cleanupPosted = false;

    struct Timer {
        CControlUI* control;
        UINT id;
        UINT_PTR localId;
    };
    std::vector<Timer> timers;
    UINT_PTR nextTimer = 0x7FFF0000;

    std::shared_ptr<detail::ZipArchive> windowZip;  // the resource zip when the layout was attached
    std::map<std::wstring, std::unique_ptr<ImageInfo>> images;
    std::set<std::wstring> missingImages;

    // The back buffer: the bitmap stays selected into the DC while both live.
    OwnedMemoryDC memDC;
    OwnedBitmap memBmp;
    std::unique_ptr<SelectedGdiObject> memSelection;
    SIZE memSize = {0, 0};

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    HWND shadowWnd = nullptr;
    SIZE shadowRendered = {0, 0};

    HWND tooltip = nullptr;
    bool tooltipAdded = false;
    std::wstring tooltipText;
    CControlUI* tooltipOwner = nullptr;

    void FreeBuffer()
    {
        memSelection.reset();
        memBmp.reset();
        memDC.reset();
        memSize = {0, 0};
    }
};

}  // namespace DuiLib
