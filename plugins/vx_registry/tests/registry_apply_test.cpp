// The registry plug-in applied through its exports, into Wine's registry under
// the test's own key.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "plugin_library.h"
#include "os/reg_key.h"
#include "registry_config_text.h"
#include "value_forms.h"

using namespace vx::testing;

namespace {

constexpr int kSet = 0;
constexpr int kDelete = 1;
constexpr DWORD kRegNone = 0;
constexpr DWORD kRegQword = 11;

class RegistryApplyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError(); }

    // Applies the entries as one profile; the plug-in never returns a result.
    void Apply(const std::vector<RegistryTestEntry>& entries) {
        EXPECT_EQ(plugin_.ApplyConfig(RegistryProfileXml(entries)), std::nullopt);
    }

    RegistryTestEntry Set(const std::wstring& param, const std::wstring& value, DWORD type = REG_SZ) const {
        return {key_.Path(), param, value, kSet, type, 1};
    }

    PluginLibrary plugin_{BuiltPluginPath()};
    TestRegistryKey key_;
};

std::vector<BYTE> Bytes(std::initializer_list<int> values) { return std::vector<BYTE>(values.begin(), values.end()); }

std::vector<BYTE> Terminated(const std::wstring& text, size_t terminators) {
    std::vector<BYTE> bytes = UnitBytes(text);
    bytes.insert(bytes.end(), terminators * 2, 0);
    return bytes;
}

struct ValueTextCase {
    const wchar_t* name;
    const wchar_t* text;
    DWORD type;
    std::optional<std::vector<BYTE>> bytes;  // none: nothing is written
};

}  // namespace

TEST_F(RegistryApplyTest, ValueTextsBecomeTheirBytesUnderTheEntrysType) {
    const std::vector<ValueTextCase> cases = {
        {L"dword", L"dword:1f", REG_DWORD, Bytes({0x1F, 0, 0, 0})},
        {L"dword 0x reads as 0", L"dword:0x1f", REG_DWORD, Bytes({0, 0, 0, 0})},
        {L"dword stops at a non-digit", L"dword:12zz", REG_DWORD, Bytes({0x12, 0, 0, 0})},
        {L"dword above 32 bits", L"dword:1ffffffff", REG_DWORD, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {L"dword under another type", L"dword:0a0b0c0d", REG_BINARY, Bytes({0x0D, 0x0C, 0x0B, 0x0A})},
        {L"hex list", L"hex:01,02,ff", REG_BINARY, Bytes({0x01, 0x02, 0xFF})},
        {L"hex of one byte", L"hex:01", REG_BINARY, Bytes({0x01})},
        {L"hex of no byte", L"hex:", REG_BINARY, Bytes({})},
        {L"hex pieces", L"hex: 1ff,,0a", REG_BINARY, Bytes({0xFF, 0x00, 0x0A})},
        {L"hex(2)", L"hex(2):25,00,41,00,25,00,00,00", REG_EXPAND_SZ, Terminated(L"%A%", 1)},
        {L"hex(7)", L"hex(7):61,00,00,00,62,00,00,00,00,00", REG_MULTI_SZ, Bytes({0x61, 0, 0, 0, 0x62, 0, 0, 0, 0, 0})},
        {L"hex(b)", L"hex(b):01,00,00,00,00,00,00,00", kRegQword, Bytes({1, 0, 0, 0, 0, 0, 0, 0})},
        {L"hex(0)", L"hex(0):01,02", kRegNone, Bytes({0x01, 0x02})},
        {L"prefix in capitals, binary", L"HEX:01,02", REG_BINARY, Bytes({'H', 'E', 'X', ':', '0', '1', ',', '0', '2'})},
        {L"prefix in capitals, string", L"DWORD:10", REG_SZ, Terminated(L"DWORD:10", 1)},
        {L"decimal dword", L"31", REG_DWORD, Bytes({0x1F, 0, 0, 0})},
        {L"decimal dword above 32 bits", L"99999999999", REG_DWORD, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {L"string", L"31", REG_SZ, Terminated(L"31", 1)},
        {L"string in Cyrillic", L"Привет", REG_SZ, Terminated(L"Привет", 1)},
        {L"expandable string", L"%SystemRoot%\\x", REG_EXPAND_SZ, Terminated(L"%SystemRoot%\\x", 1)},
        {L"multi-string", L"one", REG_MULTI_SZ, Terminated(L"one", 2)},
        {L"empty multi-string", L"", REG_MULTI_SZ, Terminated(L"", 1)},
        {L"binary text", L"A\u0416", REG_BINARY, Bytes({0x41, 0x16})},
        {L"text of another type", L"text", kRegQword, std::nullopt},
    };
    std::vector<RegistryTestEntry> entries;
    for (const ValueTextCase& c : cases) entries.push_back(Set(c.name, c.text, c.type));
    entries.push_back(Set(L"", L"default value"));
    Apply(entries);

    for (const ValueTextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << testing::PrintToString(std::wstring(c.name)));
        std::optional<RegistryValue> value = key_.Read(c.name);
        if (!c.bytes) {
            EXPECT_FALSE(value.has_value());
            continue;
        }
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->type, c.type);
        EXPECT_EQ(value->bytes, *c.bytes);
    }
    std::optional<RegistryValue> defaultValue = key_.Read(L"");
    ASSERT_TRUE(defaultValue.has_value());
    EXPECT_EQ(defaultValue->bytes, Terminated(L"default value", 1));
}

