/*
 * Tests percent encoding, the bootup beacon URL builder and StatisticsReporter. StatisticsReporter
 * loads the machine's identity fields, then builds or sends a signed bootup request to the test
 * HTTPS server. Helpers split a built URL or a logged beacon line back into ordered (name, value)
 * pairs, so tests can check both the field order and the decoded values. LoadedReporter builds a
 * reporter from fixed test settings and calls Load before any field is read or any URL is built.
 * Tests that send count beacons through BeaconsSince, because the server's log holds every beacon
 * of the run.
 */
#include "AesCbcHex.h"
#include "BootupBeacon.h"
#include "MacAddress.h"
#include "MachineId.h"
#include "Md5Hex.h"
#include "OsVersion.h"
#include "StatisticsReporter.h"
#include "StatisticsTool.h"
#include "TestServer.h"
#include "TextConvert.h"
#include "UrlEncode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Query = std::vector<std::pair<std::string, std::string>>;

// These are the plain keys the tests recompute expected values from. kMacKey enciphers the MAC
// address into um, and kSigningSecret ends every signed text. kExtraKey is the key the tests
// expect at key index 1. Each is 16 or 32 characters long.
const char kMacKey[] = "test-mac-key-016";
const char kSigningSecret[] = "test-signing-secret-for-loopback";
const char kExtraKey[] = "extra-data-key-1";

// Enciphered outside the project under "test-table-key16".
BeaconSettings TestSettings()
{
    BeaconSettings settings;
    settings.host = TestHttpsHost();
    settings.macKey = kMacKey;
    settings.tableKey = "test-table-key16";
    // The tests expect Load to turn this into kSigningSecret using tableKey, because
    // BuildsTheSignedRequest signs with the plain secret.
    settings.signingSecret =
        "BBC5A8692F3D53A2DB0399CBA9D127994A1F4346B3C4CB020A94412FD960016C1A0CE3E38E39C2DF9FA3B1492195D8DD";
    // Only index 1 is filled. Index 0 signs the extra text as given, and indexes -1 and 10 give an
    // empty URL.
    settings.keyTable[1] = "01A085B1658C2CA6AFB07F96DF9457B5CFCCDC3B6624A93C4E2BA464656D9F44";
    return settings;
}

StatisticsReporter LoadedReporter(bool online = true)
{
    // The lambda is the reporter's online check. Passing false lets OfflineSendsNothing see Send
    // return false with no beacon logged.
    StatisticsReporter reporter(TestSettings(), TestServerClient(), [online] { return online; });
    // Load must run before uid, um, channel or version are read or a URL is built.
    reporter.Load();
    return reporter;
}

// Reverses percent escapes one byte at a time, so "a%20b" gives "a b". Any other character, '+'
// included, is kept as it is.
std::string Decode(const std::string& value)
{
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            text += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            text += value[i];
        }
    }
    return text;
}

// Pairs keep their arrival order so the names can be compared with kFieldOrder. The text is split
// on '&' before decoding, so an encoded "%26" stays inside its value.
Query ParseQuery(const std::string& query)
{
    Query fields;
    std::istringstream parts(query);
    for (std::string part; std::getline(parts, part, '&');) {
        const size_t equals = part.find('=');
        fields.emplace_back(part.substr(0, equals), Decode(part.substr(equals + 1)));
    }
    return fields;
}

// Takes everything after the first '?'. With no '?', npos + 1 wraps to 0 and the whole text is
// parsed.
Query QueryOf(const std::wstring& url)
{
    const std::string text = WideToUtf8(url);
    return ParseQuery(text.substr(text.find('?') + 1));
}

// With duplicate names the first value wins, because map range construction does not replace an
// existing key.
std::map<std::string, std::string> AsMap(const Query& query)
{
    return std::map<std::string, std::string>(query.begin(), query.end());
}

std::vector<std::string> Keys(const Query& query)
{
    std::vector<std::string> keys;
    for (const auto& field : query)
        keys.push_back(field.first);
    return keys;
}

// Fixes start type 0 and game 1322 so that only the extra text and keyIndex vary between calls.
std::string Signature(const StatisticsReporter& reporter, const std::wstring& extra, int keyIndex)
{
    return AsMap(QueryOf(reporter.BuildBootupUrl(0, 1322, extra, keyIndex)))["signature"];
}

