// A WebSocket client of the launcher's game socket, as the game is: connects, sends text or binary
// frames, closes. Its event loop runs on a thread of its own; every call waits for its outcome.
#pragma once

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

class GameSocketClient {
public:
    using Client = websocketpp::client<websocketpp::config::asio_client>;

    GameSocketClient()
    {
        client_.clear_access_channels(websocketpp::log::alevel::all);
        client_.clear_error_channels(websocketpp::log::elevel::all);
        client_.init_asio();
        client_.start_perpetual();
        loop_ = std::thread([this] { client_.run(); });
    }

    ~GameSocketClient()
    {
        client_.stop_perpetual();
        client_.stop();
        loop_.join();
    }

    GameSocketClient(const GameSocketClient&) = delete;
    GameSocketClient& operator=(const GameSocketClient&) = delete;

    // True once the handshake succeeded; an empty origin sends no "Origin" header.
    bool Connect(const std::string& url, const std::string& origin = "")
    {
        websocketpp::lib::error_code ec;
        Client::connection_ptr connection = client_.get_connection(url, ec);
        if (ec)
            return false;
        if (!origin.empty())
            connection->append_header("Origin", origin);
        auto opened = std::make_shared<std::promise<bool>>();
        connection->set_open_handler([opened](websocketpp::connection_hdl) { opened->set_value(true); });
        connection->set_fail_handler([opened](websocketpp::connection_hdl) { opened->set_value(false); });
        auto closed = std::make_shared<std::promise<void>>();
        closed_ = closed->get_future().share();
        connection->set_close_handler([closed](websocketpp::connection_hdl) { closed->set_value(); });
        hdl_ = connection->get_handle();
        client_.connect(connection);
        std::future<bool> result = opened->get_future();
        return result.wait_for(std::chrono::seconds(20)) == std::future_status::ready && result.get();
    }

    bool SendText(const std::string& text) { return Send(text, websocketpp::frame::opcode::text); }
    bool SendBinary(const std::string& bytes) { return Send(bytes, websocketpp::frame::opcode::binary); }

    // Closes normally and waits until the closing handshake is over.
    bool Close()
    {
        websocketpp::lib::error_code ec;
        client_.close(hdl_, websocketpp::close::status::normal, "", ec);
        return !ec && WaitClosed(std::chrono::seconds(20));
    }

    // Waits until the connection has closed, from either side, or broke.
    template <typename Duration>
    bool WaitClosed(Duration timeout)
    {
        return closed_.valid() && closed_.wait_for(timeout) == std::future_status::ready;
    }

private:
    bool Send(const std::string& payload, websocketpp::frame::opcode::value opcode)
    {
        websocketpp::lib::error_code ec;
        client_.send(hdl_, payload, opcode, ec);
        return !ec;
    }

    Client client_;
    std::thread loop_;
    websocketpp::connection_hdl hdl_;
    std::shared_future<void> closed_;
};
