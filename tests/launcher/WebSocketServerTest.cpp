// The game's WebSocket from a real client over 127.0.0.1: which messages reach the launcher, as what
// text, and which handshakes and closes it hears of.
#include "WebSocketServer.h"

#include "DebugCapture.h"
#include "GameSocketClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const char kPath[] = "/vemo/Palvo";

// A server of its own on a free port, serving on a thread until the test ends.
class WebSocketServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::promise<uint16_t> listening;
        server_.m_onListening = [&](uint16_t port) { listening.set_value(port); };
        server_.m_onMessage = [this](std::string text) { Record(&messages_, text); };
        server_.m_onOpen = [this] { Record(&events_, "open"); };
        server_.m_onClose = [this] { Record(&events_, "close"); };
        serving_ = std::thread([this] { server_.run(0, kPath); });
        std::future<uint16_t> port = listening.get_future();
        ASSERT_EQ(port.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        base_ = "ws://127.0.0.1:" + std::to_string(port.get());
    }

    void TearDown() override
    {
        server_.stop();
        serving_.join();
    }

    void Record(std::vector<std::string>* list, const std::string& item)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        list->push_back(item);
        changed_.notify_all();
    }

    // Waits until `count` events were heard.
    std::vector<std::string> Events(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(20), [&] { return events_.size() >= count; });
        return events_;
    }

    std::vector<std::string> Messages()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_;
    }

    // Sends one frame on a connection to `resource` and closes it; the server has handled the frame
    // once it has heard the close.
    std::vector<std::string> Deliver(const std::string& resource, const std::string& payload, bool binary = false)
    {
        GameSocketClient client;
        EXPECT_TRUE(client.Connect(base_ + resource));
        EXPECT_TRUE(binary ? client.SendBinary(payload) : client.SendText(payload));
        EXPECT_TRUE(client.Close());
        EXPECT_EQ(Events(2), (std::vector<std::string>{"open", "close"}));
        return Messages();
    }

    TessikSdk::WebSocketServer server_;
    std::thread serving_;
    std::string base_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> messages_;
    std::vector<std::string> events_;
};

TEST_F(WebSocketServerTest, TextOnTheLauncherPathArrivesInTheChineseCodePage)
{
    // "支付" in UTF-8 on the wire, in code page 936 for the launcher.
    EXPECT_EQ(Deliver(kPath, "{\"cmd\":\"\xE6\x94\xAF\xE4\xBB\x98\"}"),
              std::vector<std::string>{"{\"cmd\":\"\xD6\xA7\xB8\xB6\"}"});
}

TEST_F(WebSocketServerTest, OnlyTheExactPathCarriesMessages)
{
    for (const char* resource : {"/vemo/Palvo/", "/vemo/Palvo?x=1", "/VEMO/Palvo", "/vemo"}) {
        SCOPED_TRACE(resource);
        EXPECT_TRUE(Deliver(resource, "{\"cmd\":\"game_exit\"}").empty());
        std::lock_guard<std::mutex> lock(mutex_);
        events_.clear();
    }
}

TEST_F(WebSocketServerTest, BinaryFrameArrivesAsHexText)
{
    EXPECT_EQ(Deliver(kPath, std::string("\x7B\x22\x00\xFF", 4), true), std::vector<std::string>{"7B 22 00 FF "});
}

