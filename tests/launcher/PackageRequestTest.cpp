/*
 * Checks how a package request builds its signed body with the clock fixed, that the signing key
 * shows up in neither the body nor the debugger output, and how Api::onGetPackageSucc turns an
 * answer's text into a single callback. Answer binds both callbacks into an Outcome and passes the
 * text straight to onGetPackageSucc, so these tests make no transfer. Tests that check the
 * debugger output create their DebugCapture before the call they observe.
 */
#include "Api.h"
#include "GetPalvoGamePackageRequest.h"

#include "DebugCapture.h"
#include "PublisherTestKey.h"

#include <gtest/gtest.h>

namespace {

using TessikSdk::Api;
using TessikSdk::GetPalvoGamePackageRequest;

// The milliseconds are handed to FormatTimestamp with the seconds fixed at 1700000000, and body is
// the exact post content expected back.
struct SignedBody {
    unsigned milliseconds;
    const char* body;
};

class SignedBodiesTest : public ::testing::TestWithParam<SignedBody> {};

// Expected values: MD5 of "game_id=44&time=<stamp>&" + the test key, computed independently.
TEST_P(SignedBodiesTest, CarryTheTimestampAndTheSignature)
{
    // The lambda fixes the time, so the signature is the same on every run. For example, 7
    // milliseconds gives the stamp 17000000007, and 123 gives 1700000000123. Only getPostContent
    // is called on this request.
    const GetPalvoGamePackageRequest request(TestSettings("http://127.0.0.1:9"),
                                             [] { return FormatTimestamp(1700000000, GetParam().milliseconds); });
    EXPECT_EQ(request.getPostContent(), GetParam().body);
}

// The name generator produces the names 0ms, 7ms and 123ms, which are valid test names because
// they use only digits and letters.
INSTANTIATE_TEST_SUITE_P(
    FixedClock, SignedBodiesTest,
    ::testing::Values(SignedBody{0, "game_id=44&time=17000000000&sign=3d83235cbe7fe8763b3a56a6b42459ec"},
                      SignedBody{7, "game_id=44&time=17000000007&sign=6dabeed0200a76ec1d2b55bdb7cae5cc"},
                      SignedBody{123, "game_id=44&time=1700000000123&sign=a742be18073ce54bbaf3c1fe1b9590f1"}),
    [](const ::testing::TestParamInfo<SignedBody>& info) { return std::to_string(info.param.milliseconds) + "ms"; });

// The signature is computed from the key, yet the key must show up in neither the logged body nor
// the body itself. The test also pins the URL path that is appended to the base URL.
TEST(PackageRequestTest, NeverWritesTheKeyToTheDebuggerOutput)
{
    DebugCapture capture;
    const GetPalvoGamePackageRequest request(TestSettings("http://127.0.0.1:9"));
    const std::string body = request.getPostContent();
    EXPECT_EQ(request.getPostUrl(), "http://127.0.0.1:9/api/Package/getPalvoPackage");
    EXPECT_TRUE(capture.AnyContains("BasePcRequest::getPostContent = " + body));
    EXPECT_TRUE(capture.AnyContains("BasePcRequest::getPostUrl = http://127.0.0.1:9/api/Package/getPalvoPackage"));
    EXPECT_FALSE(capture.AnyContains(kPublisherTestKey));
    EXPECT_EQ(body.find(kPublisherTestKey), std::string::npos);
}

TEST(PackageRequestTest, ARequestWithoutParametersStartsWithTheTime)
{
    // Bare overrides only getPath and adds no parameters, so the body starts directly with
    // "&time=", keeping the leading ampersand.
    struct Bare : TessikSdk::BasePcRequest {
        Bare() : BasePcRequest(TestSettings(""), [] { return FormatTimestamp(1700000000, 7); }) {}
        std::string getPath() const override { return "/bare"; }
    };
    EXPECT_EQ(Bare().getPostContent(), "&time=17000000007&sign=c8c56f7ab4017eaa7487d2a7a004f14a");
}

// The milliseconds are appended without padding, so 0 gives a stamp of 11 digits and 999 gives 13.
// MakeTimestamp reads the real clock, so only its form is checked: all digits, with ten digits of
// seconds plus at least one more.
TEST(PackageRequestTest, TimestampHasNoLeadingZerosInItsMilliseconds)
{
    EXPECT_EQ(FormatTimestamp(1700000000, 0), "17000000000");
    EXPECT_EQ(FormatTimestamp(1700000000, 999), "1700000000999");
    const std::string now = MakeTimestamp();
    EXPECT_GE(now.size(), 11u);
    EXPECT_EQ(now.find_first_not_of("0123456789"), std::string::npos);
}

// What the callbacks of one answer received.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::string versionName, packageLink, updateLink;
    std::wstring failure;
    bool allowUpdate = false;
};

// The lambdas capture outcome by reference, so they must have run by the time Answer returns it;
// the tests read the counts right away.
Outcome Answer(const std::string& body)
{
    Outcome outcome;
    Api api(TestSettings(""));
    api.m_GetPackSuccCallBack = [&](std::string version, bool allow, std::string package, std::string update) {
        ++outcome.successes;
        outcome.versionName = version;
        outcome.allowUpdate = allow;
        outcome.packageLink = package;
        outcome.updateLink = update;
    };
    api.m_GetPackFailCallBack = [&](std::wstring text) {
        ++outcome.failures;
        outcome.failure = text;
    };
    api.onGetPackageSucc(body);
    return outcome;
}

