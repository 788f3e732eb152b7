// Lets a handler finish a decision it put off.
#pragma once

#include "include/cef_base.h"

class CefCallback : public virtual CefBaseRefCounted {
public:
    virtual void Continue() = 0;
    virtual void Cancel() = 0;
};
