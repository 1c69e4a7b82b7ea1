// What an apply decides from the settings and the default printer now, and
// the summary without printers: no system calls.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "printer_settings.h"

namespace vx {
namespace {

// One row of the plan table: the settings to load, the default printer now, and the expected need,
// printer to set and backup values.
struct PlanCase {
    const char* what;
    const wchar_t* enable;   // null: no value
    const wchar_t* printer;  // null: no value
    std::optional<std::wstring> defaultPrinter;
    bool needed;
    const wchar_t* printerToSet;
    CConfigStore::ValueMap backup;
};

// Names that match the default, ignoring letter case, need nothing. A disabled change is still
// needed for its backup but sets no printer, and its backup drops the printer when that is already
// the default. With no default, the backup can only disable, and a disabled or empty change is
// then not needed at all.
TEST(PrinterSettingsTest, ApplyPlansFollowTheSettingsAndTheDefaultPrinterNow) {
    const PlanCase cases[] = {
        {"switch", L"1", L"B", L"A", true, L"B", {{L"set_default/enable", L"1"}, {L"set_default/printer", L"A"}}},
        {"already the default", L"1", L"A", L"A", false, L"", {}},
        {"same but for letter case", L"1", L"a", L"A", false, L"", {}},
        {"disabled", L"0", L"B", L"A", true, L"", {{L"set_default/enable", L"0"}, {L"set_default/printer", L"A"}}},
        {"disabled, same printer", L"0", L"A", L"A", true, L"", {{L"set_default/enable", L"0"}}},
        {"no values", nullptr, nullptr, L"A", true, L"",
         {{L"set_default/enable", L"0"}, {L"set_default/printer", L"A"}}},
        {"empty name", L"1", L"", L"A", true, L"", {{L"set_default/enable", L"1"}, {L"set_default/printer", L"A"}}},
        {"no default printer", L"1", L"B", std::nullopt, true, L"B", {{L"set_default/enable", L"0"}}},
        {"no default printer, disabled", L"0", L"B", std::nullopt, false, L"", {}},
        {"no default printer, empty name", L"1", L"", std::nullopt, false, L"", {}},
    };
    for (const PlanCase& c : cases) {
        CConfigStore target;
        // A null field leaves its path unset, which the plan treats differently from an empty
        // value, as the "no values" and "empty name" rows show.
        if (c.enable) target.SetString(kSetDefaultEnablePath, c.enable);
        if (c.printer) target.SetString(kSetDefaultPrinterPath, c.printer);
        DefaultPrinterChange change = PlanDefaultPrinterChange(target, c.defaultPrinter);
        EXPECT_EQ(change.needed, c.needed) << c.what;
        EXPECT_EQ(change.printer, c.printerToSet) << c.what;
        EXPECT_EQ(change.backup.Values(), c.backup) << c.what;
    }
}

// Detection replaces the whole store and drops the unrelated value. It writes enable before
// printer and keeps a name containing '&' raw inside CDATA. A nullopt default leaves the store
// empty.
TEST(PrinterSettingsTest, DetectedSettingsNameTheDefaultPrinterEnabledFirst) {
    CConfigStore settings;
    settings.SetString(L"other/value", L"x");
    StoreDetectedSettings(settings, L"Office & Co");
    EXPECT_EQ(settings.Values(),
              (CConfigStore::ValueMap{{L"set_default/enable", L"1"}, {L"set_default/printer", L"Office & Co"}}));
    std::wstring xml = settings.ToXml();
    EXPECT_LT(xml.find(L"<enable>"), xml.find(L"<printer>"));
    EXPECT_NE(xml.find(L"<![CDATA[Office & Co]]>"), std::wstring::npos) << xml;

    StoreDetectedSettings(settings, std::nullopt);
    EXPECT_TRUE(settings.Values().empty());
}

// An empty printer list gives only the no-default-printer text, whatever printer the settings
// name.
TEST(PrinterSettingsTest, SummaryWithoutPrintersSaysSo) {
    CConfigStore settings;
    settings.SetString(kSetDefaultPrinterPath, L"A");
    // No language file is loaded here: the key stands for its text.
    EXPECT_EQ(FormatPrinterSummary(settings, {}), L"<div>NO_DEFAULT_PRINTER</div>");
}

}  // namespace
}  // namespace vx
