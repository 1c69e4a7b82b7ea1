/*
 * Checks IsIpAddress against a table of IPv4 and IPv6 texts, and checks IsWritableEntry against
 * names and addresses that would break or split a hosts line.
 */
#include "hosts_address.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(HostsAddress, AcceptsIpv4AndIpv6AddressesOnly) {
    struct Case {
        const wchar_t* text;
        bool address;
    };
    const Case cases[] = {
        {L"127.0.0.1", true},
        {L"0.0.0.0", true},
        {L"255.255.255.255", true},
        {L"010.001.000.001", true},
        {L"::1", true},
        {L"::", true},
        {L"fe80::1", true},
        {L"2001:DB8:0:0:8:800:200C:417A", true},
        {L"1:2:3:4:5:6:7::", true},
        {L"::ffff:192.168.1.1", true},
        {L"1:2:3:4:5:6:1.2.3.4", true},
        {L"", false},
        {L"256.0.0.1", false},
        {L"1.2.3", false},
        {L"1.2.3.4.5", false},
        {L"1..2.3", false},
        {L"1234.1.1.1", false},
        {L"10", false},
        {L"1.2.3.4 ", false},
        {L" 1.2.3.4", false},
        {L"1.2.3.4\n5.6.7.8", false},
        {L"localhost", false},
        {L":1", false},
        {L"1::2::3", false},
        {L"1:2:3:4:5:6:7:8:9", false},
        {L"1:2:3:4:5:6:7", false},
        {L"1:2:3:4:5:6:7:8::", false},
        {L"12345::1", false},
        {L"::g", false},
        {L"1.2.3.4::1", false},
        {L"::1.2.3.4:1", false},
        {L"fe80::1%4", false},
    };
    // Each failure prints its text, so the failing case is named.
    for (const Case& c : cases)
        EXPECT_EQ(IsIpAddress(c.text), c.address) << ::testing::PrintToString(std::wstring(c.text));
}

TEST(HostsAddress, NamesWithControlCharactersOrNoNameAreNotWritten) {
    EXPECT_TRUE(IsWritableEntry({L"server server.corp # build box", L"10.0.0.5", 1}));
    EXPECT_TRUE(IsWritableEntry({L"x", L"::1", 0}));
    EXPECT_FALSE(IsWritableEntry({L"", L"::1", 0}));
    EXPECT_FALSE(IsWritableEntry({L"   ", L"10.0.0.5", 1}));
    EXPECT_FALSE(IsWritableEntry({L"evil\r\n6.6.6.6 bank", L"10.0.0.5", 1}));
    // A TAB in the name is refused, even though the writer itself puts TABs between the address
    // and the name.
    EXPECT_FALSE(IsWritableEntry({L"a\tb", L"10.0.0.5", 1}));
    EXPECT_FALSE(IsWritableEntry({L"a\x7F", L"10.0.0.5", 1}));
    // DEL (0x7F) and 0x85 count as control characters too.
    EXPECT_FALSE(IsWritableEntry({L"a\x85", L"10.0.0.5", 1}));
    EXPECT_FALSE(IsWritableEntry({L"bank", L"6.6.6.6\r\n10.0.0.5", 1}));
}

}  // namespace
}  // namespace vx
