/*
 * Compares the two parsed addresses part by part to decide whether a pop-up goes to the sign-in
 * page; an address that does not parse never matches.
 */
#include "PopupRule.h"

#include <WebAddress.h>

bool IsSignInPopup(const std::string& target, const std::string& signInUrl)
{
    curlkit::WebAddress wanted, asked;
    if (!curlkit::ParseWebAddress(signInUrl, wanted) || !curlkit::ParseWebAddress(target, asked) || asked.hasUserInfo)
        return false;
    return asked.scheme == wanted.scheme && asked.host == wanted.host && asked.port == wanted.port &&
           (asked.path == wanted.path || asked.path == wanted.path + "/");
}