// A message longer than the game ever sends is refused at the header that declares it, before its
// bytes come (none are sent here) or memory is set aside for them: the connection closes with
// "message too big" and the server serves the next one, which may send a message of the whole limit.
TEST_F(WebSocketServerTest, AMessageLongerThanTheLimitIsRefusedAtItsHeader)
{
    using websocketpp::frame::opcode::continuation;
    using websocketpp::frame::opcode::text;
    const size_t limit = TessikSdk::kMaxGameMessageBytes;
    struct Frame {
        websocketpp::frame::opcode::value opcode;
        bool final;
        uint64_t declared;
        std::string payload;
    };
    const struct {
        const char* what;
        std::vector<Frame> frames;
    } cases[] = {
        {"one byte past the limit", {{text, true, limit + 1, ""}}},
        {"30 MB, under the library's own limit", {{text, true, 30000000, ""}}},
        {"fragments adding up to one byte past it",
         {{text, false, limit, std::string(limit, 'a')}, {continuation, true, 1, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameSocketClient client;
        ASSERT_TRUE(client.Connect(base_ + kPath));
        for (const Frame& frame : c.frames)
            EXPECT_TRUE(client.SendRawFrame(frame.opcode, frame.final, frame.declared, frame.payload));
        ASSERT_TRUE(client.WaitClosed(std::chrono::seconds(20))) << "the server waited for the payload";
        EXPECT_EQ(client.RemoteCloseCode(), websocketpp::close::status::message_too_big);
        EXPECT_EQ(Events(2), (std::vector<std::string>{"open", "close"}));
        EXPECT_TRUE(Messages().empty());
        std::lock_guard<std::mutex> lock(mutex_);
        events_.clear();
    }
    const std::string whole(limit, '{');
    EXPECT_EQ(Deliver(kPath, whole), std::vector<std::string>{whole});
}

TEST_F(WebSocketServerTest, TextOutsideTheChineseCodePageIsDroppedAndTheConnectionStays)
{
    GameSocketClient client;
    ASSERT_TRUE(client.Connect(base_ + kPath));
    EXPECT_TRUE(client.SendText("{\"cmd\":\"\xF0\x9F\x98\x80\"}"));  // an emoji
    EXPECT_TRUE(client.SendText("{\"cmd\":\"game_exit\"}"));
    EXPECT_TRUE(client.Close());
    EXPECT_EQ(Events(2), (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"{\"cmd\":\"game_exit\"}"});
}

TEST_F(WebSocketServerTest, ACloseWithoutAMessageIsHeard)
{
    GameSocketClient client;
    ASSERT_TRUE(client.Connect(base_ + "/elsewhere"));
    EXPECT_TRUE(client.Close());
    EXPECT_EQ(Events(2), (std::vector<std::string>{"open", "close"}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(WebSocketServerTest, WebPagesCannotConnectLocalOnesCan)
{
    // "null" is what a sandboxed frame or a data: page of any site sends.
    for (const char* origin :
         {"http://127.0.0.1:8080", "https://pay.example", "HTTPS://pay.example", "chrome-extension://x", "null"}) {
        SCOPED_TRACE(origin);
        GameSocketClient client;
        EXPECT_FALSE(client.Connect(base_ + kPath, origin));
    }
    for (const char* origin : {"", "file://", "file:///C:/game/index.html"}) {
        SCOPED_TRACE(origin);
        GameSocketClient client;
        EXPECT_TRUE(client.Connect(base_ + kPath, origin));
        EXPECT_TRUE(client.Close());
    }
    // Only the accepted ones opened, and closed, a connection.
    EXPECT_EQ(Events(6), (std::vector<std::string>{"open", "close", "open", "close", "open", "close"}));
}

// A build that lists "null" among its allowed origins, for a game whose page sends it.
class WebSocketServerAllowingNullTest : public WebSocketServerTest {
protected:
    void SetUp() override
    {
        server_.m_allowedOrigins = {"null"};
        WebSocketServerTest::SetUp();
    }
};

TEST_F(WebSocketServerAllowingNullTest, AcceptsTheNullOriginAndStillRefusesWebPages)
{
    GameSocketClient refused;
    EXPECT_FALSE(refused.Connect(base_ + kPath, "https://pay.example"));
    GameSocketClient client;
    ASSERT_TRUE(client.Connect(base_ + kPath, "null"));
    EXPECT_TRUE(client.Close());
    EXPECT_EQ(Events(2), (std::vector<std::string>{"open", "close"}));
}

TEST(WebSocketServerPortTest, ATakenPortEndsRunAfterItsAttempts)
{
    TessikSdk::WebSocketServer holder;
    std::promise<uint16_t> listening;
    holder.m_onListening = [&](uint16_t port) { listening.set_value(port); };
    std::thread serving([&] { holder.run(0, kPath); });
    std::future<uint16_t> port = listening.get_future();
    ASSERT_EQ(port.wait_for(std::chrono::seconds(20)), std::future_status::ready);

    TessikSdk::WebSocketServer second;
    second.m_listenAttempts = 2;
    second.m_listenPauseMs = 100;
    EXPECT_FALSE(second.run(port.get(), kPath));
    holder.stop();
    serving.join();
}

// Another program holds the port for a moment (a launcher of an earlier run still closing, say): the
// server tries again and listens once the port is free.
TEST(WebSocketServerPortTest, APortFreedDuringTheAttemptsIsListenedOn)
{
    asio::io_context io;
    asio::ip::tcp::socket holder(io);
    holder.open(asio::ip::tcp::v4());
    holder.bind(asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
    const uint16_t port = holder.local_endpoint().port();

    DebugCapture capture;
    TessikSdk::WebSocketServer server;
    server.m_listenAttempts = 200;
    server.m_listenPauseMs = 100;
    std::promise<uint16_t> listening;
    server.m_onListening = [&](uint16_t bound) { listening.set_value(bound); };
    std::promise<bool> result;
    std::thread serving([&] { result.set_value(server.run(port, kPath)); });
    ASSERT_TRUE(capture.WaitFor("cannot listen on 127.0.0.1:" + std::to_string(port), std::chrono::seconds(20)));
    holder.close();

    std::future<uint16_t> bound = listening.get_future();
    EXPECT_EQ(bound.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "never listened";
    server.stop();
    serving.join();
    EXPECT_TRUE(result.get_future().get());
    if (bound.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        EXPECT_EQ(bound.get(), port);
    }
}

TEST(WebSocketServerPortTest, StopBeforeRunMakesRunReturn)
{
    TessikSdk::WebSocketServer server;
    server.stop();
    EXPECT_TRUE(server.run(0, kPath));
}

}  // namespace
