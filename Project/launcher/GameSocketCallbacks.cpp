// What the launcher does with the game's WebSocket: the pay window, and the end of the game.
#include "BrisquetLauncherPalvo.h"

#include "DebugLog.h"
#include "GameCommand.h"
#include "PayWindow.h"

void BrisquetLauncherPalvo::OnWebSocketMessageCallback(std::string text)
{
    DebugLog("OnWebSocketMessageCallback: " + text);
    const GameCommand command = ReadGameCommand(text);
    if (command.kind == GameCommand::Kind::GameExit)
        ExitGame();
    // Modal on the server thread: later socket events wait until the player has closed it.
    if (command.kind == GameCommand::Kind::Pay)
        ShowPayWindow(command.payUrl, CurrentGameWindow());
}

void BrisquetLauncherPalvo::OnWebSocketOpenCallback()
{
    DebugLog("OnWebSocketOpenCallback");
    mConnected = true;
}

void BrisquetLauncherPalvo::OnWebSocketCloseCallback()
{
    DebugLog("OnWebSocketCloseCallback");
    ExitGame();
}
