/*
 * Reads and writes the key=value files behind GetConfig and SetConfig. A ConfigFile loads a whole
 * file into a sorted map when it is constructed, Set changes the map, and Save writes every entry
 * back. SetConfig therefore reads, changes and rewrites the whole file, so keys other than the one
 * set are kept.
 */
#include "ConfigFile.h"

#include "DebugLog.h"
#include "OwnedFile.h"
#include "TextHelpers.h"

#include <windows.h>

#include <cstdio>
#include <share.h>
#include <sstream>

namespace {

std::string ConfigPath(const std::string& folder)
{
    return folder + "\\data.cof";
}

bool PathExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadAll(const std::string& path)
{
    // Text mode turns the file's line ends into bare line feeds; other readers and writers may share it.
    const OwnedFile file(_fsopen(path.c_str(), "r", _SH_DENYNO));
    if (!file)
        return {};
    std::string content;
    char buffer[4096];
    size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        content.append(buffer, read);
    return content;
}

}  // namespace

ConfigFile::ConfigFile(const std::string& path)
{
    std::istringstream lines(ReadAll(path));
    std::string line;
    while (std::getline(lines, line)) {
        // Blank lines and lines starting with '#' never reach the map, so Save drops them from the
        // file.
        if (line.empty() || line[0] == '#')
            continue;
        // emplace keeps the first of duplicate keys: "a=1" followed by "a=2" loads as a=1, and
        // only the first "=" splits, so "a=b=c" gives key a with value "b=c".
        std::string::size_type equals = line.find('=');
        // A line without '=' becomes its own key and value: "abc" loads as abc=abc and is saved
        // back as "abc=abc".
        if (equals == std::string::npos)
            m_entries.emplace(line, line);
        else
            m_entries.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
}

void ConfigFile::Set(const std::string& key, const std::string& value)
{
    m_entries[key] = value;
}

bool ConfigFile::Save(const std::string& path) const
{
    std::string text;
    for (const auto& entry : m_entries)
        text += entry.first + "=" + entry.second + "\n";
    return WriteWholeFile(path, text, "w");
}

std::string GetConfig(const std::string& key, const std::string& folder)
{
    const std::string path = ConfigPath(folder);
    DebugLog(path);
    if (!PathExists(path)) {
        DebugLog(path + WideToAnsi(L" 不存在"));
        return {};
    }
    const ConfigFile config(path);
    auto found = config.Entries().find(key);
    return found == config.Entries().end() ? std::string() : found->second;
}

bool SetConfig(const std::string& key, const std::string& value, const std::string& folder)
{
    const std::string path = ConfigPath(folder);
    // A missing file starts from an empty map instead of an error.
    ConfigFile config = PathExists(path) ? ConfigFile(path) : ConfigFile();
    config.Set(key, value);
    return config.Save(path);
}
