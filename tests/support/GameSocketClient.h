// A WebSocket client of the launcher's game socket, as the game is: connects, sends text or binary
// frames, closes; and, as a faulty or hostile client, writes frames as they stand on the wire. Its
// event loop runs on a thread of its own; every call waits for its outcome.
#pragma once

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include <chrono>
#include <cstdint>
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
        connection->set_close_handler([this, closed](websocketpp::connection_hdl hdl) {
            remoteCloseCode_ = client_.get_con_from_hdl(hdl)->get_remote_close_code();
            closed->set_value();
        });
        hdl_ = connection->get_handle();
        client_.connect(connection);
        std::future<bool> result = opened->get_future();
        return result.wait_for(std::chrono::seconds(20)) == std::future_status::ready && result.get();
    }

    bool SendText(const std::string& text) { return Send(text, websocketpp::frame::opcode::text); }
    bool SendBinary(const std::string& bytes) { return Send(bytes, websocketpp::frame::opcode::binary); }

    // One frame written as it stands on the wire: its header declares `declared` payload bytes, of
    // which it carries `payload` (no more than that, possibly fewer: the rest is never sent). A
    // `final` false leaves the message open for a continuation frame. The masking key is zero, so the
    // payload goes as it is.
    bool SendRawFrame(websocketpp::frame::opcode::value opcode, bool final, uint64_t declared,
                      const std::string& payload)
    {
        std::string frame(1, static_cast<char>((final ? 0x80 : 0x00) | opcode));
        int lengthBytes = 0;
        if (declared < 126) {
            frame.push_back(static_cast<char>(0x80 | declared));
        } else if (declared <= 0xFFFF) {
            frame.push_back(static_cast<char>(0x80 | 126));
            lengthBytes = 2;
        } else {
            frame.push_back(static_cast<char>(0x80 | 127));
            lengthBytes = 8;
        }
        for (int shift = 8 * (lengthBytes - 1); shift >= 0; shift -= 8)
            frame.push_back(static_cast<char>(declared >> shift));
        frame.append(4, '\0');
        frame += payload;
        // Written from the event loop, which owns the socket.
        auto written = std::make_shared<std::promise<bool>>();
        asio::post(client_.get_io_service(), [this, frame, written] {
            websocketpp::lib::error_code ec;
            Client::connection_ptr connection = client_.get_con_from_hdl(hdl_, ec);
            if (!ec)
                asio::write(connection->get_raw_socket(), asio::buffer(frame), ec);
            written->set_value(!ec);
        });
        std::future<bool> result = written->get_future();
        return result.wait_for(std::chrono::seconds(20)) == std::future_status::ready && result.get();
    }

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

    // The code the other side closed with (1006 when the connection broke); once WaitClosed is true.
    websocketpp::close::status::value RemoteCloseCode() const { return remoteCloseCode_; }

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
    websocketpp::close::status::value remoteCloseCode_ = websocketpp::close::status::blank;
};
