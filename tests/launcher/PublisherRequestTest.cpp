// The package request against the stand-in publisher, over http and https.
#include "Api.h"
#include "HttpPost.h"
#include "TextConvert.h"

#include "DebugCapture.h"
#include "PublisherTestKey.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

namespace {

using TessikSdk::Api;

// An unset variable gives an empty string, which lets a test assert on it instead of building a
// URL from a null pointer.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// For example, the scenario named drip gives the base URL followed by /scenario/drip.
std::string Scenario(const std::string& base, const std::string& name)
{
    return base + "/scenario/" + name;
}

// The callbacks of one request, reached on its worker thread.
class RequestOutcome {
public:
    // The event is manual-reset and starts unset, so once the first callback sets it, it stays set
    // for Wait.
    RequestOutcome() : done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~RequestOutcome() { CloseHandle(done_); }

    void Bind(Api& api)
    {
        api.m_GetPackSuccCallBack = [this](std::string version, bool allow, std::string package, std::string) {
            Record("success " + version + (allow ? " update " : " full ") + package);
        };
        api.m_GetPackFailCallBack = [this](std::wstring text) { Record("failure " + WideToUtf8(text)); };
    }

    // The callbacks seen once the first one came.
    std::vector<std::string> Wait()
    {
        // On a timeout the expectation fails, but the list recorded so far, possibly empty, is
        // still returned so the caller's comparison can report it too.
        EXPECT_EQ(WaitForSingleObject(done_, 30000), WAIT_OBJECT_0) << "neither callback came within 30 s";
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

private:
    // Record runs on the request's worker thread. The call is stored under the lock before the
    // event is set, so Wait never wakes up to a list that lacks it.
    void Record(const std::string& call)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back(call);
        }
        SetEvent(done_);
    }

    HANDLE done_;
    std::mutex mutex_;
    std::vector<std::string> calls_;
};

struct Case {
    const char* scenario;
    std::string expected;
};

// The no-code and status-500 scenarios still end in a success. The string-code, html and error-500
// scenarios all end in the fixed unreadable text.
TEST(PublisherRequestTest, EachAnswerEndsInExactlyOneCallback)
{
    const std::string base = Env("VEMO_TEST_HTTP_URL");
    ASSERT_FALSE(base.empty());
    const std::string bad = WideToUtf8(L"解析服务器返回结果错误。");
    const Case cases[] = {
        {"install", "success 1.0.0.1 full " + base + "/files/vemo.7z"},
        {"update", "success 1.0.0.1 update " + base + "/files/vemo.7z"},
        {"no-code", "success 1.0.0.1 full " + base + "/files/vemo.7z"},
        {"status-500", "success 1.0.0.1 full " + base + "/files/vemo.7z"},
        {"failure", "failure package unavailable"},
        {"failure-chinese", "failure " + WideToUtf8(L"游戏维护中，请稍后再试")},
        {"string-code", "failure " + bad},
        {"html", "failure " + bad},
        {"error-500", "failure " + bad},
    };
    for (const Case& c : cases) {
        Api api(TestSettings(Scenario(base, c.scenario)));
        RequestOutcome outcome;
        outcome.Bind(api);
        api.requestGamePackage();
        EXPECT_EQ(outcome.Wait(), std::vector<std::string>{c.expected}) << c.scenario;
    }
}

TEST(PublisherRequestTest, AWrongSignatureIsRefused)
{
    // The settings are the base URL, the signing key and the CA file, here with a 32-character key
    // that differs from the test key.
    Api api({Env("VEMO_TEST_HTTP_URL"), "another-key-of-thirty-two-chars!", ""});
    RequestOutcome outcome;
    outcome.Bind(api);
    api.requestGamePackage();
    EXPECT_EQ(outcome.Wait(), std::vector<std::string>{"failure bad signature"});
}

TEST(PublisherRequestTest, ATransferThatFailsReportsTheRequestFailure)
{
    DebugCapture capture;
    // Nothing listens on port 9 of the loopback address.
    Api api(TestSettings("http://127.0.0.1:9"));
    RequestOutcome outcome;
    outcome.Bind(api);
    api.requestGamePackage();
    EXPECT_EQ(outcome.Wait(), std::vector<std::string>{"failure " + WideToUtf8(L"请求后端服务失败。")});
    EXPECT_TRUE(capture.AnyContains("res != CURLE_OK\n"));
}

// An answer dripped out a byte at a time never stalls; the request still ends at its time limit, here
// shortened from the launcher's two minutes.
TEST(PublisherRequestTest, AnAnswerThatNeverCompletesIsGivenUpAtTheTimeLimit)
{
    // Shortening answerTimeLimitSeconds to 2 makes the request fail after about two seconds, well
    // inside Wait's 30.
    PcApiSettings settings = TestSettings(Scenario(Env("VEMO_TEST_HTTP_URL"), "drip"));
    settings.answerTimeLimitSeconds = 2;
    Api api(settings);
    RequestOutcome outcome;
    outcome.Bind(api);
    api.requestGamePackage();
    EXPECT_EQ(outcome.Wait(), std::vector<std::string>{"failure " + WideToUtf8(L"请求后端服务失败。")});
}

TEST(PublisherRequestTest, HttpsVerifiesThePublishersCertificate)
{
    const std::string base = Env("VEMO_TEST_HTTPS_URL");
    const std::pair<std::string, std::string> cases[] = {
        {Env("VEMO_TEST_CA_FILE"), "success 1.0.0.1 full " + base + "/files/vemo.7z"},
        {Env("VEMO_TEST_WRONG_CA_FILE"), "failure " + WideToUtf8(L"请求后端服务失败。")},
    };
    for (const auto& c : cases) {
        // With the wrong CA file, certificate verification fails and the test expects the same
        // failure text as a transfer that never connects.
        Api api(TestSettings(base, c.first));
        RequestOutcome outcome;
        outcome.Bind(api);
        api.requestGamePackage();
        EXPECT_EQ(outcome.Wait(), std::vector<std::string>{c.second}) << c.first;
    }
}

}  // namespace