// Fetches the server's /beacons log, which holds one beacon query string per line. It uses EXPECT
// rather than ASSERT because gtest's ASSERT needs a void function.
std::vector<std::string> BeaconsReceived()
{
    std::string body;
    EXPECT_EQ(0, TestServerClient().Get(TestEnv("VEMO_TEST_HTTPS_URL") + "/beacons", body));
    std::vector<std::string> beacons;
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);)
        beacons.push_back(line);
    return beacons;
}

// The stand-in keeps every beacon of the run, whichever test sent it: a test looks only at those that
// arrived after it began.
class BeaconsSince {
public:
    // Counts the beacons already logged when the test begins.
    BeaconsSince() : before_(BeaconsReceived().size()) {}
    std::vector<std::string> Received() const
    {
        const std::vector<std::string> all = BeaconsReceived();
        // std::min keeps a log shorter than the earlier count from giving an iterator past the
        // end; the result is then empty.
        return std::vector<std::string>(all.begin() + std::min(before_, all.size()), all.end());
    }

private:
    size_t before_;
};

// These are the twelve query names in the order a beacon URL must carry them.
const std::vector<std::string> kFieldOrder = {"product", "event",   "uid", "zcid", "um",        "platform",
                                              "channel", "version", "key", "data", "osversion", "signature"};

}  // namespace

