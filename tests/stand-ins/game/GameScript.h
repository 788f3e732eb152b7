// What the stand-in game does once connected: one step per line (or per ";" in the environment).
//   pay URL      send {"cmd":"pay","param":{"url":URL}}
//   exit         send {"cmd":"game_exit"}
//   text RAW     send RAW as a text frame
//   close        close the connection normally
//   crash        end the process at once with exit code 3, without closing anything
//   wait MS      do nothing for MS milliseconds (a player at play before the next step)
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

// The text frame a step sends; empty for steps that send none.
std::string FrameOf(const GameStep& step);
