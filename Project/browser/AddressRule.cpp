/*
 * An address is refused only when it parses and carries user information.
 */
#include "AddressRule.h"

#include <WebAddress.h>

bool IsRefusedAddress(const std::string& url)
{
    curlkit::WebAddress address;
    return curlkit::ParseWebAddress(url, address) && address.hasUserInfo;
}
