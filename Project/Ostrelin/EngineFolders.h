// Where the browser engine keeps its cache and user data: beside the temporary folder, which for
// the usual "...\AppData\Local\Temp\" means under the user's local application-data folder.
#pragma once

#include <string>

struct EngineFolders {
    // UTF-8, as the browser module reads them, so folders outside the code page survive.
    std::string cachePath;
    std::string userDataPath;
};

// The folders for a temporary folder as the system reported it (with its trailing backslash, empty
// when the query failed): its last five characters give way to "vemoqz\cache\vemoqz". A temporary
// folder of five characters or fewer (nothing would be left of it), or none, falls back to
// `localAppDataDir`; when that is empty too, both paths are empty and the engine keeps its defaults.
EngineFolders EngineFoldersFor(const std::wstring& tempPath, const std::wstring& localAppDataDir);

// The same for this user's temporary folder.
EngineFolders QueryEngineFolders();
