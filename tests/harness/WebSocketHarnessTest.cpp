/*
 * Starts a websocketpp server on a loopback port that the system picks and runs it on a second
 * thread. On this thread, a client sends one text message when the connection opens and closes
 * when the reply comes. The test then checks both the echoed payload and the resource path the
 * server saw.
 */
#include <gtest/gtest.h>

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>
#include <websocketpp/server.hpp>

#include <string>
#include <thread>

using Server = websocketpp::server<websocketpp::config::asio>;
using Client = websocketpp::client<websocketpp::config::asio_client>;

// A server on 127.0.0.1 echoes a text message back to a client of the same library.
TEST(WebSocketTest, ServerOnLoopbackAnswersAClient)
{
    Server server;
    server.clear_access_channels(websocketpp::log::alevel::all);
    server.clear_error_channels(websocketpp::log::elevel::all);
    server.init_asio();
    std::string resource;
    server.set_message_handler([&](websocketpp::connection_hdl hdl, Server::message_ptr msg) {
        resource = server.get_con_from_hdl(hdl)->get_resource();
        server.send(hdl, "echo:" + msg->get_payload(), websocketpp::frame::opcode::text);
    });
    // Port 0 lets the system choose a free port, so parallel runs do not collide; the real port is
    // read back below.
    server.listen(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    server.start_accept();
    asio::error_code ec;
    const unsigned short port = server.get_local_endpoint(ec).port();
    ASSERT_FALSE(ec) << ec.message();
    // The server loop needs its own thread because client.run() below blocks this one until the
    // client's connection is closed.
    std::thread serving([&] { server.run(); });

    Client client;
    client.clear_access_channels(websocketpp::log::alevel::all);
    client.clear_error_channels(websocketpp::log::elevel::all);
    client.init_asio();
    std::string reply;
    client.set_open_handler([&](websocketpp::connection_hdl hdl) {
        client.send(hdl, "{\"cmd\":\"game_exit\"}", websocketpp::frame::opcode::text);
    });
    client.set_message_handler([&](websocketpp::connection_hdl hdl, Client::message_ptr msg) {
        reply = msg->get_payload();
        // Closing after the first reply is what lets client.run() return; without it the test
        // would hang.
        client.close(hdl, websocketpp::close::status::normal, "");
    });
    websocketpp::lib::error_code wsError;
    auto connection = client.get_connection("ws://127.0.0.1:" + std::to_string(port) + "/vemo/Palvo", wsError);
    ASSERT_FALSE(wsError) << wsError.message();
    client.connect(connection);
    client.run();

    // Stopping the listener and the loop, then joining, ends the server thread. The join also
    // makes the handler's write of resource visible here before it is read.
    server.stop_listening(ec);
    server.stop();
    serving.join();
    EXPECT_EQ("echo:{\"cmd\":\"game_exit\"}", reply);
    EXPECT_EQ("/vemo/Palvo", resource);
}
