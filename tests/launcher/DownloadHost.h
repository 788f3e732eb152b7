// The loopback download host of tests/support/package_host_handler.py, as the download tests see it.
#pragma once

#include "CurlEasy.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

inline std::string EnvText(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

inline std::string HostUrl(const std::string& path)
{
    return EnvText("VEMO_TEST_HTTP_URL") + path;
}

inline std::string HttpsHostUrl(const std::string& path)
{
    return EnvText("VEMO_TEST_HTTPS_URL") + path;
}

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file the host serves, read from the folder it serves.
inline std::string ServedFile(const std::string& name)
{
    std::string folder = "Z:" + EnvText("VEMO_TEST_SERVE_DIR");
    for (char& c : folder)
        c = c == '/' ? '\\' : c;
    return ReadFileBytes(folder + "\\" + name);
}

inline std::string ServedPackage()
{
    return ServedFile("package.bin");
}

// ASCII and ANSI texts as the wide Windows API takes them.
inline std::wstring AnsiWide(const std::string& text)
{
    std::wstring wide(text.size() * 2 + 1, L'\0');
    wide.resize(
        static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()))) -
        1);
    return wide;
}

// The Range header of every request the host has served to this test, "-" where there was none.
inline std::vector<std::string> HostRanges()
{
    std::string listing;
    curlkit::CurlEasy curl;
    curl.SetUrl(HostUrl("/_requests"));
    curl.CollectBody(listing, 1u << 20);
    curl.Perform();
    std::vector<std::string> ranges;
    std::istringstream lines(listing);
    std::string path, range;
    while (lines >> path >> std::ws && std::getline(lines, range))
        ranges.push_back(range);
    return ranges;
}