// Only letters, digits and -._~ pass through unchanged. Every other byte becomes %XX in uppercase
// hex, and that includes each byte of a multi-byte UTF-8 sequence, so the three-byte input gives
// three escapes.
TEST(PercentEncodeTest, KeepsOnlyUnreservedCharacters)
{
    const struct {
        std::string input;
        std::string encoded;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b&c=d+e", "a%20b%26c%3Dd%2Be"},
        {"?#/%\"{}:,", "%3F%23%2F%25%22%7B%7D%3A%2C"},
        {"\xe5\xbe\xae", "%E5%BE%AE"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.encoded, PercentEncode(c.input)) << c.input;
}

// Pins the exact URL. zcid repeats uid, and data is a JSON object of osversion, time, type (the
// start type) and game_id, percent-encoded whole.
TEST(BootupQueryTest, TwelveFieldsInOrderPercentEncoded)
{
    BootupFields fields;
    fields.uid = L"E2BAB2E46A7336377628355CA986DA2D";
    fields.um = L"1B2EB915857C1F6D650113B96E008A21";
    fields.channel = L"40022";
    fields.version = L"3.7.0.1";
    fields.osVersion = L"10.0.19041.2364";
    fields.time = 1700000000;
    fields.startType = 1;
    fields.gameId = 1322;
    fields.signature = L"0CC175B9C0F1B6A831C399E269772661";
    EXPECT_EQ(L"https://stats.example.test:8443/hm4.gif?product=QZpackages&event=bootup"
              L"&uid=E2BAB2E46A7336377628355CA986DA2D&zcid=E2BAB2E46A7336377628355CA986DA2D"
              L"&um=1B2EB915857C1F6D650113B96E008A21&platform=Windows&channel=40022&version=3.7.0.1&key=0"
              L"&data=%7B%22osversion%22%3A%2210.0.19041.2364%22%2C%22time%22%3A1700000000%2C%22type%22%3A1"
              L"%2C%22game_id%22%3A1322%7D&osversion=10.0.19041.2364&signature=0CC175B9C0F1B6A831C399E269772661",
              BootupUrl(L"stats.example.test:8443", fields));
}

// A uid holding '&' and '=' must come back as one value, so the field list stays at twelve.
TEST(BootupQueryTest, ValuesCannotAddFields)
{
    BootupFields fields;
    fields.uid = L"x&event=forged";
    const Query query = QueryOf(BootupUrl(L"host", fields));
    EXPECT_EQ(kFieldOrder, Keys(query));
    EXPECT_EQ("x&event=forged", AsMap(query)["uid"]);
}

// um must be the MAC address enciphered under kMacKey, in hex. Its 32 hex digits make one 16-byte
// block.
TEST(StatisticsReporterTest, LoadsTheMachinesFields)
{
    const StatisticsReporter reporter = LoadedReporter();
    EXPECT_EQ(GetMachineId(), reporter.uid);
    EXPECT_EQ(AnsiToWide(AesEncryptHex(kMacKey, WideToAnsi(GetMacAddress()))), reporter.um);
    EXPECT_EQ(32u, reporter.um.size()) << "one block even without a MAC address";
    EXPECT_EQ(L"40022", reporter.channel);
    EXPECT_EQ(L"3.7.0.1", reporter.version);
}

TEST(StatisticsReporterTest, BuildsTheSignedRequest)
{
    const StatisticsReporter reporter = LoadedReporter();
    // Two clock reads bracket the build, so the time in data is checked to fall in that range
    // rather than to match exactly.
    const auto before = static_cast<long long>(std::time(nullptr));
    const std::wstring url = reporter.BuildBootupUrl(0, 1322, L"", 0);
    const auto after = static_cast<long long>(std::time(nullptr));
    ASSERT_EQ(0u, url.rfind(L"https://" + AnsiToWide(TestHttpsHost()) + L"/hm4.gif?", 0)) << url;
    const Query query = QueryOf(url);
    ASSERT_EQ(kFieldOrder, Keys(query));
    auto fields = AsMap(query);
    EXPECT_EQ("QZpackages", fields["product"]);
    EXPECT_EQ(WideToAnsi(reporter.uid), fields["uid"]);
    EXPECT_EQ(fields["uid"], fields["zcid"]);
    EXPECT_EQ(WideToAnsi(reporter.um), fields["um"]);
    EXPECT_EQ("0", fields["key"]);
    EXPECT_EQ(WideToAnsi(GetOsVersion()), fields["osversion"]);
    const std::string data = fields["data"];
    const std::string prefix = "{\"osversion\":\"" + fields["osversion"] + "\",\"time\":";
    ASSERT_EQ(0u, data.rfind(prefix, 0)) << data;
    const long long time = std::stoll(data.substr(prefix.size()));
    EXPECT_GE(time, before);
    EXPECT_LE(time, after);
    EXPECT_EQ(",\"type\":0,\"game_id\":1322}", data.substr(data.find(",\"type\"")));
    // With empty extra text, the signed text is uid&um&&secret, where the empty extra leaves two
    // ampersands side by side. Start type, time and game id are not part of it.
    const std::string signedText = WideToAnsi(reporter.uid + L"&" + reporter.um) + "&&" + kSigningSecret;
    EXPECT_EQ(Md5HexUpper(signedText), fields["signature"]);
}

// The start type changes data, but the signature must not change, because it covers only identity,
// extra text and secret.
TEST(StatisticsReporterTest, SignatureIgnoresStartTypeAndTime)
{
    const StatisticsReporter reporter = LoadedReporter();
    const auto started = AsMap(QueryOf(reporter.BuildBootupUrl(0, 1322, L"", 0)));
    const auto withArguments = AsMap(QueryOf(reporter.BuildBootupUrl(1, 1322, L"", 0)));
    EXPECT_NE(started.at("data"), withArguments.at("data"));
    EXPECT_EQ(started.at("signature"), withArguments.at("signature"));
}

TEST(StatisticsReporterTest, SignatureFollowsIdentityAndSecret)
{
    const StatisticsReporter reporter = LoadedReporter();
    const std::string original = Signature(reporter, L"", 0);
    // The copies keep the loaded fields, so changing one field alone shows that this field feeds
    // the signature.
    StatisticsReporter otherId = reporter;
    otherId.uid = L"error";
    StatisticsReporter otherMac = reporter;
    otherMac.um = AnsiToWide(AesEncryptHex(kMacKey, "001A2B3C4D5E"));
    BeaconSettings otherSecret = TestSettings();
    // This is a different 32-byte secret enciphered under the same table key. Load can decipher
    // it, so only the secret differs.
    otherSecret.signingSecret = AesEncryptHex(otherSecret.tableKey, "another-signing-secret-of-32-byt");
    StatisticsReporter otherSigner(otherSecret, TestServerClient(), [] { return true; });
    otherSigner.Load();
    for (const StatisticsReporter* changed : {&otherId, &otherMac, &otherSigner})
        EXPECT_NE(original, Signature(*changed, L"", 0));
}

TEST(StatisticsReporterTest, ExtraDataSignedUnderTheChosenKey)
{
    const StatisticsReporter reporter = LoadedReporter();
    // "hello extra" under "extra-data-key-1", enciphered outside the project.
    const std::wstring encrypted = L"B1F5B7D3C662EE0D58C2CB76F038F883";
    EXPECT_EQ(encrypted, StatisticsReporter::EncryptHexWide(L"hello extra", AnsiToWide(kExtraKey)));
    // Under key index 1 the extra text is enciphered with kExtraKey before signing. Under index 0
    // it is signed as given.
    const std::wstring signedText =
        reporter.uid + L"&" + reporter.um + L"&" + encrypted + L"&" + AnsiToWide(kSigningSecret);
    EXPECT_EQ(WideToAnsi(Md5HexOfWide(signedText)), Signature(reporter, L"hello extra", 1));
    const std::wstring plain = reporter.uid + L"&" + reporter.um + L"&hello extra&" + AnsiToWide(kSigningSecret);
    EXPECT_EQ(WideToAnsi(Md5HexOfWide(plain)), Signature(reporter, L"hello extra", 0));
}

// An empty key returns the text unchanged, and a 15-byte key gives an empty string. Empty text
// still yields one padded block of 32 hex digits.
TEST(StatisticsReporterTest, EncryptHexWideKeyRules)
{
    EXPECT_EQ(L"as is", StatisticsReporter::EncryptHexWide(L"as is", L""));
    EXPECT_EQ(L"", StatisticsReporter::EncryptHexWide(L"text", L"fifteen-bytes!!"));
    EXPECT_EQ(L"3E88A3BD5547850B065A4EF3D387D6ED", StatisticsReporter::EncryptHexWide(L"", AnsiToWide(kMacKey)));
}

// Indexes -1 and 10 fall outside the key table: no URL is built, Send returns false, and the
// server logs nothing.
TEST(StatisticsReporterTest, KeyIndexOutsideTheTableSendsNothing)
{
    const BeaconsSince beacons;
    const StatisticsReporter reporter = LoadedReporter();
    for (const int index : {-1, 10}) {
        EXPECT_EQ(L"", reporter.BuildBootupUrl(0, 1322, L"", index)) << index;
        EXPECT_FALSE(reporter.Send(0, 1322, L"", index)) << index;
    }
    EXPECT_TRUE(beacons.Received().empty());
}

// Expects Send to return true once the beacon reaches the server. The one logged beacon must carry
// the same fields and signature as a URL built with start type 1.
TEST(StatisticsReporterTest, ServerErrorStillCountsAsSent)
{
    const BeaconsSince beacons;
    const StatisticsReporter reporter = LoadedReporter();
    ASSERT_TRUE(reporter.Send(1, 1322, L"", 0));
    const std::vector<std::string> received = beacons.Received();
    ASSERT_EQ(1u, received.size());
    const Query query = ParseQuery(received[0]);
    EXPECT_EQ(kFieldOrder, Keys(query));
    EXPECT_EQ(Signature(reporter, L"", 0), AsMap(query)["signature"]);
    EXPECT_EQ(",\"type\":1,\"game_id\":1322}", AsMap(query)["data"].substr(AsMap(query)["data"].find(",\"type\"")));
}

TEST(StatisticsReporterTest, OfflineSendsNothing)
{
    const BeaconsSince beacons;
    EXPECT_FALSE(LoadedReporter(false).Send(0, 1322, L"", 0));
    EXPECT_TRUE(beacons.Received().empty());
}

TEST(StatisticsReporterTest, UntrustedServerIsNotSent)
{
    const BeaconsSince beacons;
    // This client trusts a different CA, so the TLS check fails: Send returns false and nothing is
    // logged.
    StatisticsReporter reporter(TestSettings(), TestServerClient(TestEnv("VEMO_TEST_WRONG_CA_FILE")),
                                [] { return true; });
    reporter.Load();
    EXPECT_FALSE(reporter.Send(0, 1322, L"", 0));
    EXPECT_TRUE(beacons.Received().empty());
}

TEST(StatisticsToolTest, OneInstancePerProcess)
{
    // Instance must return the same non-null pointer on every call.
    StatisticsTool* first = StatisticsTool::Instance();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, StatisticsTool::Instance());
}
