// A page's call of a member of its `external` object, made as a script engine makes it.
#pragma once

#include <PageScript.h>

#include <mshtmhst.h>

#include <string>

namespace webcontrol {

// The host's side of a page's call: told which document makes it while the call runs, so that a
// host can tell its own page from a frame of another site.
class ExternalCallSite {
public:
    virtual void EnterExternalCall(const std::wstring& documentUrl) = 0;
    virtual void LeaveExternalCall() = 0;

protected:
    ~ExternalCallSite() = default;
};

// Asks the host for the external object, looks the member up by name and invokes it as a method
// with the call's strings as BSTR arguments, `site` (when given) knowing the calling document for
// that time. A failure is logged; the page's next call still runs.
void CallExternal(IDocHostUIHandler* host, ExternalCallSite* site, const std::wstring& documentUrl,
                  const pagescript::PageCall& call);

}  // namespace webcontrol
