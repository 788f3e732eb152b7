// The window kit: everything a program includes.
//   #include <UIlib.h>
//   using namespace DuiLib;
#pragma once

#include "uikit/UIDefine.h"
#include "uikit/UIBase.h"
#include "uikit/UIControl.h"
#include "uikit/UIContainer.h"
#include "uikit/UIControls.h"
#include "uikit/UIManager.h"
#include "uikit/UIDlgBuilder.h"
#include "uikit/UIShadow.h"
#include "uikit/WindowImplBase.h"

// The web control lives in a library of its own (platform/webcontrol); a program that links it gets
// DuiLib::CWebBrowserUI and DuiLib::CWebBrowserEventHandler through this header, as with the kit's.
#if __has_include(<WebBrowserUI.h>)
#include <WebBrowserUI.h>
#endif
