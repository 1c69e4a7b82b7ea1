// The stored-password protection: its text form, its limits, the texts it
// refuses, the machine's pass phrase, and that it needs no key container.
#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>

#include <string>
#include <vector>

#include "stored_password.h"
#include "os/reg_key.h"

namespace vx {
namespace {

// Texts written with the default pass phrase. They are the same on every
// machine and in every account: a new prefix (as on a fresh build machine)
// reads and writes exactly these.
struct KnownText {
    const wchar_t* password;
    const wchar_t* text;
};
constexpr KnownText kKnownTexts[] = {
    {L"", L"650ddca86f2005de"},
    {L"Secret-1", L"e1cf4ae0e0361b745b2f3d97000a009a122fea37f652dadb"},
    // Its cipher text holds a zero unit, written and read back whole.
    {L"pw8197", L"5d2ac90b16b6bbb90000716bb51991c9"},
};

constexpr wchar_t kOtherPassPhrase[] = L"{00000000-0000-0000-0000-000000000000}";

std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towupper(c));
    return text;
}

TEST(StoredPassword, KnownPasswordsGiveTheirKnownTextsBothWays) {
    for (const KnownText& known : kKnownTexts) {
        SCOPED_TRACE(testing::Message() << "password \"" << std::string(known.password, known.password + wcslen(known.password)) << '"');
        std::wstring text = L"unchanged";
        ASSERT_TRUE(EncryptPassword(known.password, text));
        EXPECT_EQ(text, known.text);
        std::wstring password = L"unchanged";
        ASSERT_TRUE(DecryptPassword(known.text, password));
        EXPECT_EQ(password, known.password);
        password.clear();
        ASSERT_TRUE(DecryptPassword(Upper(known.text), password)) << "upper-case digits";
        EXPECT_EQ(password, known.password);
    }
}

TEST(StoredPassword, TheLongestPasswordFitsAndOneUnitMoreDoesNot) {
    const std::wstring longest(kMaxProtectedPasswordLength, L'\x263A');
    std::wstring text;
    ASSERT_TRUE(EncryptPassword(longest, text));
    EXPECT_EQ(text.size(), 2064u) << "1,032 bytes of cipher text";
    std::wstring password;
    ASSERT_TRUE(DecryptPassword(text, password));
    EXPECT_EQ(password, longest);

    std::wstring untouched = L"before";
    EXPECT_FALSE(EncryptPassword(longest + L'x', untouched));
    EXPECT_EQ(untouched, L"before");
}

TEST(StoredPassword, TextsThatAreNotProtectedPasswordsAreRefused) {
    const std::wstring good = kKnownTexts[1].text;
    struct Case {
        const char* what;
        std::wstring text;
    } cases[] = {
        {"empty", L""},
        {"a length that is not whole blocks", good.substr(0, good.size() - 4)},
        {"a last group shorter than four digits", good.substr(0, good.size() - 1)},
        {"not hexadecimal", L"zz" + good.substr(2)},
        {"longer than the work buffer", std::wstring(1033 * 4, L'0')},
    };
    for (const Case& c : cases) {
        std::wstring password = L"unchanged";
        EXPECT_FALSE(DecryptPassword(c.text, password)) << c.what;
        EXPECT_EQ(password, L"unchanged") << c.what;
        EXPECT_EQ(PasswordOrEmpty(c.text), L"") << c.what;
    }
}

TEST(StoredPassword, ATextMadeWithAnotherPassPhraseDoesNotGiveThePassword) {
    std::wstring other;
    ASSERT_TRUE(EncryptPassword(L"Secret-1", other, kOtherPassPhrase));
    EXPECT_NE(other, kKnownTexts[1].text);
    EXPECT_NE(PasswordOrEmpty(other), L"Secret-1");
    std::wstring password;
    ASSERT_TRUE(DecryptPassword(other, password, kOtherPassPhrase));
    EXPECT_EQ(password, L"Secret-1");
}

// The units that wrap a password come from the system's generator, never
// zero (a zero unit would end the deciphered text early), and differ from one
// draw to the next, however close together.
TEST(StoredPassword, RandomTextsAreNeverZeroAndDifferAtEachDraw) {
    std::optional<std::wstring> first = MakeRandomText(4096);
    std::optional<std::wstring> second = MakeRandomText(4096);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 4096u);
    EXPECT_NE(*first, *second);
    for (wchar_t unit : *first + *second) {
        ASSERT_GE(unit, 1);
        ASSERT_LE(unit, 65532);
    }
    EXPECT_EQ(MakeRandomText(0), std::wstring());
}

