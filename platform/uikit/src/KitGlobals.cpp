#include "KitGlobals.h"

namespace DuiLib {
namespace detail {

Globals& G()
{
    static Globals* g = new Globals();  // never destroyed: windows may outlive static destruction
    return *g;
}

}  // namespace detail
}  // namespace DuiLib