// is_allow_update is the string "1" here. The test below shows that this string, or the number 1,
// is what enables an update.
const char kGood[] = R"({"code":0,"msg":"ok","data":{"package_link":"http://h/full.7z",
    "update_package_link":"http://h/update.7z","version":"12","version_name":"1.0.0.12","is_allow_update":"1"}})";

TEST(PackageAnswerTest, AGoodAnswerReachesTheSuccessCallback)
{
    const Outcome outcome = Answer(kGood);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(outcome.versionName, "1.0.0.12");
    EXPECT_TRUE(outcome.allowUpdate);
    EXPECT_EQ(outcome.packageLink, "http://h/full.7z");
    EXPECT_EQ(outcome.updateLink, "http://h/update.7z");
}

// An object with neither code nor data still counts as a success, with every text empty and
// updates not allowed.
TEST(PackageAnswerTest, WithoutCodeOrDataItIsAnEmptySuccess)
{
    const Outcome outcome = Answer("{}");
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.versionName + outcome.packageLink + outcome.updateLink, "");
    EXPECT_FALSE(outcome.allowUpdate);
}

TEST(PackageAnswerTest, OnlyOneMeansTheUpdateIsAllowed)
{
    // Only "1" as a string or 1 as a number gives true. The boolean true, "0", an empty string and
    // a missing field all give false, and every case is still a success.
    const std::pair<const char*, bool> cases[] = {
        {R"({"data":{"is_allow_update":"1"}})", true},   {R"({"data":{"is_allow_update":1}})", true},
        {R"({"data":{"is_allow_update":true}})", false}, {R"({"data":{"is_allow_update":"0"}})", false},
        {R"({"data":{"is_allow_update":""}})", false},   {R"({"data":{}})", false},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Answer(c.first);
        EXPECT_EQ(outcome.successes, 1) << c.first;
        EXPECT_EQ(outcome.allowUpdate, c.second) << c.first;
    }
}

// This is the one fixed text the player sees for any answer that cannot be read.
const wchar_t kUnreadable[] = L"解析服务器返回结果错误。";

// The publisher's own text reaches the player as it wrote it, in UTF-8 in the answer; an answer that
// cannot be read gives the one fixed text, and the reader's words go to the debugger output only.
TEST(PackageAnswerTest, FailuresReachTheFailureCallbackOnce)
{
    // An empty detail means the case does not check the debugger output.
    struct Case {
        std::string answer;
        std::wstring text;
        std::string detail;  // in the debugger output
    };
    const Case cases[] = {
        {R"({"code":1001,"msg":"game closed"})", L"game closed", ""},
        {"{\"code\":1001,\"msg\":\"\xE6\xB8\xB8\xE6\x88\x8F\xE7\xBB\xB4\xE6\x8A\xA4\xE4\xB8\xAD\"}", L"游戏维护中", ""},
        {R"({"code":1001,"msg":"\u6e38\u620f"})", L"游戏", ""},
        {R"({"code":1001})", L"请求后端服务失败。", ""},
        {R"({"code":1001,"msg":""})", L"请求后端服务失败。", ""},
        {"<html><body>502 Bad Gateway</body></html>", kUnreadable, ""},
        {"", kUnreadable, ""},
        {R"({"code":"0","data":{}})", kUnreadable, "Value is not convertible to Int."},
        {R"([1,2])", kUnreadable, "in Json::Value::find(begin, end): requires objectValue or nullValue"},
        {R"({"data":{"version":[1]}})", kUnreadable, "Type is not convertible to string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case gets a fresh capture, so a detail cannot be matched against an earlier case's
        // output.
        DebugCapture capture;
        const Outcome outcome = Answer(c.answer);
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.failure, c.text);
        if (!c.detail.empty()) {
            EXPECT_TRUE(capture.AnyContains(c.detail)) << "no debugger line holds " << c.detail;
        }
    }
}

TEST(PackageAnswerTest, IsReadUpToItsFirstNul)
{
    // The length of 37 is 29 bytes of JSON, plus the NUL, plus the 7 bytes of "garbage", so the
    // text after the NUL is really in the string passed in.
    const Outcome outcome = Answer(std::string(R"({"data":{"version_name":"2"}})"
                                               "\0garbage",
                                               37));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.versionName, "2");
}

// An exception thrown by the success callback is reported through the failure callback as
// kUnreadable, and its message goes only to the debugger output.
TEST(PackageAnswerTest, AnExceptionInTheSuccessCallbackBecomesAFailure)
{
    Api api(TestSettings(""));
    std::wstring failure;
    api.m_GetPackSuccCallBack = [](std::string, bool, std::string, std::string) {
        throw std::runtime_error("disk full");
    };
    api.m_GetPackFailCallBack = [&](std::wstring text) { failure = text; };
    DebugCapture capture;
    api.onGetPackageSucc(kGood);
    EXPECT_EQ(failure, kUnreadable);
    EXPECT_TRUE(capture.AnyContains("disk full"));
}

// With no callbacks bound, a good answer, an unreadable answer and a failed transfer must each
// return without reaching a callback, so no callback's log line shows up.
TEST(PackageAnswerTest, EmptyCallbacksAreSkipped)
{
    DebugCapture capture;
    Api api(TestSettings(""));
    api.onGetPackageSucc(kGood);
    api.onGetPackageSucc("not json");
    api.onGetPackageFail(L"transfer failed");
    EXPECT_FALSE(capture.AnyContains("NULL != m_GetPackSuccCallBack"));
    EXPECT_FALSE(capture.AnyContains("transfer failed"));
}

}  // namespace
