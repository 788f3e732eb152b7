#include "GameCommand.h"

#include "LenientJson.h"

#include <exception>

namespace {

GameCommand ReadObject(const Json::Value& root)
{
    GameCommand command;
    const std::string cmd = root["cmd"].asString();
    if (cmd == "game_exit") {
        command.kind = GameCommand::Kind::GameExit;
    } else if (cmd == "pay") {
        // A "param" that is not an object makes the reader throw, and the command is ignored.
        command.payUrl = root["param"]["url"].asString();
        command.kind = GameCommand::Kind::Pay;
    }
    return command;
}

}  // namespace

GameCommand ReadGameCommand(const std::string& text)
{
    // The reader throws too, for a text nested deeper than it goes: that asks for nothing either.
    try {
        Json::Value root;
        if (!ParseLenientJson(text, root) || !root.isObject())
            return {};
        return ReadObject(root);
    } catch (const std::exception&) {
        return {};
    }
}
