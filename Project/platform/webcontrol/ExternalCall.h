// A page's call of a member of its `external` object, made as a script engine makes it.
#pragma once

#include <PageScript.h>

#include <mshtmhst.h>

namespace webcontrol {

// Asks the host for the external object, looks the member up by name and invokes it as a method
// with the call's strings as BSTR arguments. A failure is logged; the page's next call still runs.
void CallExternal(IDocHostUIHandler* host, const pagescript::PageCall& call);

}  // namespace webcontrol
