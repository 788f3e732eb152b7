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
