// The records, their configuration XML and the comparison that decides whether
// an apply touches a connection.
#include <gtest/gtest.h>

#include "network_settings.h"

namespace vx {
namespace {

// Every field differs from its default, so each written element shows up in the XML. The device
// name carries <, > and & to make the writer's escaping visible. name and present are set even
// though the written XML has no element for either.
NETWORK_ADAPTER_CONFIG FullRecord() {
    NETWORK_ADAPTER_CONFIG adapter;
    adapter.guid = L"{6B29FC40-CA47-1067-B31D-00DD010662DA}";
    adapter.device = L"Intel <Pro> & co";
    adapter.name = L"LAN";
    adapter.enable = 0;
    adapter.ip_auto = 0;
    adapter.ip = L"10.0.0.20";
    adapter.mask = L"255.0.0.0";
    adapter.gateway = L"10.0.0.1";
    adapter.dns_auto = 0;
    adapter.dns_servers = {L"10.0.0.53", L"10.0.0.54"};
    adapter.dns_suffix = L"corp.example";
    adapter.register_in_dns = 0;
    adapter.full_dns_registration = 1;
    adapter.wins_servers = {L"10.1.1.1"};
    adapter.netbios_options = 2;
    adapter.mac_change = kMacSet;
    adapter.mac = L"00:1a:2b:3c:4d:5e";
    adapter.present = 1;
    return adapter;
}

TEST(NetworkSettings, WritesEveryElementOfEveryRecord) {
    NETWORK_ADAPTER_CONFIG empty;
    // The empty record shows the defaults as written: enable, ip/auto, dns/auto and
    // register_in_dns are 1 and the other numbers 0. Empty texts become self-closing elements, and
    // empty DNS and WINS lists write no ip element at all. mac_change kMacSet is written as change
    // 1.
    EXPECT_EQ(WriteSettingsXml({FullRecord(), empty}),
              L"<plugin>\n\t<connections>\n\t\t<adapter>\n"
              L"\t\t\t<guid>{6B29FC40-CA47-1067-B31D-00DD010662DA}</guid>\n"
              L"\t\t\t<device>Intel &lt;Pro&gt; &amp; co</device>\n"
              L"\t\t\t<enable>0</enable>\n"
              L"\t\t\t<ip>\n\t\t\t\t<auto>0</auto>\n\t\t\t\t<ip>10.0.0.20</ip>\n\t\t\t\t<mask>255.0.0.0</mask>\n"
              L"\t\t\t\t<gateway>10.0.0.1</gateway>\n\t\t\t</ip>\n"
              L"\t\t\t<dns>\n\t\t\t\t<auto>0</auto>\n\t\t\t\t<ip>10.0.0.53</ip>\n\t\t\t\t<ip>10.0.0.54</ip>\n"
              L"\t\t\t\t<dns_suffix>corp.example</dns_suffix>\n\t\t\t\t<register_in_dns>0</register_in_dns>\n"
              L"\t\t\t\t<full_dns_registration>1</full_dns_registration>\n\t\t\t</dns>\n"
              L"\t\t\t<wins>\n\t\t\t\t<ip>10.1.1.1</ip>\n\t\t\t\t<tcpipNetbiosOptions>2</tcpipNetbiosOptions>\n\t\t\t</wins>\n"
              L"\t\t\t<mac>\n\t\t\t\t<change>1</change>\n\t\t\t\t<mac>00:1a:2b:3c:4d:5e</mac>\n\t\t\t</mac>\n"
              L"\t\t</adapter>\n\t\t<adapter>\n"
              L"\t\t\t<guid/>\n\t\t\t<device/>\n\t\t\t<enable>1</enable>\n"
              L"\t\t\t<ip>\n\t\t\t\t<auto>1</auto>\n\t\t\t\t<ip/>\n\t\t\t\t<mask/>\n\t\t\t\t<gateway/>\n\t\t\t</ip>\n"
              L"\t\t\t<dns>\n\t\t\t\t<auto>1</auto>\n\t\t\t\t<dns_suffix/>\n\t\t\t\t<register_in_dns>1</register_in_dns>\n"
              L"\t\t\t\t<full_dns_registration>0</full_dns_registration>\n\t\t\t</dns>\n"
              L"\t\t\t<wins>\n\t\t\t\t<tcpipNetbiosOptions>0</tcpipNetbiosOptions>\n\t\t\t</wins>\n"
              L"\t\t\t<mac>\n\t\t\t\t<change>0</change>\n\t\t\t\t<mac/>\n\t\t\t</mac>\n"
              L"\t\t</adapter>\n\t</connections>\n</plugin>\n");
}

TEST(NetworkSettings, ReadsBackWhatItWrites) {
    AdapterList read;
    std::wstring xml = WriteSettingsXml({FullRecord(), NETWORK_ADAPTER_CONFIG{}});
    ASSERT_TRUE(ReadSettingsXml(xml.c_str(), read));
    ASSERT_EQ(read.size(), 2u);
    // Writing what was read must give back the same text. name and present are not part of that
    // text, so they come back at their defaults: present 0 and an empty name.
    EXPECT_EQ(WriteSettingsXml(read), xml);
    EXPECT_EQ(read[0].present, 0);
    EXPECT_EQ(read[0].name, L"");
}

TEST(NetworkSettings, MissingElementsKeepTheDefaults) {
    AdapterList read;
    // Element names match without regard to letter case. The root's name and unknown siblings such
    // as pid and other are passed over.
    ASSERT_TRUE(ReadSettingsXml(L"<Profile><pid>x</pid><CONNECTIONS>"
                                L"<adapter><GUID>{A}</GUID></adapter>"
                                L"<adapter><ip><ip>10.0.0.1</ip><auto></auto></ip>"
                                L"<dns><auto>0</auto><ip></ip><ip>8.8.8.8</ip><ip/><register_in_dns/></dns>"
                                L"<wins><ip></ip><ip>10.1.1.2</ip></wins><mac><change/><mac>aa</mac></mac></adapter>"
                                L"<other/></CONNECTIONS></Profile>",
                                read));
    ASSERT_EQ(read.size(), 2u);
    // A record without `enable` or `ip/auto` stays up and automatic.
    EXPECT_EQ(read[0].guid, L"{A}");
    EXPECT_EQ(read[0].enable, 1);
    EXPECT_EQ(read[0].ip_auto, 1);
    EXPECT_EQ(read[0].register_in_dns, 1);
    EXPECT_EQ(read[1].ip, L"10.0.0.1");
    // An empty auto element counts as missing, so ip_auto keeps its default 1 even though an
    // address was given.
    EXPECT_EQ(read[1].ip_auto, 1);
    EXPECT_EQ(read[1].register_in_dns, 1);
    // "Alternate server only" leaves no empty first entry.
    EXPECT_EQ(read[1].dns_servers, std::vector<std::wstring>{L"8.8.8.8"});
    EXPECT_EQ(read[1].dns_auto, 0);
    // Unlike DNS, an empty WINS entry keeps its place, so the list holds an empty text before
    // 10.1.1.2.
    EXPECT_EQ(read[1].wins_servers, (std::vector<std::wstring>{L"", L"10.1.1.2"}));
    // An empty change element leaves kMacKeep, while the mac text is taken as written, without
    // normalizing.
    EXPECT_EQ(read[1].mac_change, kMacKeep);
    EXPECT_EQ(read[1].mac, L"aa");
}

TEST(NetworkSettings, UnreadableTextsGiveAnEmptyList) {
    // Each text fails for its own reason: nothing at all, an unclosed root, a root without
    // connections, an adapter outside connections, and two roots. A failed read also empties the
    // list it was given, which here starts with one record.
    for (const wchar_t* xml : {L"", L"<plugin>", L"<plugin/>", L"<plugin><adapter/></plugin>", L"<a/><b/>"}) {
        AdapterList read = {NETWORK_ADAPTER_CONFIG{}};
        EXPECT_FALSE(ReadSettingsXml(xml, read)) << ::testing::PrintToString(std::wstring(xml));
        EXPECT_TRUE(read.empty());
    }
    AdapterList read;
    // A null text fails too. An empty connections element, by contrast, is a successful read of no
    // records.
    EXPECT_FALSE(ReadSettingsXml(nullptr, read));
    EXPECT_TRUE(ReadSettingsXml(L"<plugin><connections/></plugin>", read));
    EXPECT_TRUE(read.empty());
}

TEST(NetworkSettings, ResetKeepsOnlyTheIdentity) {
    NETWORK_ADAPTER_CONFIG adapter = FullRecord();
    // Reset returns every setting to its default but keeps guid and device, which the XML
    // comparison covers, and name, which it does not. present still drops to 0.
    adapter.Reset();
    NETWORK_ADAPTER_CONFIG expected;
    expected.guid = FullRecord().guid;
    expected.device = FullRecord().device;
    EXPECT_EQ(WriteSettingsXml({adapter}), WriteSettingsXml({expected}));
    EXPECT_EQ(adapter.name, L"LAN");
    EXPECT_EQ(adapter.present, 0);
}

TEST(NetworkSettings, WhatAnApplyWouldChange) {
    using Change = void (*)(NETWORK_ADAPTER_CONFIG&);
    // Each change here must make AdapterConfigDiffers report a difference. The DNS server list
    // compares by order and length, and the DNS suffix compares with letter case.
    const std::pair<const char*, Change> differing[] = {
        {"state", [](NETWORK_ADAPTER_CONFIG& a) { a.enable = 1; }},
        {"DHCP", [](NETWORK_ADAPTER_CONFIG& a) { a.ip_auto = 1; }},
        {"address", [](NETWORK_ADAPTER_CONFIG& a) { a.ip = L"10.0.0.21"; }},
        {"mask", [](NETWORK_ADAPTER_CONFIG& a) { a.mask = L"255.255.0.0"; }},
        {"gateway", [](NETWORK_ADAPTER_CONFIG& a) { a.gateway = L""; }},
        {"automatic DNS", [](NETWORK_ADAPTER_CONFIG& a) { a.dns_auto = 1; }},
        {"DNS order", [](NETWORK_ADAPTER_CONFIG& a) { std::swap(a.dns_servers[0], a.dns_servers[1]); }},
        {"one DNS server less", [](NETWORK_ADAPTER_CONFIG& a) { a.dns_servers.pop_back(); }},
        {"DNS suffix", [](NETWORK_ADAPTER_CONFIG& a) { a.dns_suffix = L"CORP.example"; }},
        {"registration", [](NETWORK_ADAPTER_CONFIG& a) { a.register_in_dns = 1; }},
        {"suffix registration", [](NETWORK_ADAPTER_CONFIG& a) { a.full_dns_registration = 0; }},
        {"NetBIOS", [](NETWORK_ADAPTER_CONFIG& a) { a.netbios_options = 0; }},
        {"another MAC address", [](NETWORK_ADAPTER_CONFIG& a) { a.mac = L"00-1A-2B-3C-4D-5F"; }},
    };
    // None of these may count as a difference. WINS servers, name and device are not compared, and
    // the GUID compares without letter case. MAC addresses compare after NormalizeMacAddress, so a
    // text that normalizes to empty asks for nothing, and under kMacKeep or kMacReset the mac text
    // plays no part.
    const std::pair<const char*, Change> same[] = {
        {"nothing", [](NETWORK_ADAPTER_CONFIG&) {}},
        {"WINS servers", [](NETWORK_ADAPTER_CONFIG& a) { a.wins_servers = {L"10.9.9.9"}; }},
        {"name, device and GUID letter case",
         [](NETWORK_ADAPTER_CONFIG& a) {
             a.name = L"x";
             a.device = L"y";
             a.guid = L"{6b29fc40-ca47-1067-b31d-00dd010662da}";
         }},
        {"the same MAC address written otherwise", [](NETWORK_ADAPTER_CONFIG& a) { a.mac = L"001A2B3C4D5E"; }},
        {"a MAC address that is none", [](NETWORK_ADAPTER_CONFIG& a) { a.mac = L"00:1a:2b:3c:4d"; }},
        {"keep the MAC", [](NETWORK_ADAPTER_CONFIG& a) {
             a.mac_change = kMacKeep;
             a.mac = L"";
         }},
        {"reset the MAC", [](NETWORK_ADAPTER_CONFIG& a) {
             a.mac_change = kMacReset;
             a.mac = L"11:22:33:44:55:66";
         }},
    };
    const NETWORK_ADAPTER_CONFIG current = FullRecord();
    for (const auto& [name, change] : differing) {
        // Each case starts from a fresh FullRecord, so one change cannot leak into the next, and
        // current stays untouched.
        NETWORK_ADAPTER_CONFIG target = FullRecord();
        change(target);
        EXPECT_TRUE(AdapterConfigDiffers(current, target)) << name;
    }
    for (const auto& [name, change] : same) {
        NETWORK_ADAPTER_CONFIG target = FullRecord();
        change(target);
        EXPECT_FALSE(AdapterConfigDiffers(current, target)) << name;
    }
    // The MAC address the system reports, against one asked for.
    NETWORK_ADAPTER_CONFIG unknownMac = FullRecord();
    // The first argument is what the system reports. An empty current MAC against a valid
    // requested one is a difference, whereas an invalid requested MAC against a known one was not.
    unknownMac.mac = L"";
    EXPECT_TRUE(AdapterConfigDiffers(unknownMac, FullRecord()));
}

TEST(NetworkSettings, MacAddressesAsTheAdapterTakesThem) {
    // Colons, dashes or no separators are accepted, and hex digits come out upper case:
    // 00:1a:2b:3c:4d:5e gives 001A2B3C4D5E. Five or seven groups, spaces, or a non-hex digit such
    // as g all give an empty result.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"00:1a:2b:3c:4d:5e", L"001A2B3C4D5E"}, {L"00-1A-2b-3C-4d-5E", L"001A2B3C4D5E"},
        {L"001a2b3c4d5e", L"001A2B3C4D5E"},      {L"", L""},
        {L"00:1a:2b:3c:4d", L""},                {L"00:1a:2b:3c:4d:5e:6f", L""},
        {L"00 1a 2b 3c 4d 5e", L""},             {L"0g:1a:2b:3c:4d:5e", L""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(NormalizeMacAddress(text), expected) << text;
}

}  // namespace
}  // namespace vx
