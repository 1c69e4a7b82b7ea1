// The built printer plug-in driven through its exports, with real printers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "plugin_sdk/config_store.h"
#include "plugin_library.h"
#include "shown_messages.h"
#include "printer_config_text.h"
#include "printer_fixture.h"
#include "plugin_sdk/summary_html.h"

namespace vx::testing {
namespace {

// Every test gets its own fixture printers and a freshly loaded plug-in; SetUp stops the test if
// either is missing.
class PrinterPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(printers.Ready());
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
    }

    PrinterFixture printers;
    PluginLibrary plugin{BuiltPluginPath()};
};

// Detect must name the current default with the change enabled and enable written first, and
// GetConfig must then equal what Detect returned. With no default, Detect still succeeds but
// writes no set_default element at all.
TEST_F(PrinterPluginTest, DetectReportsTheDefaultPrinterOrNothing) {
    ASSERT_TRUE(PrinterFixture::SetDefault(printers.Second()));
    std::optional<std::wstring> detected = plugin.DetectConfig();
    ASSERT_TRUE(detected);
    EXPECT_EQ(ValuesOf(*detected),
              (CConfigStore::ValueMap{{L"set_default/enable", L"1"}, {L"set_default/printer", printers.Second()}}));
    EXPECT_LT(detected->find(L"<enable>"), detected->find(L"<printer>"));
    EXPECT_EQ(plugin.GetConfig(), detected);

    ASSERT_TRUE(PrinterFixture::ClearDefault());
    detected = plugin.DetectConfig();
    ASSERT_TRUE(detected);
    EXPECT_TRUE(ValuesOf(*detected).empty()) << *detected;
    EXPECT_EQ(detected->find(L"set_default"), std::wstring::npos) << *detected;
}

// Applying the second printer must switch the default, report empty error and warning lists, and
// return a backup that names the previous default. Applying that backup switches back.
TEST_F(PrinterPluginTest, ApplySwitchesTheDefaultAndItsBackupSwitchesBack) {
    ASSERT_TRUE(PrinterFixture::SetDefault(printers.First()));
    std::optional<std::wstring> result = plugin.ApplyConfig(Settings(L"1", printers.Second()));
    ASSERT_TRUE(result);
    EXPECT_EQ(PrinterFixture::Default(), printers.Second());
    EXPECT_NE(result->find(L"<errors></errors>"), std::wstring::npos);
    EXPECT_NE(result->find(L"<warnings></warnings>"), std::wstring::npos);
    std::wstring backup = BackupOf(*result);
    EXPECT_EQ(ValuesOf(backup),
              (CConfigStore::ValueMap{{L"set_default/enable", L"1"}, {L"set_default/printer", printers.First()}}));

    EXPECT_TRUE(plugin.ApplyConfig(backup));
    EXPECT_EQ(PrinterFixture::Default(), printers.First());
}

// Naming the current default, in either letter case, gives no result at all and leaves the default
// as it was.
TEST_F(PrinterPluginTest, TheDefaultPrinterAlreadyNamedChangesNothing) {
    ASSERT_TRUE(PrinterFixture::SetDefault(printers.First()));
    std::wstring upper = printers.First();
    CharUpperW(upper.data());
    for (const std::wstring& name : {printers.First(), upper}) {
        EXPECT_FALSE(plugin.ApplyConfig(Settings(L"1", name))) << name;
        EXPECT_EQ(PrinterFixture::Default(), printers.First()) << name;
    }
}

// A disabled change still gives a result. Its backup records the current default with the change
// disabled, and the default is not touched.
TEST_F(PrinterPluginTest, ADisabledChangeKeepsTheDefaultAndBacksUpDisabled) {
    ASSERT_TRUE(PrinterFixture::SetDefault(printers.First()));
    std::optional<std::wstring> result = plugin.ApplyConfig(Settings(L"0", printers.Second()));
    ASSERT_TRUE(result);
    EXPECT_EQ(PrinterFixture::Default(), printers.First());
    EXPECT_EQ(ValuesOf(BackupOf(*result)),
              (CConfigStore::ValueMap{{L"set_default/enable", L"0"}, {L"set_default/printer", printers.First()}}));
}

// With no default printer nothing can be detected, yet the profile's printer
// is made the default; restoring leaves it so.
TEST_F(PrinterPluginTest, WithoutADefaultPrinterApplySetsOneAndItsBackupChangesNothing) {
    // The ASSERT_FALSE confirms the clear took effect before apply runs.
    ASSERT_TRUE(PrinterFixture::ClearDefault());
    ASSERT_FALSE(PrinterFixture::Default());
    std::optional<std::wstring> result = plugin.ApplyConfig(Settings(L"1", printers.Second()));
    ASSERT_TRUE(result);
    EXPECT_EQ(PrinterFixture::Default(), printers.Second());
    std::wstring backup = BackupOf(*result);
    // With no printer to return to, the backup only disables the change; applying it therefore
    // leaves the second printer the default.
    EXPECT_EQ(ValuesOf(backup), (CConfigStore::ValueMap{{L"set_default/enable", L"0"}}));

    plugin.ApplyConfig(backup);
    EXPECT_EQ(PrinterFixture::Default(), printers.Second());

    // With no default again, neither a disabled change nor an empty name gives a result, and no
    // default appears.
    ASSERT_TRUE(PrinterFixture::ClearDefault());
    EXPECT_FALSE(plugin.ApplyConfig(Settings(L"0", printers.Second())));
    EXPECT_FALSE(plugin.ApplyConfig(Settings(L"1", L"")));
    EXPECT_FALSE(PrinterFixture::Default());
}

