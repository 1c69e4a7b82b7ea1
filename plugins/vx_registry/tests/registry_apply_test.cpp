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
#include "shown_messages.h"
#include "value_forms.h"

using namespace vx::testing;

namespace {

// Action numbers as the plug-in reads them: 0 sets and 1 deletes a value.
constexpr int kSet = 0;
constexpr int kDelete = 1;
// REG_NONE and REG_QWORD as plain numbers, for the cases written with these types.
constexpr DWORD kRegNone = 0;
constexpr DWORD kRegQword = 11;

// Each test loads the built plug-in library and writes under its own TestRegistryKey, whose Path
// is the full key path an entry names.
class RegistryApplyTest : public ::testing::Test {
protected:
    // Without the library every call on plugin_ would fail, so the test stops here and shows the
    // load error.
    void SetUp() override { ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError(); }

    // Applies the entries as one profile, each of which can be carried out:
    // the plug-in then returns no result.
    void Apply(const std::vector<RegistryTestEntry>& entries) {
        // ApplyConfig gives no result when every enabled entry was carried out, so any result
        // fails the test.
        EXPECT_EQ(plugin_.ApplyConfig(RegistryProfileXml(entries)), std::nullopt);
    }
    // Applies the entries as one profile; the errors of its result as the user
    // reads them in that language (none without a result).
    std::vector<std::wstring> ApplyErrors(const std::vector<RegistryTestEntry>& entries, DWORD languageId = 1033) {
        std::optional<std::wstring> result = plugin_.ApplyConfig(RegistryProfileXml(entries));
        if (!result) return {};
        // The empty backup element must stand 26 characters before the result's end, right at its
        // tail, since the plug-in backs nothing up.
        EXPECT_EQ(result->find(L"<backup></backup>"), result->size() - 26) << "nothing is backed up";
        // The errors are rendered with the built library's own message texts for the language id,
        // so the expected strings are what the user reads.
        return ShownMessages(*result, MessageList::kErrors, BuiltPluginPath(), languageId);
    }

    // An enabled set entry on the test key; the value name is also the case name, so each case
    // lands in its own value.
    RegistryTestEntry Set(const std::wstring& param, const std::wstring& value, DWORD type = REG_SZ) const {
        return {key_.Path(), param, value, kSet, type, 1};
    }

    PluginLibrary plugin_{BuiltPluginPath()};
    TestRegistryKey key_;
};

// Builds expected bytes from int literals; each value is narrowed to a BYTE.
std::vector<BYTE> Bytes(std::initializer_list<int> values) { return std::vector<BYTE>(values.begin(), values.end()); }

// Expected bytes of a string value: its UTF-16 units, then two zero bytes per terminator; L"31"
// with one terminator is 33 00 31 00 00 00.
std::vector<BYTE> Terminated(const std::wstring& text, size_t terminators) {
    std::vector<BYTE> bytes = UnitBytes(text);
    bytes.insert(bytes.end(), terminators * 2, 0);
    return bytes;
}

// One value-text case; its name is also the value name under which the outcome is read back.
struct ValueTextCase {
    const wchar_t* name;
    const wchar_t* text;
    DWORD type;
    std::optional<std::vector<BYTE>> bytes;  // none: refused, nothing is written
};

// The English message for a set entry whose text does not read under its type.
std::wstring Refused(const std::wstring& path, const std::wstring& name) {
    return L"The registry value \"" + path + L"\\" + name +
           L"\" was not written: its text does not read as a value of its type.";
}

}  // namespace

