// The routes plug-in's records without the system: their XML, the names of
// persistent-route values, and the parameters of the route command.
#include <gtest/gtest.h>

#include <ostream>

#include "routes_fixture.h"
#include "routes_settings.h"

namespace vx {

// Each string is narrowed by converting every wchar_t to char one at a time, enough for the ASCII
// addresses the tests print.
void PrintTo(const ROUTE& route, std::ostream* out) {
    *out << std::string(route.destination.begin(), route.destination.end()) << '/'
         << std::string(route.mask.begin(), route.mask.end()) << '/'
         << std::string(route.gateway.begin(), route.gateway.end()) << " metric " << route.metric << " enabled "
         << route.enabled << " persistent " << route.persistent;
}

namespace {

using testing::Route;

// The second route puts markup characters, empty mask and gateway, and the largest 32-bit metric
// through the writer.
TEST(RoutesXml, WritesEveryElementOfEveryRouteAndReadsThemBack) {
    const RouteList routes{Route(L"10.1.0.0", L"255.255.0.0", L"192.168.1.1", 5, 1, 1),
                           Route(L"a<&>", L"", L"", 4294967295u, 0, 0)};
    const std::wstring xml = WriteSettingsXml(routes);
    // Empty values are written as self-closing elements, and "<&>" as entities.
    EXPECT_EQ(xml,
              L"<plugin>\n\t<routes>\n\t\t<route>\n\t\t\t<destination>10.1.0.0</destination>\n"
              L"\t\t\t<mask>255.255.0.0</mask>\n\t\t\t<gateway>192.168.1.1</gateway>\n\t\t\t<metric>5</metric>\n"
              L"\t\t\t<enabled>1</enabled>\n\t\t\t<persistent>1</persistent>\n\t\t</route>\n\t\t<route>\n"
              L"\t\t\t<destination>a&lt;&amp;&gt;</destination>\n\t\t\t<mask/>\n\t\t\t<gateway/>\n"
              L"\t\t\t<metric>4294967295</metric>\n\t\t\t<enabled>0</enabled>\n\t\t\t<persistent>0</persistent>\n"
              L"\t\t</route>\n\t</routes>\n</plugin>\n");
    RouteList read;
    ASSERT_TRUE(ReadSettingsXml(xml.c_str(), read));
    EXPECT_EQ(read, routes);
}

TEST(RoutesXml, ReadsAnyRootAndAnyCaseAndFillsWhatIsMissing) {
    RouteList read;
    // The root's name is not checked, element names match in any case, and unknown elements such
    // as other and pid are skipped.
    ASSERT_TRUE(ReadSettingsXml(L"<x><pid>{p}</pid><ROUTES><Route><Destination>1.2.3.0</Destination><GATEWAY>1.2.3.1"
                              L"</GATEWAY></Route><other/><route><metric>7</metric><enabled>0</enabled></route>"
                              L"</ROUTES></x>",
                              read));
    // A missing element leaves its field as a three-argument Route has it.
    EXPECT_EQ(read, (RouteList{Route(L"1.2.3.0", L"", L"1.2.3.1"), Route(L"", L"", L"", 7, 0, 0)}));

    ASSERT_TRUE(ReadSettingsXml(L"<plugin><routes/></plugin>", read));
    EXPECT_TRUE(read.empty());
    // Each refused text also empties the list, so a failed read never leaves the route pushed just
    // before it.
    for (const wchar_t* refused : {L"<plugin></plugin>", L"<plugin><routes>", L"", L"<a/><b/>"}) {
        read.push_back(Route(L"1.1.1.1", L"", L""));
        EXPECT_FALSE(ReadSettingsXml(refused, read)) << refused;
        EXPECT_TRUE(read.empty());
    }
    EXPECT_FALSE(ReadSettingsXml(nullptr, read));
}

TEST(RoutesPersistentNames, GiveEnabledPersistentRoutesFromFourPiecesOrMore) {
    // The fourth piece is the metric and pieces after it are ignored; both routes come out enabled
    // and persistent.
    EXPECT_EQ(RouteFromPersistentName(L"10.0.0.0,255.0.0.0,10.1.1.1,3"),
              Route(L"10.0.0.0", L"255.0.0.0", L"10.1.1.1", 3, 1, 1));
    EXPECT_EQ(RouteFromPersistentName(L"10.0.0.0,255.0.0.0,10.1.1.1,12,extra"),
              Route(L"10.0.0.0", L"255.0.0.0", L"10.1.1.1", 12, 1, 1));
    EXPECT_FALSE(RouteFromPersistentName(L"10.0.0.0,255.0.0.0,10.1.1.1"));
    // With the empty piece left out only three remain, so no route is given.
    EXPECT_FALSE(RouteFromPersistentName(L"10.0.0.0,,255.0.0.0,10.1.1.1")) << "an empty piece is left out";
}

// Route lines run as SYSTEM: only what reads as an address reaches the command.
TEST(RouteCommand, IsBuiltFromStrictlyParsedAddressesOnly) {
    EXPECT_EQ(RouteAddParameters(Route(L"10.1.0.0", L"255.255.0.0", L"192.168.1.1", 9, 1, 1)),
              L"ADD 10.1.0.0 MASK 255.255.0.0 192.168.1.1 -p");
    // All-zero and all-ones addresses pass; a route with both flags 0 gets no "-p".
    EXPECT_EQ(RouteAddParameters(Route(L"0.0.0.0", L"0.0.0.0", L"255.255.255.255", 9, 0, 0)),
              L"ADD 0.0.0.0 MASK 0.0.0.0 255.255.255.255");
    // Extra tokens, too few or too many parts, a part over 255, a leading zero, outer spaces, an
    // empty part, a sign, a quote and empty text are each refused.
    for (const wchar_t* bad : {L"1.2.3.4 -p & calc", L"1.2.3.4&calc", L"-p", L"1.2.3", L"1.2.3.4.5", L"1.2.3.256",
                               L"01.2.3.4", L" 1.2.3.4", L"1.2.3.4 ", L"1..3.4", L"+1.2.3.4", L"1.2.3.4\"", L""}) {
        // Each bad text is tried in each of the three positions separately.
        EXPECT_FALSE(RouteAddParameters(Route(bad, L"255.0.0.0", L"10.0.0.1"))) << bad;
        EXPECT_FALSE(RouteAddParameters(Route(L"10.0.0.0", bad, L"10.0.0.1"))) << bad;
        EXPECT_FALSE(RouteAddParameters(Route(L"10.0.0.0", L"255.0.0.0", bad))) << bad;
    }
    EXPECT_EQ(ParseIpv4(L"192.168.1.2"), 0x0201A8C0u) << "network byte order";
    EXPECT_EQ(FormatIpv4(0x0201A8C0u), L"192.168.1.2");
}

}  // namespace
}  // namespace vx
