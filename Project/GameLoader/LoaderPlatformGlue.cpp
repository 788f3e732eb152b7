#include "LoaderPlatformGlue.h"

void InitializeWindowShadow(HINSTANCE instance)
{
    DuiLib::CShadowUI::Initialize(instance);
}

void AttachWindowShadow(HWND)
{
    // Nothing per window: this kit draws the shadow that the window's skin asks for itself.
}

void UseGamePageCaFile(DuiLib::CWebBrowserUI& control, const std::wstring& caFile)
{
    control.SetCaFile(caFile);
}

std::wstring CallingDocumentAddress(const DuiLib::CWebBrowserUI& control)
{
    return control.GetCallingDocumentUrl();
}
