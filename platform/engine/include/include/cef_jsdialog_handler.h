// Script dialogs; the engine raises none, clients may still offer the handler.
#pragma once

#include "include/cef_base.h"

class CefJSDialogHandler : public virtual CefBaseRefCounted {};
