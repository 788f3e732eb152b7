// What the loader asks of its window kit and web control beyond the real libraries' names: the
// windows' shadow, the CA file for the game page and the address of the document that calls the
// page bridge. Only this file reaches for those; a build against the real libraries replaces it.
#pragma once

#include <UIlib.h>

#include <string>

// The drop shadow the loader's skins ask for (showshadow, shadowimage, shadowcorner on <Window>):
// once for the process, then for each window once it exists (from its InitWindow).
void InitializeWindowShadow(HINSTANCE instance);
void AttachWindowShadow(HWND window);

// The CA bundle the control checks https pages against, besides the system's store.
void UseGamePageCaFile(DuiLib::CWebBrowserUI& control, const std::wstring& caFile);

// The address of the document whose script is calling `external` right now (the page's own or a
// frame's); empty outside such a call.
std::wstring CallingDocumentAddress(const DuiLib::CWebBrowserUI& control);
