/*
 * Checks the settings text for the launch list: the fields a default entry starts with, the exact
 * XML that WriteSettingsXml writes, a write-then-read round trip, and what ReadSettingsXml
 * refuses, tolerates and fills in. Each read test hands ReadSettingsXml a wide text, or null, and
 * an ApplicationList to fill. A refused text leaves that list empty even when it held an entry
 * before.
 */
#include "autorun_settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx {
namespace {

// Takes the expected values in the struct's own initializer order (path, command line, show,
// enable, single instance), so each check reads like the entry it checks.
void ExpectEntry(const APPLICATION_PARAMS& entry, const wchar_t* path, const wchar_t* cmdLine, DWORD show, int enable,
                 int singleInstance) {
    EXPECT_EQ(entry.path, path);
    EXPECT_EQ(entry.cmd_line, cmdLine);
    EXPECT_EQ(entry.show, show);
    EXPECT_EQ(entry.enable, enable);
    EXPECT_EQ(entry.single_instance, singleInstance);
}

TEST(AutorunSettings, ANewEntryIsShownEnabledAndSingleInstance) {
    ExpectEntry(APPLICATION_PARAMS{}, L"", L"", 1, 1, 1);
}

TEST(AutorunSettings, WritesOneApplicationElementPerEntryInListOrder) {
    // The elements come out as path, cmd_line, enable, show, single_instance, not in initializer
    // order. An empty value becomes a self-closing element, and &, <, > and quotes become
    // entities.
    const ApplicationList list = {{L"C:\\Tools\\a & b.exe", L"-x \"<y>\"", 5, 0, 1}, {L"b.exe", L"", 1, 1, 0}};
    EXPECT_EQ(WriteSettingsXml(list),
              L"<plugin>\n"
              L"\t<autorun>\n"
              L"\t\t<application>\n"
              L"\t\t\t<path>C:\\Tools\\a &amp; b.exe</path>\n"
              L"\t\t\t<cmd_line>-x &quot;&lt;y&gt;&quot;</cmd_line>\n"
              L"\t\t\t<enable>0</enable>\n"
              L"\t\t\t<show>5</show>\n"
              L"\t\t\t<single_instance>1</single_instance>\n"
              L"\t\t</application>\n"
              L"\t\t<application>\n"
              L"\t\t\t<path>b.exe</path>\n"
              L"\t\t\t<cmd_line/>\n"
              L"\t\t\t<enable>1</enable>\n"
              L"\t\t\t<show>1</show>\n"
              L"\t\t\t<single_instance>0</single_instance>\n"
              L"\t\t</application>\n"
              L"\t</autorun>\n"
              L"</plugin>\n");
}

TEST(AutorunSettings, WhatIsWrittenReadsBackUnchanged) {
    // Blanks at both ends, non-ASCII letters, quotes, an ampersand and the largest DWORD must all
    // come back exactly as written.
    const ApplicationList written = {
        {L"  C:\\Program Files\\Редактор\\edit.exe ", L" 'a' & \"b\"  ", 4294967295u, 1, 0},
        {L"", L"", 0, 0, 1},
        {L"notepad", L"x.txt", 3, 1, 0},
    };
    ApplicationList entries;
    ASSERT_TRUE(ReadSettingsXml(WriteSettingsXml(written).c_str(), entries));
    ASSERT_EQ(entries.size(), 3u);
    ExpectEntry(entries[0], L"  C:\\Program Files\\Редактор\\edit.exe ", L" 'a' & \"b\"  ", 4294967295u, 1, 0);
    ExpectEntry(entries[1], L"", L"", 0, 0, 1);
    ExpectEntry(entries[2], L"notepad", L"x.txt", 3, 1, 0);
}

TEST(AutorunSettings, TextsWithoutAnAutorunElementAreRefusedAndLeaveTheListEmpty) {
    // Refused here: a root without autorun, an empty text, text that is not XML, an unclosed
    // document, and two autorun elements under different parents.
    for (const wchar_t* text : {L"<plugin><pid>{0461D481-7CB4-4581-8156-DFAF038245D9}</pid></plugin>", L"",
                                L"not xml", L"<plugin><autorun>", L"<a><autorun/></a><b><autorun/></b>"}) {
        // Starting with one entry shows that a refused read clears the list rather than leaving it
        // as it was.
        ApplicationList list(1);
        EXPECT_FALSE(ReadSettingsXml(text, list)) << text;
        EXPECT_EQ(list.size(), 0u) << text;
    }
    ApplicationList list(1);
    EXPECT_FALSE(ReadSettingsXml(nullptr, list));
    EXPECT_EQ(list.size(), 0u);
}

TEST(AutorunSettings, ReadsWhatTheProfileEngineAndOlderFilesHandIn) {
    struct Case {
        const wchar_t* text;
        size_t count;
    };
    // Element names are matched without regard to case, and an XML declaration or a comment before
    // the root is passed over.
    const Case cases[] = {
        // The root's name is not looked at; pid, enabled and unknown children are ignored.
        {L"<anything><pid>x</pid><enabled>1</enabled><autorun/><other/></anything>", 0},
        {L"<?xml version=\"1.0\"?><!-- saved --><plugin><autorun><application/></autorun></plugin>", 1},
        {L"<PLUGIN><AutoRun><Application><PATH>a</PATH></Application><note/></AutoRun></PLUGIN>", 1},
    };
    for (const Case& c : cases) {
        ApplicationList list;
        EXPECT_TRUE(ReadSettingsXml(c.text, list)) << c.text;
        EXPECT_EQ(list.size(), c.count) << c.text;
    }
}

TEST(AutorunSettings, MissingValuesAreEmptyOrZeroAndAMissingSingleInstanceRepeatsTheOneBefore) {
    ApplicationList entries;
    ASSERT_TRUE(ReadSettingsXml(L"<plugin><autorun>"
                                 L"<application/>"
                                 L"<application><single_instance>0</single_instance></application>"
                                 L"<application><path>p</path><enable>7</enable><show></show></application>"
                                 L"<application><single_instance/></application>"
                                 L"<application><single_instance>2</single_instance></application>"
                                 L"<application><enable>x</enable></application>"
                                 L"</autorun></plugin>",
                                 entries));
    ASSERT_EQ(entries.size(), 6u);
    // Traced: the first entry has no earlier one to repeat and gets 1; the third and sixth repeat
    // 0 and 2 from the entries before them. An empty show or a non-number enable reads as 0, while
    // 7 is kept as given.
    ExpectEntry(entries[0], L"", L"", 0, 0, 1);
    ExpectEntry(entries[1], L"", L"", 0, 0, 0);
    ExpectEntry(entries[2], L"p", L"", 0, 7, 0);
    ExpectEntry(entries[3], L"", L"", 0, 0, 0);
    ExpectEntry(entries[4], L"", L"", 0, 0, 2);
    ExpectEntry(entries[5], L"", L"", 0, 0, 2);
}

}  // namespace
}  // namespace vx