TEST_F(RegistryApplyTest, EntriesRunInListOrderSoTheLaterOfTwoWins) {
    Apply({Set(L"twice", L"first"), Set(L"twice", L"second"), Set(L"gone", L"dword:1", REG_DWORD),
           {key_.Path(), L"gone", L"", kDelete, REG_SZ, 1}});

    std::optional<RegistryValue> twice = key_.Read(L"twice");
    ASSERT_TRUE(twice.has_value());
    EXPECT_EQ(twice->bytes, Terminated(L"second", 1));
    EXPECT_FALSE(key_.Read(L"gone").has_value());
}

// Another program or a hand edit may write any value as element text in place
// of CDATA, or the numbers as CDATA: each entry is applied the same.
TEST_F(RegistryApplyTest, ValuesAreReadAsElementTextOrCDataAlike) {
    const struct {
        ValueForm form;
        const wchar_t* name;
    } forms[] = {{ValueForm::kCData, L"cdata"}, {ValueForm::kText, L"text"}};
    for (const auto& form : forms) {
        SCOPED_TRACE(FormName(form.form));
        Apply({Set(form.name, L"before"), Set(std::wstring(form.name) + L" gone", L"1")});
        EXPECT_EQ(plugin_.ApplyConfig(WithValuesAs(form.form, RegistryProfileXml({
                      Set(form.name, L"dword:1f", REG_DWORD),
                      {key_.Path(), std::wstring(form.name) + L" gone", L"", kDelete, REG_SZ, 1},
                      Set(std::wstring(form.name) + L" <&>", L"a & b"),
                  }))),
                  std::nullopt);
        std::optional<RegistryValue> set = key_.Read(form.name);
        ASSERT_TRUE(set.has_value());
        EXPECT_EQ(set->type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(set->bytes, Bytes({0x1F, 0, 0, 0}));
        EXPECT_FALSE(key_.Read(std::wstring(form.name) + L" gone").has_value());
        std::optional<RegistryValue> escaped = key_.Read(std::wstring(form.name) + L" <&>");
        ASSERT_TRUE(escaped.has_value());
        EXPECT_EQ(escaped->bytes, Terminated(L"a & b", 1));
    }
}

TEST_F(RegistryApplyTest, AKeyThatCannotBeOpenedIsSkippedAndTheRestApplied) {
    const std::wstring below = key_.SubKey();
    Apply({
        {L"HKLM\\" + below, L"short root", L"1"},
        {L"HKEY_NOWHERE\\" + below, L"unknown root", L"1"},
        {L"HKEY_CURRENT_USER", L"root alone", L"1"},
        {L"hkey_current_user\\" + below + L"\\new\\deeper", L"small letters", L"applied"},
        Set(L"after", L"applied"),
    });

    std::optional<RegistryValue> deeper = key_.Read(L"small letters", L"new\\deeper");
    std::optional<RegistryValue> after = key_.Read(L"after");
    ASSERT_TRUE(deeper.has_value());
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(deeper->bytes, Terminated(L"applied", 1));
    EXPECT_EQ(after->bytes, Terminated(L"applied", 1));
    vx::win::RegKey stray;
    EXPECT_NE(stray.Open(HKEY_LOCAL_MACHINE, below), ERROR_SUCCESS);
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, below.c_str());
    std::wstring text;
    EXPECT_EQ(stray.Open(HKEY_CURRENT_USER, L""), ERROR_SUCCESS);
    EXPECT_EQ(stray.QueryString(L"root alone", text), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryApplyTest, DisabledEntriesAndUnknownActionsChangeNothing) {
    RegistryTestEntry disabled = Set(L"disabled", L"1");
    disabled.enabled = 0;
    RegistryTestEntry unknownAction{key_.Path(L"other"), L"other", L"1", 2, REG_SZ, 1};
    Apply({disabled, unknownAction});

    EXPECT_FALSE(key_.Read(L"disabled").has_value());
    EXPECT_FALSE(key_.KeyExists(L"other"));
}

TEST_F(RegistryApplyTest, ADeleteOnlyOpensItsKey) {
    Apply({Set(L"kept", L"1"), Set(L"deleted", L"1")});
    Apply({
        {key_.Path(), L"deleted", L"", kDelete, REG_SZ, 1},
        {key_.Path(), L"never there", L"", kDelete, REG_SZ, 1},
        {key_.Path(L"missing"), L"value", L"", kDelete, REG_SZ, 1},
    });

    EXPECT_TRUE(key_.Read(L"kept").has_value());
    EXPECT_FALSE(key_.Read(L"deleted").has_value());
    EXPECT_FALSE(key_.KeyExists(L"missing"));
}

TEST_F(RegistryApplyTest, AConfigurationWithoutEntriesDoesNothingAndTheHeldSettingsStay) {
    const std::wstring held = RegistryProfileXml({Set(L"held", L"1")});
    ASSERT_TRUE(plugin_.SetConfig(held));
    const std::optional<std::wstring> before = plugin_.GetConfig();

    EXPECT_EQ(plugin_.ApplyConfig(L"<plugin><item><path><![CDATA[" + key_.Path() + L"]]></path></item></plugin>"),
              std::nullopt);
    EXPECT_EQ(plugin_.ApplyConfig(L"not xml"), std::nullopt);
    EXPECT_EQ(plugin_.ApplyConfig(L""), std::nullopt);
    Apply({Set(L"applied", L"1")});

    EXPECT_FALSE(key_.Read(L"held").has_value());
    EXPECT_TRUE(key_.Read(L"applied").has_value());
    EXPECT_EQ(plugin_.GetConfig(), before);
}