TEST(StoredPassword, HexTextsAreFourDigitsPerUnit) {
    const wchar_t units[] = {0x0000, 0x00af, 0xBEEF, 0x1234};
    std::wstring text;
    UnitsToHex(units, 4, text);
    EXPECT_EQ(text, L"000000afbeef1234");
    std::vector<wchar_t> read;
    ASSERT_TRUE(HexToUnits(L"000000AFbeef1234", read));
    EXPECT_EQ(read, std::vector<wchar_t>(units, units + 4));
    ASSERT_TRUE(HexToUnits(L"beef12", read)) << "a shorter last group";
    EXPECT_EQ(read, (std::vector<wchar_t>{0xBEEF, 0x12}));
    EXPECT_FALSE(HexToUnits(L"12 4", read));
    EXPECT_TRUE(read.empty());
}

// HKEY_LOCAL_MACHINE of this process only, seen in a key of its own, so
// that the pass phrase setting can be written without changing the machine's.
class PrivateMachineKey {
public:
    PrivateMachineKey() : path_(L"Software\\VeltrixTests\\Machine " + std::to_wstring(GetCurrentProcessId())) {
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        if (root_.Create(HKEY_CURRENT_USER, path_) == ERROR_SUCCESS)
            overridden_ = RegOverridePredefKey(HKEY_LOCAL_MACHINE, root_.Get()) == ERROR_SUCCESS;
    }
    ~PrivateMachineKey() {
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        root_.Close();
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    }
    PrivateMachineKey(const PrivateMachineKey&) = delete;
    PrivateMachineKey& operator=(const PrivateMachineKey&) = delete;

    bool Ready() const { return overridden_; }
    bool SetPassPhrase(const std::wstring& passPhrase) const {
        vx::win::RegKey key;
        return key.Create(HKEY_LOCAL_MACHINE, kPassPhraseKey) == ERROR_SUCCESS &&
               key.SetString(kPassPhraseValue, passPhrase) == ERROR_SUCCESS;
    }

private:
    std::wstring path_;
    vx::win::RegKey root_;
    bool overridden_ = false;
};

// The provider itself reads HKEY_LOCAL_MACHINE, so the machine key of this
// process is seen in a key of its own only while the setting is read.
std::wstring PassPhraseWithSetting(const std::wstring* setting) {
    PrivateMachineKey machine;
    EXPECT_TRUE(machine.Ready());
    if (setting) {
        EXPECT_TRUE(machine.SetPassPhrase(*setting));
    }
    return ReadPassPhrase();
}

TEST(StoredPassword, TheMachinesPassPhraseSettingKeysBothDirections) {
    EXPECT_EQ(PassPhraseWithSetting(nullptr), kDefaultPassPhrase) << "no setting";
    const std::wstring empty;
    EXPECT_EQ(PassPhraseWithSetting(&empty), kDefaultPassPhrase) << "an empty setting";
    const std::wstring other = kOtherPassPhrase;
    const std::wstring set = PassPhraseWithSetting(&other);
    EXPECT_EQ(set, kOtherPassPhrase);

    std::wstring text;
    ASSERT_TRUE(EncryptPassword(L"Secret-1", text, set));
    EXPECT_NE(text, kKnownTexts[1].text);
    std::wstring password;
    EXPECT_FALSE(DecryptPassword(kKnownTexts[1].text, password, set)) << "a text of the default pass phrase";
    ASSERT_TRUE(DecryptPassword(text, password, set));
    EXPECT_EQ(password, L"Secret-1");
}

bool DefaultKeyContainerExists() {
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextW(&provider, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL, 0)) return false;
    CryptReleaseContext(provider, 0);
    return true;
}

// An account without a default key container (a new account, or a new
// prefix, as here) protects and reads passwords all the same, and is left
// without one.
TEST(StoredPassword, NeedsNoKeyContainerAndCreatesNone) {
    ASSERT_FALSE(DefaultKeyContainerExists()) << "this account has a default key container";
    std::wstring text;
    ASSERT_TRUE(EncryptPassword(L"Secret-1", text));
    EXPECT_EQ(text, kKnownTexts[1].text);
    EXPECT_EQ(PasswordOrEmpty(text), L"Secret-1");
    EXPECT_FALSE(DefaultKeyContainerExists());
}

}  // namespace
}  // namespace vx
