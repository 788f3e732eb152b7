/*
 * Tests the parts of the machine id. ChooseMacAddress picks one adapter address with the help of a
 * reader of PnP instance ids. FormatCpuId turns CPUID registers into hex, and MachineIdFromParts
 * joins the UUID, MAC and CPU texts and digests them. KeptOnSuccess keeps the first successful
 * result. The registry is replaced by a lambda over a map, so the adapter rules run without real
 * hardware; GetMachineId and GetCpuIdString run on the real machine and are checked only for shape
 * and stability.
 */
#include "CpuId.h"
#include "KeptOnSuccess.h"
#include "MacAddress.h"
#include "MachineId.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::string kMac = std::string("\x00\x1A\x2B\x3C\x4D\x5E", 6);
const std::string kOtherMac = std::string("\x0A\x0B\x0C\x0D\x0E\x0F", 6);
// Adapter types as passed in NetworkAdapter; the rows show that 6 can yield an address and 71
// never does.
const unsigned kEthernet = 6;
const unsigned kWireless = 71;

PnpInstanceIdReader Registry(const std::map<std::string, std::string>& values)
{
    // A name missing from the map reads as nullopt, which the rows treat as an unreadable device
    // path.
    return [values](const std::string& name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
}

bool IsUpperHexDigest(const std::wstring& text)
{
    // 32 uppercase hex digits, the length of an MD5 digest in hex.
    return std::regex_match(text, std::wregex(L"[0-9A-F]{32}"));
}

}  // namespace

TEST(ChooseMacAddressTest, AdapterTable)
{
    const auto registry = Registry({
        {"{A}", "PCI\\VEN_8086&DEV_15B8\\3&11583659&0&FE"},
        {"{B}", "USB\\VID_0BDA&PID_8153\\000001"},
        {"{C}", "ROOT\\NET\\0000"},
        {"{D}", "pci\\ven_10ec&dev_8168\\01"},
        {"{W}", "PCI\\VEN_8086&DEV_2723\\3&11583659&0&A3"},
        {"{Z}", "PCI\\VEN_1AF4&DEV_1000\\3&1"},
    });
    const struct {
        const char* what;
        std::vector<NetworkAdapter> adapters;
        std::wstring mac;
    } cases[] = {
        {"one wired PCI adapter", {{"{A}", kEthernet, kMac}}, L"001A2B3C4D5E"},
        {"USB adapter", {{"{B}", kEthernet, kMac}}, L"001A2B3C4D5E"},
        {"bus compared without case", {{"{D}", kEthernet, kMac}}, L"001A2B3C4D5E"},
        {"first name wins", {{"{B}", kEthernet, kOtherMac}, {"{A}", kEthernet, kMac}}, L"001A2B3C4D5E"},
        {"first name wins in list order", {{"{A}", kEthernet, kMac}, {"{B}", kEthernet, kOtherMac}}, L"001A2B3C4D5E"},
        {"wireless adapter", {{"{W}", kWireless, kMac}}, L""},
        {"all-zero address", {{"{A}", kEthernet, std::string(6, '\0')}}, L""},
        {"software adapter", {{"{C}", kEthernet, kMac}}, L""},
        {"unreadable device path", {{"{X}", kEthernet, kMac}}, L""},
        {"skipped ones do not win",
         {{"{C}", kEthernet, kMac}, {"{W}", kWireless, kMac}, {"{Z}", kEthernet, kOtherMac}},
         L"0A0B0C0D0E0F"},
        {"no adapters", {}, L""},
    };
    // An adapter is accepted when it is wired, has a nonzero address and has a device path on a
    // PCI or USB bus, compared without case. Among accepted adapters the one whose name sorts
    // first wins, so {A} beats {B} in either list order. When no adapter is accepted the result is
    // empty.
    for (const auto& c : cases)
        EXPECT_EQ(c.mac, ChooseMacAddress(c.adapters, registry)) << c.what;
}

TEST(ChooseMacAddressTest, ReadsTheRegistryOnlyForWiredAdaptersWithAnAddress)
{
    std::vector<std::string> asked;
    const PnpInstanceIdReader reader = [&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        return std::string("PCI\\1");
    };
    ChooseMacAddress({{"{W}", kWireless, kMac}, {"{0}", kEthernet, std::string(6, '\0')}, {"{A}", kEthernet, kMac}},
                     reader);
    // The wireless adapter and the all-zero address are ruled out before the reader is called, so
    // only {A} is looked up.
    EXPECT_EQ(std::vector<std::string>{"{A}"}, asked);
}

