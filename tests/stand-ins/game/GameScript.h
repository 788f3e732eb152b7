// What the stand-in game does once connected: one step per line (or per ";" in the environment).
//   pay URL      send {"cmd":"pay","param":{"url":URL}}
//   exit         send {"cmd":"game_exit"}
//   text RAW     send RAW as a text frame
//   close        close the connection normally
//   crash        end the process at once with exit code 3, without closing anything
//   wait MS      do nothing for MS milliseconds (a player at play before the next step)
//   replace      show a new window in place of the game's window, which goes; the game runs on
// Three steps act before the game connects, and only at the script's start:
//   handover     start a copy of the game with the same command line and the steps after this one as
//                its script, and end at once, without a connection: as the first step before the
//                game shows its window, after an "await" once its window has gone
//   await NAME   wait until the named event NAME is set (at most two minutes)
//   quit         close the game's window and end, without a connection
// After the last step the game runs until the launcher's side of the connection closes.
#pragma once

#include <string>
#include <vector>

struct GameStep {
    std::string verb;
    std::string argument;
};

// From the environment variable VEMO_GAME_SCRIPT, else the file game_script.txt beside the program.
std::vector<GameStep> LoadGameScript();

// The steps as a script again, ";" between them.
std::string JoinSteps(std::vector<GameStep>::const_iterator begin, std::vector<GameStep>::const_iterator end);

// The text frame a step sends; empty for steps that send none.
std::string FrameOf(const GameStep& step);
