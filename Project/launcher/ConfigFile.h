#pragma once
#include <map>
#include <string>

// The launcher's "data.cof" files: lines of key "=" value, read and rewritten whole.
class ConfigFile {
public:
    ConfigFile() = default;
    // A file that cannot be opened loads as an empty map.
    explicit ConfigFile(const std::string& path);

    void Set(const std::string& key, const std::string& value);
    // Returns false when the file could not be written; it is then left as it was.
    bool Save(const std::string& path) const;

    const std::map<std::string, std::string>& Entries() const { return m_entries; }

private:
    // std::string compares as unsigned bytes, the order the file's entries are written in.
    std::map<std::string, std::string> m_entries;
};

// The value of the key in folder\data.cof; empty when the file or the key is missing.
std::string GetConfig(const std::string& key, const std::string& folder);

// Stores the value under the key in folder\data.cof; false when the file could not be written.
bool SetConfig(const std::string& key, const std::string& value, const std::string& folder);
