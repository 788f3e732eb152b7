// A window's paint manager, which the kit keeps as the protected member m_PaintManager of
// WindowImplBase with no accessor: a test reaches it through a pointer to that member, taken in a
// class derived from WindowImplBase, where the member is accessible.
#pragma once

#include <UIlib.h>

class PaintManagerAccess : public DuiLib::WindowImplBase {
public:
    static DuiLib::CPaintManagerUI* Of(DuiLib::WindowImplBase* window)
    {
        return &(window->*(&PaintManagerAccess::m_PaintManager));
    }
};

inline DuiLib::CPaintManagerUI* PaintManagerOf(DuiLib::WindowImplBase* window)
{
    return PaintManagerAccess::Of(window);
}
