// The boot-up statistics beacon: the parameters the client reports about itself, filled once per
// process, and the signed request that carries them.
#pragma once

#include "HttpGetClient.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// What the statistics service expects of the client. The secrets are kept enciphered under
// `tableKey` and opened only while a request is built.
struct BeaconSettings {
    std::string host;                      // "name" or "name:port", reached over https
    std::string macKey;                    // AES key of the MAC field
    std::string tableKey;                  // AES key that opens the two below
    std::string signingSecret;             // enciphered hex
    std::array<std::string, 10> keyTable;  // enciphered keys for extra data; entry 0 empty: none

    // The values this build was configured with.
    static BeaconSettings FromBuild();
};

class StatisticsReporter {
public:
    // Made and loaded on first use, with the build's settings, asking WinINet whether the machine
    // is online.
    static StatisticsReporter& Instance();

    StatisticsReporter(BeaconSettings settings, HttpGetClient client, std::function<bool()> isOnline);

    // Fills the fields below from this machine.
    void Load();

    // True when the request went out and the transfer completed, whatever the service answered.
    // Nothing is sent while the machine is offline, or for a key index outside 0 to 9.
    bool Send(int32_t startType, int32_t gameId, const std::wstring& extraData, int keyIndex) const;

    // The signed request address; empty for a key index outside 0 to 9.
    std::wstring BuildBootupUrl(int32_t startType, int32_t gameId, const std::wstring& extraData, int keyIndex) const;

    // The text itself under an empty key; otherwise the hex ciphertext of its ANSI bytes (empty
    // when the key is not 16, 24 or 32 bytes long).
    static std::wstring EncryptHexWide(const std::wstring& text, const std::wstring& key);

    std::wstring uid;
    std::wstring um;
    std::wstring channel;
    std::wstring version;

private:
    BeaconSettings settings_;
    HttpGetClient client_;
    std::function<bool()> isOnline_;
};