// Digests of the joined texts computed outside the project.
TEST(MachineIdFromPartsTest, JoiningAndPlaceholderRules)
{
    const std::wstring uuid = L"4C4C4544-0042-3510-8048-B4C04F4B4E32";
    const std::wstring mac = L"001A2B3C4D5E";
    const std::wstring cpu = L"BFEBFBFF000906EA";
    // Every placeholder row expects this one digest, so once a placeholder appears the id depends
    // on the MAC alone.
    const std::wstring macDigest = L"7598B725A578EE13656D280B6520F326";
    const struct {
        const char* what;
        std::wstring uuid, mac, cpu, id;
    } cases[] = {
        {"all three parts", uuid, mac, cpu, L"E2BAB2E46A7336377628355CA986DA2D"},
        {"no adapter", uuid, L"", cpu, L"C20752F5F1D077CD2FBAC5107810CBA4"},
        {"no management service", L"", L"", cpu, L"F76EFAE95A4BC7DD7DE2F431F2D966F7"},
        {"nothing at all still joins", L"", L"", L"", L"D3E6C58433B57B7AEAA0F363C50C1665"},
        {"O.E.M placeholder", L"To be filled by O.E.M.", mac, cpu, macDigest},
        {"System placeholder inside the UUID", L"System Serial", mac, cpu, macDigest},
        {"None placeholder", L"None", mac, cpu, macDigest},
        {"placeholder in the processor part", uuid, mac, L"System", macDigest},
        {"lower-case system is no placeholder", L"system", mac, L"BFEBFBFF", L"BF3D84272F53CEDC67D4044F73066D80"},
        {"placeholder without adapter", L"O.E.M", L"", cpu, L"error"},
    };
    // Without placeholders the three parts are joined and digested, even when they are empty. The
    // case-sensitive placeholder texts O.E.M, System and None, found in the UUID or CPU part,
    // leave only the MAC to count. With a placeholder and no MAC the id is the text error.
    for (const auto& c : cases)
        EXPECT_EQ(c.id, MachineIdFromParts(c.uuid, c.mac, c.cpu)) << c.what;
}

TEST(KeptOnSuccessTest, KeepsTheFirstSuccessOnly)
{
    // The constructor's text marks failure: a result equal to it is returned but not kept, so the
    // next call tries again.
    KeptOnSuccess kept(L"error");
    int calls = 0;
    const auto failing = [&] {
        ++calls;
        return std::wstring(L"error");
    };
    EXPECT_EQ(L"error", kept.Get(failing));
    EXPECT_EQ(L"error", kept.Get(failing));
    EXPECT_EQ(2, calls);
    const auto succeeding = [&] {
        ++calls;
        return L"ID" + std::to_wstring(calls);
    };
    EXPECT_EQ(L"ID3", kept.Get(succeeding));
    EXPECT_EQ(L"ID3", kept.Get(succeeding));
    EXPECT_EQ(L"ID3", kept.Get(failing));
    // Once ID3 is kept, neither callable runs again, so calls stays at 3.
    EXPECT_EQ(3, calls);
}

TEST(KeptOnSuccessTest, EmptyFailureIsNotKept)
{
    // With an empty failure text, an empty result is the failure and the first non-empty one is
    // kept.
    KeptOnSuccess kept(L"");
    EXPECT_EQ(L"", kept.Get([] { return std::wstring(); }));
    EXPECT_EQ(L"001A2B3C4D5E", kept.Get([] { return std::wstring(L"001A2B3C4D5E"); }));
    EXPECT_EQ(L"001A2B3C4D5E", kept.Get([] { return std::wstring(); }));
}

TEST(KeptOnSuccessTest, ASlowAttemptHoldsNoOtherCallerBack)
{
    KeptOnSuccess kept(L"error");
    std::promise<void> entered;
    std::promise<void> release;
    std::future<void> released = release.get_future();
    // The slow attempt signals entered and then blocks until release, so the fast caller runs
    // while the slow attempt is in progress.
    auto slow = std::async(std::launch::async, [&] {
        return kept.Get([&] {
            entered.set_value();
            released.wait();
            return std::wstring(L"SLOW");
        });
    });
    entered.get_future().wait();
    auto fast = std::async(std::launch::async, [&] { return kept.Get([] { return std::wstring(L"FAST"); }); });
    // Thirty seconds only bounds a hang: a fast caller that waited on the slow attempt would still
    // be blocked here.
    const bool fastReturned = fast.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // Released before the assertion, so the slow thread can finish and its future can be destroyed
    // even when the check fails.
    release.set_value();
    ASSERT_TRUE(fastReturned) << "a caller waited for another thread's attempt";
    EXPECT_EQ(L"FAST", fast.get());
    // The slow attempt succeeded second: it hands back the value kept first, like every later call.
    EXPECT_EQ(L"FAST", slow.get());
    EXPECT_EQ(L"FAST", kept.Get([] { return std::wstring(L"OTHER"); }));
}

TEST(FormatCpuIdTest, SkipsZeroRegisters)
{
    // Each nonzero register becomes eight uppercase hex digits and zero registers are left out, so
    // four zeros give an empty text.
    EXPECT_EQ(L"BFEBFBFF000906EA", FormatCpuId(0xBFEBFBFF, 0x000906EA, 0, 0));
    // 0x906EA prints as 000906EA: a nonzero register keeps its leading zeros.
    EXPECT_EQ(L"BFEBFBFF000906EA0000000100000002", FormatCpuId(0xBFEBFBFF, 0x906EA, 1, 2));
    EXPECT_EQ(L"00000001", FormatCpuId(0, 0, 0, 1));
    EXPECT_EQ(L"", FormatCpuId(0, 0, 0, 0));
}

TEST(GetMachineIdTest, SameDigestOnEveryCall)
{
    const std::wstring first = GetMachineId();
    EXPECT_TRUE(IsUpperHexDigest(first)) << first;
    // A second call must return the same id as the first.
    EXPECT_EQ(first, GetMachineId());
}

TEST(GetCpuIdStringTest, WholeRegistersOfUppercaseHex)
{
    const std::wstring text = GetCpuIdString();
    // One to four whole registers, because zero registers are dropped; the real CPU must give at
    // least one nonzero register.
    EXPECT_TRUE(std::regex_match(text, std::wregex(L"([0-9A-F]{8}){1,4}"))) << text;
}
