// Where the archives and the tree they were made from lie, as paths this program can open.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path UnixPathFromEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::filesystem::path("Z:" + std::string(value)).make_preferred() : std::filesystem::path();
}

inline std::filesystem::path ArchiveFixture(const std::string& name)
{
    return UnixPathFromEnv("VEMO_TEST_ARCHIVES") / name;
}

inline std::wstring PluginPath()
{
    return UnixPathFromEnv("VEMO_TEST_PLUGIN").wstring();
}
