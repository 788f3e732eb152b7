#include "GameScript.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace {

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.rfind('\\'));
}

std::vector<GameStep> Parse(const std::string& text, char separator)
{
    std::vector<GameStep> steps;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line, separator)) {
        // A trailing "\r" is dropped so that files with CRLF endings parse like LF ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::string::size_type blank = line.find(' ');
        // The verb runs to the first space and the rest is the argument: "wait 500" gives "wait"
        // and "500"; with no space the argument is empty.
        steps.push_back({line.substr(0, blank), blank == std::string::npos ? "" : line.substr(blank + 1)});
    }
    return steps;
}

}  // namespace

std::vector<GameStep> LoadGameScript()
{
    char buffer[4096];
    const DWORD length = GetEnvironmentVariableA("VEMO_GAME_SCRIPT", buffer, sizeof buffer);
    // The length is 0 when the variable is unset and the needed size when it does not fit, so only
    // a value that fits is used.
    if (length > 0 && length < sizeof buffer)
        return Parse(std::string(buffer, length), ';');
    std::ifstream file(ProgramFolder() + "\\game_script.txt");
    std::stringstream content;
    // A file that cannot be opened leaves the content empty, which parses to no steps.
    content << file.rdbuf();
    return Parse(content.str(), '\n');
}

std::string JoinSteps(std::vector<GameStep>::const_iterator begin, std::vector<GameStep>::const_iterator end)
{
    std::string script;
    for (auto step = begin; step != end; ++step)
        script += (script.empty() ? "" : ";") + step->verb + (step->argument.empty() ? "" : " " + step->argument);
    return script;
}

std::string FrameOf(const GameStep& step)
{
    if (step.verb == "pay")
        return "{\"cmd\":\"pay\",\"param\":{\"url\":\"" + step.argument + "\"}}";
    if (step.verb == "exit")
        return "{\"cmd\":\"game_exit\"}";
    if (step.verb == "text")
        return step.argument;
    return {};
}
