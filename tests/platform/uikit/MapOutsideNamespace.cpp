// A window declared outside namespace DuiLib with a notification map, as the programs declare
// theirs. The map's declaration names the kit's map types without their namespace, so this file
// compiles only with MAP_TYPES_IN_VIEW defined (uikit_message_map_* in CMakeLists.txt).
#include <UIlib.h>

#ifdef MAP_TYPES_IN_VIEW
using DuiLib::DUI_MSGMAP;
using DuiLib::DUI_MSGMAP_ENTRY;
#endif

class OutsideWindow : public DuiLib::WindowImplBase {
protected:
    LPCTSTR GetWindowClassName() const override { return L"OutsideWindow"; }
    DuiLib::CDuiString GetSkinFile() override { return L"main.xml"; }

    DUI_DECLARE_MESSAGE_MAP()
};