// A printer that is not installed cannot be the default: the result says so
// in its errors. An empty name asks for nothing and so fails nothing.
TEST_F(PrinterPluginTest, AMissingOrEmptyPrinterLeavesTheDefaultButStillBacksUp) {
    ASSERT_TRUE(PrinterFixture::SetDefault(printers.First()));
    ASSERT_TRUE(plugin.GetInfo(0));
    struct Case {
        const wchar_t* name;
        std::vector<std::wstring> errors;
    };
    const Case cases[] = {
        {L"Veltrix No Such Printer",
         {L"The printer \"Veltrix No Such Printer\" is not installed or cannot be made the default printer"}},
        {L"", {}},
    };
    for (const Case& c : cases) {
        std::optional<std::wstring> result = plugin.ApplyConfig(Settings(L"1", c.name));
        ASSERT_TRUE(result) << c.name;
        // ShownMessages turns the result's error list into the texts shown to the user. The
        // unknown printer gives exactly one error and the empty name none. Both cases still back
        // up the first printer and leave it the default.
        EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath()), c.errors) << *result;
        EXPECT_EQ(ValuesOf(BackupOf(*result)),
                  (CConfigStore::ValueMap{{L"set_default/enable", L"1"}, {L"set_default/printer", printers.First()}}));
        EXPECT_EQ(PrinterFixture::Default(), printers.First());
    }
}

// The summary must start with the named printer, HTML-escaped, followed by a table whose rows are
// in the system's order with escaped locations. It must end with the closing table tag.
TEST_F(PrinterPluginTest, SummaryListsEveryPrinterWithItsLocationEscaped) {
    std::optional<std::wstring> summary = plugin.GetConfigInfo(Settings(L"0", printers.Second()));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->find(L"<h2>Default printer: " + EscapeHtmlText(printers.Second()) + L"</h2><br/>"), 0u) << *summary;
    EXPECT_NE(summary->find(L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th>Printer</th><th>Location</th></tr>"),
              std::wstring::npos);
    size_t first = summary->find(L"<tr><td>" + printers.First() + L"</td><td>Room &lt;1&gt;</td></tr>");
    size_t second = summary->find(L"<tr><td>" + EscapeHtmlText(printers.Second()) +
                                  L"</td><td>Hall &quot;East&quot; &amp; West</td></tr>");
    EXPECT_NE(first, std::wstring::npos) << *summary;
    EXPECT_NE(second, std::wstring::npos) << *summary;
    EXPECT_LT(first, second);
    // Eight is the length of "</table>", so this compares the whole tail of the summary.
    EXPECT_EQ(summary->substr(summary->size() - 8), L"</table>");

    // Language 1049 gives the Russian headings, and a printer name that looks like markup must
    // appear escaped.
    summary = plugin.GetConfigInfo(Settings(L"1", L"<b>x</b>"), 1049);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->find(L"<h2>Принтер по умолчанию: &lt;b&gt;x&lt;/b&gt;</h2>"), 0u) << *summary;
    EXPECT_NE(summary->find(L"<th>Размещение</th>"), std::wstring::npos);

    // A text without a printer names none: the one of the text before does not stay behind.
    summary = plugin.GetConfigInfo(L"<plugin><set_default><enable><![CDATA[1]]></enable></set_default></plugin>");
    ASSERT_TRUE(summary);
    // The previous name's escaped tail must be absent, so each call starts only from the text it
    // is given.
    EXPECT_EQ(summary->find(L"x&lt;/b&gt;"), std::wstring::npos) << *summary;
}

// Without an open page, SetConfig and GetConfig return the values unchanged. SaveConfig has no
// controls to store, so it fails.
TEST_F(PrinterPluginTest, SettingsReadBackAsGivenWithoutAPage) {
    EXPECT_TRUE(plugin.SetConfig(Settings(L"1", printers.First())));
    std::optional<std::wstring> config = plugin.GetConfig();
    ASSERT_TRUE(config);
    EXPECT_EQ(ValuesOf(*config),
              (CConfigStore::ValueMap{{L"set_default/enable", L"1"}, {L"set_default/printer", printers.First()}}));
    EXPECT_FALSE(plugin.SaveConfig());
}

}  // namespace
}  // namespace vx::testing
