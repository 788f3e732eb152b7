/*
 * Table test for GamePageUrl, which builds the game page address from a host and five values. The
 * fileparam pair always appears, even when empty; the other pairs appear only when set, in a fixed
 * order. Each value is percent-encoded as UTF-8, so characters such as & = + / # blanks and quotes
 * cannot end a pair or add one, while - . _ ~ stay as they are.
 */
#include "GamePageUrl.h"

#include <gtest/gtest.h>

TEST(GamePageUrlTest, Table)
{
    const struct {
        const char* name;
        GamePageValues values;
        const wchar_t* url;
    } cases[] = {
        {"nothing set", {L"", L"", L"", L"", L""}, L"https://h:8443/client/index/vemo?fileparam="},
        {"empty fileparam before the next pair",
         {L"", L"t", L"", L"", L""},
         L"https://h:8443/client/index/vemo?fileparam=&token=t"},
        {"all in their order",
         {L"f", L"t", L"QZ", L"q", L"1"},
         L"https://h:8443/client/index/vemo?fileparam=f&token=t&source=QZ&qzext=q&tokenLogin=1"},
        {"Base64 survives",
         {L"", L"", L"", L"ab+/cd==", L""},
         L"https://h:8443/client/index/vemo?fileparam=&qzext=ab%2B%2Fcd%3D%3D"},
        {"no value ends its pair or adds one",
         {L"a&token=x", L"t 1\"#", L"Q=Z?", L"", L""},
         L"https://h:8443/client/index/vemo?fileparam=a%26token%3Dx&token=t%201%22%23&source=Q%3DZ%3F"},
        {"UTF-8 bytes",
         {L"", L"", L"\u6e38\u620f-._~", L"", L""},
         L"https://h:8443/client/index/vemo?fileparam=&source=%E6%B8%B8%E6%88%8F-._~"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.url, GamePageUrl(L"h:8443", c.values)) << c.name;
}
