#include "PopupRule.h"

#include "WebAddress.h"

bool IsSignInPopup(const std::string& target, const std::string& signInUrl)
{
    WebAddress wanted, asked;
    if (!ParseWebAddress(signInUrl, wanted) || !ParseWebAddress(target, asked))
        return false;
    return asked.scheme == wanted.scheme && asked.host == wanted.host && asked.port == wanted.port &&
           asked.path.compare(0, wanted.path.size(), wanted.path) == 0;
}