TEST_F(RegistryApplyTest, ValueTextsBecomeTheirBytesUnderTheEntrysType) {
    // A prefixed form wins over the type ("dword:0a0b0c0d" under REG_BINARY still gives 0D 0C 0B
    // 0A). A hex prefix without a comma, or any prefix in capitals, is plain text read by the
    // type. The remaining cases are plain texts under each type, and a case without bytes is
    // expected to be refused.
    const std::vector<ValueTextCase> cases = {
        {L"dword", L"dword:1f", REG_DWORD, Bytes({0x1F, 0, 0, 0})},
        {L"dword with blanks", L"dword: 0000001f ", REG_DWORD, Bytes({0x1F, 0, 0, 0})},
        {L"dword 0x", L"dword:0x1f", REG_DWORD, std::nullopt},
        {L"dword with a non-digit", L"dword:12zz", REG_DWORD, std::nullopt},
        {L"dword without digits", L"dword:", REG_DWORD, Bytes({0, 0, 0, 0})},
        {L"dword of letters", L"dword:zz", REG_DWORD, std::nullopt},
        {L"dword above 32 bits", L"dword:1ffffffff", REG_DWORD, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {L"dword under another type", L"dword:0a0b0c0d", REG_BINARY, Bytes({0x0D, 0x0C, 0x0B, 0x0A})},
        {L"hex list", L"hex:01,02,ff", REG_BINARY, Bytes({0x01, 0x02, 0xFF})},
        {L"hex without a comma, binary", L"hex:01", REG_BINARY, Bytes({'h', 'e', 'x', ':', '0', '1'})},
        {L"hex without a comma, string", L"hex:01", REG_SZ, Terminated(L"hex:01", 1)},
        {L"hex without a comma, unknown type", L"hex:01", 99, std::nullopt},
        {L"hex of no byte", L"hex:", REG_BINARY, Bytes({'h', 'e', 'x', ':'})},
        {L"hex pieces with blanks", L"hex: ff, 0,0a", REG_BINARY, Bytes({0xFF, 0x00, 0x0A})},
        {L"hex piece of three digits", L"hex:1ff,100", REG_BINARY, Bytes({0xFF, 0x00})},
        {L"hex piece left empty", L"hex:01,,0a", REG_BINARY, Bytes({0x01, 0x00, 0x0A})},
        {L"hex list ending in a comma", L"hex:01,02,", REG_BINARY, Bytes({0x01, 0x02, 0x00})},
        {L"hex piece not hex", L"hex:01,zz", REG_BINARY, std::nullopt},
        {L"hex(2)", L"hex(2):25,00,41,00,25,00,00,00", REG_EXPAND_SZ, Terminated(L"%A%", 1)},
        {L"hex(7)", L"hex(7):61,00,00,00,62,00,00,00,00,00", REG_MULTI_SZ, Bytes({0x61, 0, 0, 0, 0x62, 0, 0, 0, 0, 0})},
        {L"hex(b)", L"hex(b):01,00,00,00,00,00,00,00", kRegQword, Bytes({1, 0, 0, 0, 0, 0, 0, 0})},
        {L"hex(0)", L"hex(0):01,02", kRegNone, Bytes({0x01, 0x02})},
        {L"prefix in capitals, binary", L"HEX:01,02", REG_BINARY, Bytes({'H', 'E', 'X', ':', '0', '1', ',', '0', '2'})},
        {L"prefix in capitals, string", L"DWORD:10", REG_SZ, Terminated(L"DWORD:10", 1)},
        {L"decimal dword", L"31", REG_DWORD, Bytes({0x1F, 0, 0, 0})},
        {L"decimal dword above 32 bits", L"99999999999", REG_DWORD, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {L"decimal dword of letters", L"abc", REG_DWORD, std::nullopt},
        {L"decimal dword negative", L"-1", REG_DWORD, std::nullopt},
        {L"decimal dword empty", L"", REG_DWORD, Bytes({0, 0, 0, 0})},
        {L"string", L"31", REG_SZ, Terminated(L"31", 1)},
        {L"string in Cyrillic", L"Привет", REG_SZ, Terminated(L"Привет", 1)},
        {L"expandable string", L"%SystemRoot%\\x", REG_EXPAND_SZ, Terminated(L"%SystemRoot%\\x", 1)},
        {L"multi-string", L"one", REG_MULTI_SZ, Terminated(L"one", 2)},
        {L"empty multi-string", L"", REG_MULTI_SZ, Terminated(L"", 1)},
        {L"binary text", L"Ab", REG_BINARY, Bytes({0x41, 0x62})},
        {L"binary text beyond Latin", L"Я1", REG_BINARY, Bytes({0x2F, 0x31})},
        {L"text of another type", L"text", kRegQword, std::nullopt},
        {L"text of an unknown type", L"text", 99, std::nullopt},
        {L"hex of an unknown type", L"hex:01,02", 99, Bytes({0x01, 0x02})},
    };
    // All cases go into one profile, so a refused case must not stop the cases after it.
    std::vector<RegistryTestEntry> entries;
    std::vector<std::wstring> refused;
    for (const ValueTextCase& c : cases) {
        entries.push_back(Set(c.name, c.text, c.type));
        // The refusals are expected in the order of their entries.
        if (!c.bytes) refused.push_back(Refused(key_.Path(), c.name));
    }
    // A last entry with an empty name sets the key's default value, which is checked after the
    // cases.
    entries.push_back(Set(L"", L"default value"));
    EXPECT_EQ(ApplyErrors(entries), refused);

    for (const ValueTextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << testing::PrintToString(std::wstring(c.name)));
        std::optional<RegistryValue> value = key_.Read(c.name);
        // A refused case must leave no value behind, not even an empty one.
        if (!c.bytes) {
            EXPECT_FALSE(value.has_value());
            continue;
        }
        ASSERT_TRUE(value.has_value());
        // The entry's own type is stored whatever the prefix: the "hex(b)" case is written as type
        // 11.
        EXPECT_EQ(value->type, c.type);
        EXPECT_EQ(value->bytes, *c.bytes);
    }
    // Reading an empty name gives the key's default value.
    std::optional<RegistryValue> defaultValue = key_.Read(L"");
    ASSERT_TRUE(defaultValue.has_value());
    EXPECT_EQ(defaultValue->bytes, Terminated(L"default value", 1));
}

TEST_F(RegistryApplyTest, EntriesRunInListOrderSoTheLaterOfTwoWins) {
    // The delete of "gone" follows its set in the same profile, so the order within one apply
    // decides the outcome.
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
    // Each form first applies an ordinary profile that creates the value to overwrite and the one
    // to delete, then the rewritten profile.
    for (const auto& form : forms) {
        SCOPED_TRACE(FormName(form.form));
        Apply({Set(form.name, L"before"), Set(std::wstring(form.name) + L" gone", L"1")});
        // The name with <&> and the text "a & b" check that escaping holds in each form.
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
    // The test key's path without its root, reused under other root names.
    const std::wstring below = key_.SubKey();
    const std::wstring notOpened = L"\" was not opened: a key path begins with HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, "
                                   L"HKEY_USERS or HKEY_CLASSES_ROOT and a backslash.";
    // Three paths are refused before any key is touched: a short root name, an unknown root and a
    // root with no backslash. A root in small letters is accepted, and its entry and the one after
    // it are still applied.
    EXPECT_EQ(ApplyErrors({
                  {L"HKLM\\" + below, L"short root", L"1"},
                  {L"HKEY_NOWHERE\\" + below, L"unknown root", L"1"},
                  {L"HKEY_CURRENT_USER", L"root alone", L"1"},
                  {L"hkey_current_user\\" + below + L"\\new\\deeper", L"small letters", L"applied"},
                  Set(L"after", L"applied"),
              }),
              (std::vector<std::wstring>{L"The registry key \"HKLM\\" + below + notOpened,
                                         L"The registry key \"HKEY_NOWHERE\\" + below + notOpened,
                                         L"The registry key \"HKEY_CURRENT_USER" + notOpened}));

    // "new\deeper" did not exist, so the set created both levels under the test key.
    std::optional<RegistryValue> deeper = key_.Read(L"small letters", L"new\\deeper");
    std::optional<RegistryValue> after = key_.Read(L"after");
    ASSERT_TRUE(deeper.has_value());
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(deeper->bytes, Terminated(L"applied", 1));
    EXPECT_EQ(after->bytes, Terminated(L"applied", 1));
    // The short HKLM path must not have reached HKEY_LOCAL_MACHINE; the tree is deleted anyway, so
    // a failing run leaves no stray key there.
    vx::win::RegKey stray;
    EXPECT_NE(stray.Open(HKEY_LOCAL_MACHINE, below), ERROR_SUCCESS);
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, below.c_str());
    std::wstring text;
    // The root-alone entry must not have written its value into HKEY_CURRENT_USER itself.
    EXPECT_EQ(stray.Open(HKEY_CURRENT_USER, L""), ERROR_SUCCESS);
    EXPECT_EQ(stray.QueryString(L"root alone", text), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryApplyTest, DisabledEntriesAndUnknownActionsChangeNothing) {
    RegistryTestEntry disabled = Set(L"disabled", L"1");
    disabled.enabled = 0;
    // Action 2 is neither set nor delete; its key is a separate sub-key, so one can see that
    // nothing was created for it.
    RegistryTestEntry unknownAction{key_.Path(L"other"), L"other", L"1", 2, REG_SZ, 1};
    EXPECT_EQ(ApplyErrors({disabled, unknownAction}),
              std::vector<std::wstring>{L"The registry entry \"" + key_.Path(L"other") +
                                        L"\\other\" was not carried out: its action is neither to set nor to delete "
                                        L"a value."});

    EXPECT_FALSE(key_.Read(L"disabled").has_value());
    // The unknown action is refused before any key is opened, so the sub-key does not exist.
    EXPECT_FALSE(key_.KeyExists(L"other"));
}

TEST_F(RegistryApplyTest, ADeleteOnlyOpensItsKey) {
    Apply({Set(L"kept", L"1"), Set(L"deleted", L"1")});
    // Deleting an absent value, and a value of an absent key, both count as done, so Apply expects
    // no result.
    Apply({
        {key_.Path(), L"deleted", L"", kDelete, REG_SZ, 1},
        {key_.Path(), L"never there", L"", kDelete, REG_SZ, 1},
        {key_.Path(L"missing"), L"value", L"", kDelete, REG_SZ, 1},
    });

    EXPECT_TRUE(key_.Read(L"kept").has_value());
    EXPECT_FALSE(key_.Read(L"deleted").has_value());
    // A delete opens without creating, so the missing key stays missing.
    EXPECT_FALSE(key_.KeyExists(L"missing"));
}

TEST_F(RegistryApplyTest, AConfigurationWithoutEntriesDoesNothingAndTheHeldSettingsStay) {
    // These settings are held through SetConfig and must never be applied.
    const std::wstring held = RegistryProfileXml({Set(L"held", L"1")});
    ASSERT_TRUE(plugin_.SetConfig(held));
    const std::optional<std::wstring> before = plugin_.GetConfig();

    // An XML without a registry element, text that is not XML and an empty string each give no
    // entries, so ApplyConfig returns no result and writes nothing.
    EXPECT_EQ(plugin_.ApplyConfig(L"<plugin><item><path><![CDATA[" + key_.Path() + L"]]></path></item></plugin>"),
              std::nullopt);
    EXPECT_EQ(plugin_.ApplyConfig(L"not xml"), std::nullopt);
    EXPECT_EQ(plugin_.ApplyConfig(L""), std::nullopt);
    // A real apply afterwards shows that applying uses only its argument and never the held
    // settings.
    Apply({Set(L"applied", L"1")});

    EXPECT_FALSE(key_.Read(L"held").has_value());
    EXPECT_TRUE(key_.Read(L"applied").has_value());
    // Applying leaves the held settings exactly as GetConfig gave them before.
    EXPECT_EQ(plugin_.GetConfig(), before);
}

namespace {

// Every entry that is not carried out is named, in the user's language; the
// entries around it are carried out.
TEST_F(RegistryApplyTest, EveryEntryNotCarriedOutIsReportedInTheUsersLanguage) {
    // Each case pairs one failing entry with the start of its English and Russian messages; %s
    // stands for the test key's path.
    const struct {
        RegistryTestEntry entry;
        const wchar_t* english;
        const wchar_t* russian;
    } cases[] = {
        {{L"HKEY_BOGUS\\Software\\x", L"v", L"1"}, L"The registry key \"HKEY_BOGUS\\Software\\x\" was not opened",
         L"Раздел реестра «HKEY_BOGUS\\Software\\x» не открыт"},
        {Set(L"type 99", L"1", 99), L"The registry value \"%s\\type 99\" was not written",
         L"Параметр реестра «%s\\type 99» не записан"},
        {{key_.Path(), L"action 7", L"1", 7}, L"The registry entry \"%s\\action 7\" was not carried out",
         L"Запись реестра «%s\\action 7» не выполнена"},
        {Set(L"hex letters", L"dword:zz", REG_DWORD), L"The registry value \"%s\\hex letters\" was not written",
         L"Параметр реестра «%s\\hex letters» не записан"},
        {Set(L"letters", L"abc", REG_DWORD), L"The registry value \"%s\\letters\" was not written",
         L"Параметр реестра «%s\\letters» не записан"},
        {Set(L"", L"-1", REG_DWORD), L"The registry value \"%s\" was not written",
         L"Параметр реестра «%s» не записан"},
        {{key_.Path(std::wstring(300, L'k')), L"long key", L"1"}, L"The registry key \"%s\" could not be opened or created.",
         L"Не удалось открыть или создать раздел реестра «%s»."},
    };
    // Replaces the first %s with the path; a text without one, like the bogus root's, stays as it
    // is.
    auto withPath = [](std::wstring text, const std::wstring& path) {
        size_t at = text.find(L"%s");
        if (at != std::wstring::npos) text.replace(at, 2, path);
        return text;
    };
    // 1033 is English (United States) and 1049 Russian.
    for (DWORD language : {1033u, 1049u}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::PrintToString(c.entry.path + L" " + c.entry.param));
            // A set entry before and after each failing one shows that a failure stops only its
            // own entry.
            std::vector<std::wstring> errors =
                ApplyErrors({Set(L"before", L"1"), c.entry, Set(L"after", L"1")}, language);
            ASSERT_EQ(errors.size(), 1u);
            // Cases on the test key get its path; the others get their own path, which only the
            // long-key case puts into its text.
            const std::wstring expected = withPath(language == 1033 ? c.english : c.russian,
                                                   c.entry.path == key_.Path() ? key_.Path() : c.entry.path);
            // Only the start of the message is compared, since the rest explains the cause.
            EXPECT_EQ(errors[0].substr(0, expected.size()), expected) << ::testing::PrintToString(errors[0]);
            EXPECT_TRUE(key_.Read(L"before").has_value());
            EXPECT_TRUE(key_.Read(L"after").has_value());
        }
    }
    // After both languages the refused values must still be missing; the empty name is the default
    // value refused for "-1".
    EXPECT_FALSE(key_.Read(L"type 99").has_value());
    EXPECT_FALSE(key_.Read(L"hex letters").has_value());
    EXPECT_FALSE(key_.Read(L"letters").has_value());
    EXPECT_FALSE(key_.Read(L"").has_value());
}

}  // namespace
