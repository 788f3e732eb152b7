/*
 * Sends a signed bootup beacon to the statistics host over HTTP GET. Instance builds one reporter
 * from build settings and loads the machine identity once. BuildBootupUrl then decrypts the chosen
 * key and the signing secret, encrypts the extra data and signs the fields with MD5, and Send
 * checks connectivity before the request.
 */
#include "StatisticsReporter.h"

#include "AesCbcHex.h"
#include "BootupBeacon.h"
#include "MacAddress.h"
#include "MachineId.h"
#include "Md5Hex.h"
#include "OsVersion.h"
#include "TextConvert.h"
#include "VemoSettings.h"

#include <windows.h>
#include <wininet.h>

#include <ctime>

namespace {

bool IsInternetConnected()
{
    DWORD flags = 0;
    return InternetGetConnectedState(&flags, 0) != FALSE;
}

bool IsKeyIndex(int keyIndex)
{
    // Indices 0 to 9 are accepted; 10 or -1 make BuildBootupUrl return empty, so Send returns
    // false.
    return keyIndex >= 0 && keyIndex < 10;
}

}  // namespace

BeaconSettings BeaconSettings::FromBuild()
{
    return {VEMO_STATISTICS_HOST,
            VEMO_BEACON_MAC_KEY,
            VEMO_BEACON_TABLE_KEY,
            VEMO_BEACON_SIGNING_SECRET,
            {"", VEMO_BEACON_KEY_TABLE}};
}

StatisticsReporter& StatisticsReporter::Instance()
{
    // The lambda runs once, thread-safely, so Load has read the identity before any caller gets
    // the instance.
    static StatisticsReporter reporter = [] {
        StatisticsReporter loaded(BeaconSettings::FromBuild(), HttpGetClient(), IsInternetConnected);
        loaded.Load();
        return loaded;
    }();
    return reporter;
}

StatisticsReporter::StatisticsReporter(BeaconSettings settings, HttpGetClient client, std::function<bool()> isOnline)
    : settings_(std::move(settings)), client_(std::move(client)), isOnline_(std::move(isOnline))
{
}

void StatisticsReporter::Load()
{
    uid = GetMachineId();
    // The MAC goes out only as AES-encrypted hex under the MAC key.
    um = AnsiToWide(AesEncryptHex(settings_.macKey, WideToAnsi(GetMacAddress())));
    channel = L"40022";
    version = L"3.7.0.1";
}

bool StatisticsReporter::Send(int32_t startType, int32_t gameId, const std::wstring& extraData, int keyIndex) const
{
    if (!isOnline_())
        return false;
    const std::wstring url = BuildBootupUrl(startType, gameId, extraData, keyIndex);
    if (url.empty())
        return false;
    std::string response;
    // Success is a zero return from the client; the response body is not read.
    return client_.Get(WideToUtf8(url), response) == 0;
}

std::wstring StatisticsReporter::BuildBootupUrl(int32_t startType, int32_t gameId, const std::wstring& extraData,
                                                int keyIndex) const
{
    if (!IsKeyIndex(keyIndex))
        return {};
    // The per-index key and the signing secret are both decrypted with the table key on every
    // call.
    const std::wstring extraKey = AnsiToWide(AesDecryptHex(settings_.tableKey, settings_.keyTable[keyIndex]));
    const std::wstring secret = AnsiToWide(AesDecryptHex(settings_.tableKey, settings_.signingSecret));
    BootupFields fields;
    fields.uid = uid;
    fields.um = um;
    fields.channel = channel;
    fields.version = version;
    fields.osVersion = GetOsVersion();
    // Seconds since the epoch, cut to 32 bits.
    fields.time = static_cast<int32_t>(std::time(nullptr));
    fields.startType = startType;
    fields.gameId = gameId;
    // The signature covers uid, um, the encrypted extra data and the secret, joined by '&'; the
    // secret itself is not placed in the fields.
    fields.signature = Md5HexOfWide(uid + L"&" + um + L"&" + EncryptHexWide(extraData, extraKey) + L"&" + secret);
    return BootupUrl(AnsiToWide(settings_.host), fields);
}

std::wstring StatisticsReporter::EncryptHexWide(const std::wstring& text, const std::wstring& key)
{
    // With an empty key the text goes into the signature unencrypted.
    if (key.empty())
        return text;
    return AnsiToWide(AesEncryptHex(WideToAnsi(key), WideToAnsi(text)));
}
