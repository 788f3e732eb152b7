#pragma once
#include <websocketpp/config/asio_no_tls.hpp>
#include <websocketpp/server.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TessikSdk {

// The longest message the game may send. Its commands are short JSON texts (a pay page's address is
// the longest part), so 1 MiB leaves them room many times over, while a frame that merely declares a
// longer message is refused at its header (closed with 1009, "message too big") before the library
// sets memory aside for it: at the library's own limit of 32 MB a few dozen such connections would
// exhaust the 32-bit launcher.
constexpr size_t kMaxGameMessageBytes = 1024 * 1024;

// The local WebSocket the game talks to: one plain-TCP endpoint on 127.0.0.1 with its own event loop.
// Messages count only on the launcher's resource path; the open and the close of any connection are
// reported whatever its path. Handshakes from web pages are refused (see `on_validate`).
class WebSocketServer {
public:
    using Endpoint = websocketpp::server<websocketpp::config::asio>;

    WebSocketServer();
    WebSocketServer(const WebSocketServer&) = delete;
    WebSocketServer& operator=(const WebSocketServer&) = delete;

    // Listens on 127.0.0.1 at `port` (0: any free port) and serves on the calling thread until `stop`.
    // When the port is taken it tries again a few times; false when it never could listen.
    bool run(uint16_t port, std::string path);
    // Stops the event loop from any thread, also before `run`.
    void stop();

    void on_msg_handler(websocketpp::connection_hdl hdl, Endpoint::message_ptr msg);
    void on_open(websocketpp::connection_hdl hdl);
    void on_close(websocketpp::connection_hdl hdl);
    // Accepts a handshake without an "Origin", or from a file: page or an allowed origin ("null" only
    // when it is listed there).
    bool on_validate(websocketpp::connection_hdl hdl);

    std::function<void(std::string text)> m_onMessage;
    std::function<void()> m_onOpen;
    std::function<void()> m_onClose;
    // Called on the server thread once it listens, with the port it listens on.
    std::function<void(uint16_t port)> m_onListening;
    // Web origins ("http://host:port", or "null") whose pages may talk to the launcher; none by default.
    std::vector<std::string> m_allowedOrigins;
    int m_listenAttempts = 5;
    int m_listenPauseMs = 1000;

private:
    bool listen(uint16_t port);

    Endpoint m_server;
    std::string m_path;
};

// The launcher's one server, made before the program's entry and never destroyed.
WebSocketServer& GameWebSocketServer();

// Stops the launcher's server, so that its `run` returns; any thread, also before `run`.
void StopWebSocketServer();

// A binary message as text: every byte as two upper-case hexadecimal digits and a blank.
std::string HexWithBlanks(const std::string& bytes);

}  // namespace TessikSdk
