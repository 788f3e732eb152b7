// Pop-ups: only the sign-in page opens a window of its own; every other address goes to the host.
#include <VemoSettings.h>

#include <string>

#include "VistrelTestHost.h"

namespace {

// Percent-encodes every byte except ASCII letters and digits, so "a:/" becomes "a%3A%2F" and the
// sign-in address stays one query value. The buffer fits '%', two digits and the terminator.
std::string Encoded(const std::string& text)
{
    std::string out;
    char hex[4];
    for (unsigned char c : text) {
        snprintf(hex, sizeof hex, "%%%02X", c);
        out += isalnum(c) ? std::string(1, static_cast<char>(c)) : hex;
    }
    return out;
}

class PopupTest : public VistrelTest {
protected:
    void TearDown() override { CloseTopLevelBrowsers(); }
};

TEST_F(PopupTest, OnlyTheSignInPageOpensEveryOtherPopupGoesToTheHost)
{
    // Show returns the browser identifier, which every refused pop-up must carry back in lParam.
    const int id = Show(browser_, host_, PageUrl("/popups.html?oauth=" + Encoded(VEMO_OAUTH_SIGNIN_URL)));
    ASSERT_NE(0, id);
    // After this message is taken, everything left untaken counts as a refusal.
    ASSERT_TRUE(host_.TakeText(WM_CEF_FUNCTION, "popups asked"));
    std::vector<std::string> refused;
    for (const PostedMessage& m : host_.Untaken()) {
        ASSERT_EQ(WM_CEF_POPUP_URL, m.message);
        EXPECT_EQ(id, m.lParam);
        refused.push_back(m.text);
    }
    const std::vector<std::string> expected = {"https://other.invalid/?next=" + std::string(VEMO_OAUTH_SIGNIN_URL),
                                               "https://other.invalid/\xE9\xA1\xB5\xE9\x9D\xA2",
                                               VEMO_OAUTH_SIGNIN_URL + std::string("X")};
    EXPECT_EQ(expected, refused) << "addresses in UTF-8; the sign-in address in a query or as the start of a path "
                                    "refused too; one with a user name neither opened nor handed on";
    // Only the sign-in page may have become a top-level browser window. Tear-down then closes it.
    EXPECT_EQ(1u, TopLevelWindows(kBrowserClass, nullptr).size()) << "the sign-in page opened in a window of its own";
}

}  // namespace
