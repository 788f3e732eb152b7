/*
 * Runs the game's local WebSocket endpoint. The constructor sets up logging, the message size
 * limit and four handlers bound to this object, and run listens on loopback with retries, then
 * blocks in the event loop until stop. Each handshake must pass on_validate's origin check, and
 * each message becomes text (UTF-8 to the Chinese code page, or hex for binary frames) that
 * reaches m_onMessage only on the path given to run. User callbacks run inside Guarded, so their
 * exceptions are logged instead of ending the loop.
 */
#include "WebSocketServer.h"

#include "DebugLog.h"
#include "TextCase.h"
#include "Utf8ToChs.h"
#include "VemoSettings.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <sstream>

namespace TessikSdk {

namespace {

// Splits the build's list at ';' and drops empty pieces, so "a;;b;" gives "a" and "b". Pieces are
// not trimmed, so a blank beside a ';' stays part of an origin.
std::vector<std::string> SplitOrigins(const std::string& list)
{
    std::vector<std::string> origins;
    std::istringstream stream(list);
    std::string origin;
    while (std::getline(stream, origin, ';'))
        if (!origin.empty())
            origins.push_back(origin);
    return origins;
}

// Every handler of the endpoint runs on the event loop: nothing may escape it.
template <typename Body>
void Guarded(const char* where, Body body)
{
    // Exceptions are logged with `where` and swallowed, and whatever the body changed before
    // throwing stays changed.
    try {
        body();
    } catch (const std::exception& error) {
        DebugLog(std::string(where) + ": " + error.what());
    } catch (...) {
        DebugLog(std::string(where) + ": unknown failure");
    }
}

}  // namespace

WebSocketServer::WebSocketServer() : m_allowedOrigins(SplitOrigins(VEMO_WEBSOCKET_ALLOWED_ORIGINS))
{
    websocketpp::lib::error_code ec;
    // A failed init_asio is only logged, and construction goes on.
    m_server.init_asio(ec);
    if (ec)
        DebugLog("WebSocketServer: " + ec.message());
    m_server.set_error_channels(websocketpp::log::elevel::all);
    m_server.set_access_channels(websocketpp::log::alevel::all);
    // Every access channel but frame payloads, so the library's own log leaves out message bodies.
    m_server.clear_access_channels(websocketpp::log::alevel::frame_payload);
    m_server.set_max_message_size(kMaxGameMessageBytes);
    using websocketpp::lib::placeholders::_1;
    using websocketpp::lib::placeholders::_2;
    m_server.set_message_handler(websocketpp::lib::bind(&WebSocketServer::on_msg_handler, this, _1, _2));
    m_server.set_open_handler(websocketpp::lib::bind(&WebSocketServer::on_open, this, _1));
    m_server.set_close_handler(websocketpp::lib::bind(&WebSocketServer::on_close, this, _1));
    m_server.set_validate_handler(websocketpp::lib::bind(&WebSocketServer::on_validate, this, _1));
}

bool WebSocketServer::listen(uint16_t port)
{
    // Bound to loopback only, so only programs on this machine can connect.
    const asio::ip::tcp::endpoint loopback(asio::ip::make_address_v4("127.0.0.1"), port);
    for (int attempt = 1;; ++attempt) {
        websocketpp::lib::error_code ec;
        m_server.listen(loopback, ec);
        if (!ec)
            m_server.start_accept(ec);
        if (!ec)
            return true;
        DebugLog("WebSocketServer cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + ec.message());
        // An acceptor left open when start_accept failed is closed, so the next attempt starts
        // from a closed one.
        if (m_server.is_listening())
            m_server.stop_listening(ec);
        // With the defaults this is five attempts and four one-second pauses, about 4 s, before
        // false.
        if (attempt >= m_listenAttempts)
            return false;
        Sleep(static_cast<DWORD>(m_listenPauseMs));
    }
}

bool WebSocketServer::run(uint16_t port, std::string path)
{
    DebugLog("WebSocketServer run~~~");
    m_path = std::move(path);
    if (!listen(port))
        return false;
    asio::error_code ec;
    // Read back so that port 0, where the system picks the port, still reports the real one.
    const uint16_t bound = m_server.get_local_endpoint(ec).port();
    if (m_onListening)
        Guarded("m_onListening", [&] { m_onListening(bound); });
    // An exception out of the loop is logged and run still returns true, because true means it
    // listened, not that the loop ended cleanly.
    try {
        m_server.run();
    } catch (const std::exception& error) {
        DebugLog(std::string("WebSocketServer: ") + error.what());
    }
    return true;
}

void WebSocketServer::stop()
{
    m_server.stop();
}

void WebSocketServer::on_msg_handler(websocketpp::connection_hdl hdl, Endpoint::message_ptr msg)
{
    Guarded("on_msg_handler", [&] {
        const std::string& payload = msg->get_payload();
        DebugLog("on_msg_handler, msg->get_payload():" + payload);
        // The request's resource, compared exactly with m_path below; messages on other resources
        // are converted and logged but not delivered.
        const std::string resource = m_server.get_con_from_hdl(hdl)->get_request().get_uri();
        std::string text;
        if (msg->get_opcode() == websocketpp::frame::opcode::text) {
            text = Utf8ToChs(payload);
            DebugLog("on_msg_handler, message:" + text);
            // Not UTF-8, or not to be had in the Chinese code page: nothing to act on.
            if (text.empty())
                return;
        } else {
            // An empty binary message gives empty text that is still delivered, unlike an empty
            // text frame.
            text = HexWithBlanks(payload);
        }
        if (resource == m_path && m_onMessage)
            m_onMessage(text);
    });
}

void WebSocketServer::on_open(websocketpp::connection_hdl)
{
    DebugLog("on_open~~~");
    if (m_onOpen)
        Guarded("on_open", [&] { m_onOpen(); });
}

void WebSocketServer::on_close(websocketpp::connection_hdl)
{
    DebugLog("on_close~~~");
    if (m_onClose)
        Guarded("on_close", [&] { m_onClose(); });
}

bool WebSocketServer::on_validate(websocketpp::connection_hdl hdl)
{
    // Starts as refused, so a failure inside the check refuses the handshake.
    bool accepted = false;
    Guarded("on_validate", [&] {
        const std::string origin = m_server.get_con_from_hdl(hdl)->get_request_header("Origin");
        // A web page in the player's browser must not drive or end the launcher; the game itself sends
        // no origin, or those of local pages. Any page can send "null" (a sandboxed frame, a data:
        // address), so it counts as a web origin: allowed only when the build lists it.
        accepted = origin.empty() || StartsWithNoCase(origin, "file:") ||
                   std::find(m_allowedOrigins.begin(), m_allowedOrigins.end(), origin) != m_allowedOrigins.end();
        if (!accepted)
            DebugLog("WebSocketServer refuses a handshake from the origin " + origin);
    });
    return accepted;
}

WebSocketServer& GameWebSocketServer()
{
    // A function-local static, made on the first call; g_server below makes that call during
    // static initialisation.
    static WebSocketServer server;
    return server;
}

// Made during static initialisation, before the program's entry, as the only instance.
static WebSocketServer& g_server = GameWebSocketServer();

void StopWebSocketServer()
{
    // Goes through g_server, so no earlier call of GameWebSocketServer is needed.
    g_server.stop();
}

// Each byte gives three characters, trailing blank included: bytes 0x01 and 0xAB give "01 AB ".
std::string HexWithBlanks(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    // Read as unsigned, so bytes above 0x7F index the table with a high half from 8 to 15.
    for (unsigned char byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
        text.push_back(' ');
    }
    return text;
}

}  // namespace TessikSdk
