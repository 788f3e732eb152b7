/*
 * Decides whether a start is the game-exit notice and, if it is, relays it. IsGameExit masks the
 * command for the log, and CarriesNotice parses it as JSON. RelayToGameCentre then reads the login
 * source and window id from the settings file and sends the copy-data notice to that window. The
 * notice is sent only when the source is non-empty and a window id was stored, yet a detected
 * notice returns true either way.
 */
#include "GameExitRelay.h"

#include "LoaderCommon.h"
#include "CopyDataNotice.h"
#include "LoaderJsonMask.h"
#include "LoaderJsonReader.h"
#include "Logger.h"
#include "SettingsFile.h"

namespace {

const char kLogName[] = "IsGameExit";

// {"type":1} as the launcher writes it; 1.0 counts as 1, "1" and true do not.
bool CarriesNotice(const std::wstring& commandJson, const std::wstring& logged)
{
    Json::Value root;
    if (!ParseLoaderJson(WideToAnsi(commandJson), root)) {
        VEMO_LOG_AS(kLogName, 0, L"reader.parse:" << logged << L" false");
        // Text that fails to parse still counts when it is exactly "type:1" or "{type:1}".
        const bool notice = commandJson == L"type:1" || commandJson == L"{type:1}";
        if (notice)
            VEMO_LOG_AS(kLogName, 0, L"get type:1");
        return notice;
    }
    if (!root.isObject())
        return false;
    const Json::Value& type = root["type"];
    return !type.isNull() && type.isInt() && type.asInt() == 1;
}

void RelayToGameCentre(const std::wstring& settingsPath)
{
    std::wstring loginSource;
    // An empty login source means there is no normal start to report to, so nothing is sent.
    if (!ReadLoginSource(settingsPath, loginSource) || loginSource.empty())
        return;
    std::wstring windowId;
    if (!ReadWindowId(settingsPath, windowId)) {
        VEMO_LOG_AS(kLogName, 2, L"Corvane wnd not get");
        return;
    }
    VEMO_LOG_AS(kLogName, 2, L"Corvane wnd get");
    // A failed send is only logged, and the notice still counts as handled.
    if (!SendCopyDataNotice(WindowFromDecimal(windowId)))
        VEMO_LOG_AS(kLogName, 0, L"Corvane wnd gone or not answering:" << windowId);
}

}  // namespace

bool IsGameExit(const std::wstring& commandJson)
{
    return IsGameExit(commandJson, GetSettingsFilePath());
}

bool IsGameExit(const std::wstring& commandJson, const std::wstring& settingsPath)
{
    const std::wstring logged = MaskLoaderJson(WideToAnsi(commandJson));
    VEMO_LOG_AS(kLogName, 2, L"IsGameExit:" << logged);
    if (!CarriesNotice(commandJson, logged))
        return false;
    VEMO_LOG_AS(kLogName, 2, L"game exit notify:" << logged);
    RelayToGameCentre(settingsPath);
    return true;
}
