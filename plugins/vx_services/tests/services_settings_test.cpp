/*
 * Tests the services plug-in's settings XML writer and reader on their own: the exact written
 * form, round trips, lenient reading of partial entries, and refusal of text that has no services
 * list. In each case shown, the reader empties the output list before it reads, whether the text
 * is accepted or refused, so no earlier entries survive a read.
 */
#include "services_settings.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(ServicesSettingsXml, WritesEveryEntryInOrderWithEscapedTexts) {
    ServiceList services{{L"Spooler", L"Print <Spooler> & co", kActionStart, 1},
                         {L"wuauserv", L"", kActionRestart, 0}};
    // Each level is indented by one tab, an empty display is written as a self-closing element,
    // display text is escaped, and state and enabled are written as plain numbers.
    EXPECT_EQ(WriteSettingsXml(services),
              L"<plugin>\n"
              L"\t<services>\n"
              L"\t\t<service>\n"
              L"\t\t\t<name>Spooler</name>\n"
              L"\t\t\t<display>Print &lt;Spooler&gt; &amp; co</display>\n"
              L"\t\t\t<state>1</state>\n"
              L"\t\t\t<enabled>1</enabled>\n"
              L"\t\t</service>\n"
              L"\t\t<service>\n"
              L"\t\t\t<name>wuauserv</name>\n"
              L"\t\t\t<display/>\n"
              L"\t\t\t<state>2</state>\n"
              L"\t\t\t<enabled>0</enabled>\n"
              L"\t\t</service>\n"
              L"\t</services>\n"
              L"</plugin>\n");
}

TEST(ServicesSettingsXml, ReadsBackWhatItWrote) {
    // The third entry is default-constructed, so an entry with every field at its default must
    // also survive the round trip.
    ServiceList written{{L"a", L"Ä & <b>", kActionStop, 1}, {L"b", L"B", kActionRestart, 0}, {}};
    ServiceList read;
    ASSERT_TRUE(ReadSettingsXml(WriteSettingsXml(written).c_str(), read));
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, written[i].name);
        EXPECT_EQ(read[i].display, written[i].display);
        EXPECT_EQ(read[i].state, written[i].state);
        EXPECT_EQ(read[i].enabled, written[i].enabled);
    }
}

TEST(ServicesSettingsXml, MissingTextsReadEmptyAndMissingNumbersZeroAndNoEntryIsDropped) {
    ServiceList read;
    // The root may have any name and the list element matches whatever its letter case. Elements
    // outside the list are ignored, an empty service element still yields an entry, an empty
    // enabled reads 0, and a negative state is kept.
    ASSERT_TRUE(ReadSettingsXml(L"<anything><pid>{X}</pid><enabled>1</enabled><SERVICES>"
                                L"<service><name>x</name><state>7</state></service>"
                                L"<service/>"
                                L"<service><display>D</display><enabled></enabled><state>-1</state></service>"
                                L"</SERVICES></anything>",
                                read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name, L"x");
    EXPECT_EQ(read[0].display, L"");
    EXPECT_EQ(read[0].state, 7);
    EXPECT_EQ(read[0].enabled, 0);
    EXPECT_EQ(read[1].name, L"");
    EXPECT_EQ(read[1].state, 0);
    EXPECT_EQ(read[2].display, L"D");
    EXPECT_EQ(read[2].state, -1);
    EXPECT_EQ(read[2].enabled, 0);
}

TEST(ServicesSettingsXml, TextWithoutServicesListIsRefusedAndLeavesNoEntries) {
    // Each refused input, including null and an empty string, must leave the list empty instead of
    // keeping the entry it held before.
    for (const wchar_t* xml : {L"<plugin><service><name>x</name></service></plugin>", L"not xml", L"<a><b/>",
                               L"", static_cast<const wchar_t*>(nullptr)}) {
        ServiceList read{{L"left over", L"", 1, 1}};
        EXPECT_FALSE(ReadSettingsXml(xml, read)) << (xml ? xml : L"(null)");
        EXPECT_TRUE(read.empty());
    }
}

TEST(ServicesSettingsXml, EmptyListIsValid) {
    ServiceList read{{L"left over", L"", 1, 1}};
    // An empty services element is accepted and gives no entries.
    EXPECT_TRUE(ReadSettingsXml(L"<plugin><services/></plugin>", read));
    EXPECT_TRUE(read.empty());
}

}  // namespace
}  // namespace vx
