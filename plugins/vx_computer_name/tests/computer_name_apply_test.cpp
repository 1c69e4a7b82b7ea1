// The computer name plug-in's apply, detect and summary on a recording fake of
// the computer's name and membership.
#include <gtest/gtest.h>

#include <windows.h>
#include <lm.h>

#include <optional>
#include <string>
#include <vector>

#include "computer_name_plugin.h"
#include "computer_name_settings.h"
#include "computer_name_config_text.h"
#include "plugin_library.h"
#include "shown_messages.h"

namespace vx::testing {
namespace {

// The arguments of one Join call; the defaulted equality compares all four fields, so expectations
// can compare whole call lists.
struct JoinCall {
    std::wstring target, account, password;
    DWORD options;
    bool operator==(const JoinCall&) const = default;
};

// Lets gtest print a JoinCall in failure messages; each wide character is narrowed to a char,
// which reads correctly only for ASCII.
void PrintTo(const JoinCall& call, std::ostream* out) {
    *out << std::string(call.target.begin(), call.target.end()) << " account "
         << std::string(call.account.begin(), call.account.end()) << " password "
         << std::string(call.password.begin(), call.password.end()) << " options " << call.options;
}

// Records renames and joins in mutable vectors, since the interface's methods are const. The name
// and membership never change on a successful call, so repeated applies see the same current
// computer.
class FakeIdentity : public ComputerIdentity {
public:
    std::wstring ComputerName() const override { return name; }
    bool SetComputerName(const std::wstring& newName) const override {
        renames.push_back(newName);
        return renameWorks;
    }
    Membership CurrentMembership() const override { return membership; }
    bool Join(const std::wstring& target, const std::wstring& account, const std::wstring& password,
              DWORD options) const override {
        joins.push_back({target, account, password, options});
        return joinWorks;
    }

    // By default the computer is "Office-PC" in the workgroup "Workgroup"; tests change these
    // fields before applying.
    std::wstring name = L"Office-PC";
    Membership membership{MembershipKind::kWorkgroup, L"Workgroup"};
    bool renameWorks = true;
    bool joinWorks = true;
    mutable std::vector<std::wstring> renames;
    mutable std::vector<JoinCall> joins;
};

using Values = CConfigStore::ValueMap;

// Each helper builds a profile holding only the paths it names, with the change flag set.
std::wstring Rename(const wchar_t* name) { return ConfigXml({{kNameChangePath, L"1"}, {kNamePath, name}}); }
std::wstring JoinWorkgroup(const wchar_t* workgroup) {
    return ConfigXml({{kMembershipChangePath, L"1"}, {kWorkgroupPath, workgroup}, {kMembershipTypePath, L"0"}});
}
// By default the domain is joined without an account, with an empty login and password.
std::wstring JoinDomain(const wchar_t* domain, const wchar_t* account = L"0", const wchar_t* login = L"",
                        const wchar_t* password = L"") {
    return ConfigXml({{kMembershipChangePath, L"1"},
                      {kDomainPath, domain},
                      {kMembershipTypePath, L"1"},
                      {kAccountPath, account},
                      {kLoginPath, login},
                      {kPasswordPath, password}});
}

class ComputerNameApplyTest : public ::testing::Test {
protected:
    // Gives nullopt when the plug-in returns no result. Otherwise it keeps the raw result for
    // message checks and returns the backup's values.
    std::optional<Values> Apply(const std::wstring& xml) {
        const wchar_t* result = plugin.ApplyConfig(xml.c_str());
        if (!result) return std::nullopt;
        lastResult = result;
        return ValuesOf(BackupOf(result));
    }

    FakeIdentity identity;
    // Declared after identity so the fake exists before the plug-in takes its reference.
    CPluginComputerName plugin{identity};
    std::wstring lastResult;
};

// A profile that asks for what the computer already is changes nothing and
// returns no result; so does a change without a target.
TEST_F(ComputerNameApplyTest, WhatTheComputerAlreadyIsChangesNothing) {
    // The current membership is the domain CORP, so JoinDomain(L"corp") matches it without letter
    // case.
    identity.membership = {MembershipKind::kDomain, L"CORP"};
    for (const std::wstring& xml :
         {Rename(L"Office-PC"), Rename(L"OFFICE-pc"), Rename(L""), JoinDomain(L"corp"), JoinDomain(L""),
          ConfigXml({{kNameChangePath, L"0"}, {kNamePath, L"Other"}, {kMembershipChangePath, L"0"},
                     {kWorkgroupPath, L"Other"}}),
          std::wstring(L"<plugin>")}) {
        // The last text, a bare "<plugin>", loads nothing after the reset, so nothing is applied.
        EXPECT_FALSE(Apply(xml)) << xml;
    }
    EXPECT_TRUE(identity.renames.empty());
    EXPECT_TRUE(identity.joins.empty());
}

TEST_F(ComputerNameApplyTest, ANewNameIsSetAndTheOldOneBackedUp) {
    std::optional<Values> backup = Apply(Rename(L"Lab-PC"));
    ASSERT_TRUE(backup);
    EXPECT_EQ(identity.renames, std::vector<std::wstring>{L"Lab-PC"});
    // The backup also holds an empty password, because its XML always writes the password path.
    EXPECT_EQ(*backup, (Values{{kNameChangePath, L"1"}, {kNamePath, L"Office-PC"}, {kPasswordPath, L""}}));
    // The result begins with empty errors and warnings before the backup.
    EXPECT_EQ(lastResult.find(L"<plugin>\r\n<errors></errors>\r\n<warnings></warnings>\r\n<backup>"), 0u);
}

TEST_F(ComputerNameApplyTest, JoinsTheWorkgroupOrDomainAndBacksUpTheOldMembershipWithoutAnAccount) {
    struct Case {
        const char* what;
        Membership current;
        std::wstring xml;
        JoinCall join;
        Values backup;
    } cases[] = {
        {"domain to workgroup, with no unjoin first",
         {MembershipKind::kDomain, L"CORP"},
         JoinWorkgroup(L"HOME"),
         {L"HOME", L"", L"", 0},
         {{kMembershipChangePath, L"1"}, {kDomainPath, L"CORP"}, {kMembershipTypePath, L"1"}, {kPasswordPath, L""}}},
        {"workgroup to domain with the account",
         {MembershipKind::kWorkgroup, L"Workgroup"},
         JoinDomain(L"CORP", L"1", L"CORP\\joiner", kProtectedPassword),
         {L"CORP", L"CORP\\joiner", kPassword, NETSETUP_JOIN_DOMAIN},
         {{kMembershipChangePath, L"1"}, {kWorkgroupPath, L"Workgroup"}, {kMembershipTypePath, L"0"},
          {kPasswordPath, L""}}},
        {"an account not asked for joins without one",
         {MembershipKind::kWorkgroup, L"Workgroup"},
         JoinDomain(L"CORP", L"0", L"CORP\\joiner", kProtectedPassword),
         {L"CORP", L"", L"", NETSETUP_JOIN_DOMAIN},
         {{kMembershipChangePath, L"1"}, {kWorkgroupPath, L"Workgroup"}, {kMembershipTypePath, L"0"},
          {kPasswordPath, L""}}},
        {"a password that cannot be deciphered is empty",
         {MembershipKind::kDomain, L"OLD"},
         JoinDomain(L"CORP", L"1", L"CORP\\joiner", L"Secret-1"),
         {L"CORP", L"CORP\\joiner", L"", NETSETUP_JOIN_DOMAIN},
         {{kMembershipChangePath, L"1"}, {kDomainPath, L"OLD"}, {kMembershipTypePath, L"1"}, {kPasswordPath, L""}}},
        {"from no membership: nothing to restore",
         {MembershipKind::kNone, L""},
         JoinWorkgroup(L"HOME"),
         {L"HOME", L"", L"", 0},
         {}},
    };
    // Each case clears the joins but keeps the same plug-in, so the reset at each apply is what
    // keeps one case's values out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        identity.membership = c.current;
        identity.joins.clear();
        std::optional<Values> backup = Apply(c.xml);
        // Exactly one join per case, with the arguments the profile and its account flag call for.
        EXPECT_EQ(identity.joins, std::vector<JoinCall>{c.join});
        // An empty expected backup means no result at all: nothing was backed up and nothing
        // failed.
        if (c.backup.empty()) {
            EXPECT_FALSE(backup);
        } else {
            ASSERT_TRUE(backup);
            EXPECT_EQ(*backup, c.backup);
        }
    }
}

// A step that fails is named in the result's errors, alone (with nothing to
// back up) or beside a change that was made.
TEST_F(ComputerNameApplyTest, FailuresAreReportedAsFailures) {
    // A failed rename gives a result with the error and an empty backup.
    identity.renameWorks = false;
    std::optional<Values> backup = Apply(Rename(L"Lab-PC"));
    ASSERT_TRUE(backup) << "a failure alone is reported too";
    EXPECT_EQ(*backup, Values{});
    // The error key in the result is shown through the built plug-in's messages in the default
    // language.
    EXPECT_EQ(ShownMessages(lastResult, MessageList::kErrors, BuiltPluginPath()),
              std::vector<std::wstring>{L"The computer name could not be changed."});
    identity.joinWorks = false;
    backup = Apply(JoinWorkgroup(L"HOME"));
    ASSERT_TRUE(backup);
    EXPECT_EQ(*backup, Values{});
    // The same failure, shown for language 1049.
    EXPECT_EQ(ShownMessages(lastResult, MessageList::kErrors, BuiltPluginPath(), 1049),
              std::vector<std::wstring>{L"Не удалось присоединиться к домену или рабочей группе."});

    // Both steps in one profile: the rename now works but the join still fails, so the backup
    // holds only the old name and the result names the failed join.
    identity.renameWorks = true;
    backup = Apply(ConfigXml({{kNameChangePath, L"1"}, {kNamePath, L"Lab-PC"},
                                                    {kMembershipChangePath, L"1"}, {kWorkgroupPath, L"HOME"},
                                                    {kMembershipTypePath, L"0"}}));
    ASSERT_TRUE(backup);
    EXPECT_EQ(*backup, (Values{{kNameChangePath, L"1"}, {kNamePath, L"Office-PC"}, {kPasswordPath, L""}}));
    // The raw result holds the message key, not its text.
    EXPECT_NE(lastResult.find(L"<errors>MEMBERSHIP_NOT_CHANGED</errors>"), std::wstring::npos) << lastResult;
}

// Names the system rules out never reach it: each is refused with a message
// naming it, in the user's language, and nothing is renamed or joined.
TEST_F(ComputerNameApplyTest, NamesTheSystemRulesOutAreRefusedWithAMessage) {
    // 200 repeats of "a." plus "corp" make 404 characters, over both 15 and 255, so the name fails
    // as a NetBIOS name and as a DNS name.
    std::wstring twoHundredLevels;
    for (int level = 0; level < 200; ++level) twoHundredLevels += L"a.";
    twoHundredLevels += L"corp";
    const std::wstring notSet =
        L"\" was not set: a computer name has 1 to 63 letters, digits, hyphens and underscores, and not digits alone.";
    const std::wstring noWorkgroup = L"\" was not joined: a workgroup name has 1 to 15 characters, none of them \\ / : * ? \" < > |.";
    const std::wstring noDomain = L"\" was not joined: it is not a domain name the system takes.";
    const struct {
        std::wstring xml;
        std::wstring shown;
    } cases[] = {
        {Rename(L"Lab \"PC\""), L"The computer name \"Lab \"PC\"" + notSet},
        {Rename(L"C:\\Windows\\PC"), L"The computer name \"C:\\Windows\\PC" + notSet},
        {Rename(L"lab.example"), L"The computer name \"lab.example" + notSet},
        {Rename(L"12345"), L"The computer name \"12345" + notSet},
        {Rename(std::wstring(64, L'a').c_str()), L"The computer name \"" + std::wstring(64, L'a') + notSet},
        {JoinWorkgroup(L"HOME\\..\\x"), L"The workgroup \"HOME\\..\\x" + noWorkgroup},
        {JoinWorkgroup(L"A-WORKGROUP-NAME"), L"The workgroup \"A-WORKGROUP-NAME" + noWorkgroup},
        {JoinWorkgroup(L". ."), L"The workgroup \". ." + noWorkgroup},
        {JoinDomain(L"corp\"x"), L"The domain \"corp\"x" + noDomain},
        {JoinDomain(twoHundredLevels.c_str()), L"The domain \"" + twoHundredLevels + noDomain},
        {JoinDomain(L"corp..example.com"), L"The domain \"corp..example.com" + noDomain},
    };
    // Each refusal gives a result with an empty backup and exactly one message, which names the
    // refused text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        std::optional<Values> backup = Apply(c.xml);
        ASSERT_TRUE(backup) << "a refusal is reported";
        EXPECT_EQ(*backup, Values{});
        EXPECT_EQ(ShownMessages(lastResult, MessageList::kErrors, BuiltPluginPath()), std::vector<std::wstring>{c.shown});
    }
    // No refused name reached the identity.
    EXPECT_TRUE(identity.renames.empty());
    EXPECT_TRUE(identity.joins.empty());

    // The refusal message is also checked for language 1049, with the refused name inside it.
    ASSERT_TRUE(Apply(Rename(L"Lab \"PC\"")));
    EXPECT_EQ(ShownMessages(lastResult, MessageList::kErrors, BuiltPluginPath(), 1049),
              std::vector<std::wstring>{L"Имя компьютера «Lab \"PC\"» не задано: имя компьютера состоит из 1–63 букв, "
                                        L"цифр, дефисов и знаков подчёркивания и не только из цифр."});
    // The '/' rules out the NetBIOS form, and it is not a label character either, so the DNS form
    // fails too.
    ASSERT_TRUE(Apply(JoinDomain(L"a/b")));
    EXPECT_EQ(ShownMessages(lastResult, MessageList::kErrors, BuiltPluginPath(), 1049),
              std::vector<std::wstring>{L"Присоединение к домену «a/b» не выполнено: система не принимает такое имя домена."});

    // Names the system takes are applied: Unicode letters, an underscore, 63
    // characters, a DNS domain, a workgroup of 15 characters with blanks and dots.
    for (const std::wstring& xml : {Rename(L"ПК-1"), Rename(L"MY_PC"), Rename(std::wstring(63, L'b').c_str()),
                                    JoinDomain(L"corp.example.com"), JoinWorkgroup(L"MY GROUP 2.0 AB")}) {
        // "MY GROUP 2.0 AB" is exactly 15 characters, the longest workgroup name taken.
        SCOPED_TRACE(xml);
        ASSERT_TRUE(Apply(xml));
        EXPECT_EQ(ShownMessages(lastResult, MessageList::kErrors, BuiltPluginPath()), std::vector<std::wstring>{});
    }
    // Renames accumulate across the loop, since the fake's name never changes; 63 characters is
    // the longest computer name taken.
    EXPECT_EQ(identity.renames, (std::vector<std::wstring>{L"ПК-1", L"MY_PC", std::wstring(63, L'b')}));
    // Two joins: the DNS domain and the workgroup, both different from the fake's unchanged
    // "Workgroup" membership.
    EXPECT_EQ(identity.joins.size(), 2u);
}

TEST_F(ComputerNameApplyTest, DetectGivesTheNameAndTheMembershipWithAnEmptyPassword) {
    struct Case {
        Membership membership;
        Values detected;
    } cases[] = {
        {{MembershipKind::kWorkgroup, L"HOME"},
         {{kNameChangePath, L"1"}, {kNamePath, L"Office-PC"}, {kMembershipChangePath, L"1"},
          {kMembershipTypePath, L"0"}, {kWorkgroupPath, L"HOME"}, {kPasswordPath, L""}}},
        {{MembershipKind::kDomain, L"CORP"},
         {{kNameChangePath, L"1"}, {kNamePath, L"Office-PC"}, {kMembershipChangePath, L"1"},
          {kMembershipTypePath, L"1"}, {kDomainPath, L"CORP"}, {kPasswordPath, L""}}},
        {{MembershipKind::kNone, L""}, {{kNameChangePath, L"1"}, {kNamePath, L"Office-PC"}, {kPasswordPath, L""}}},
    };
    for (const Case& c : cases) {
        identity.membership = c.membership;
        // Detect is run twice: first to check it succeeds, then to take its XML. The expected
        // values include the empty password that the XML always carries.
        ASSERT_TRUE(plugin.DetectConfig());
        const std::wstring detected = plugin.DetectConfig();
        EXPECT_EQ(ValuesOf(detected), c.detected) << detected;
        EXPECT_EQ(plugin.GetConfig(), detected) << "detect replaces the settings";
    }
}

// The summary shows the computer as it is, the same for every XML, escaped.
TEST_F(ComputerNameApplyTest, SummaryShowsTheComputerAsItIsEscaped) {
    // The name and domain hold HTML special characters, to check that the summary escapes them.
    identity.name = L"<PC&1>";
    identity.membership = {MembershipKind::kDomain, L"\"CORP\""};
    const std::wstring expected =
        L"<table cellspacing=\"0\" cellspacing=\"0\">"
        L"<tr><td><b>COMPUTER_NAME</b></td><td>&lt;PC&amp;1&gt;</td></tr>"
        L"<tr><td><b>DOMAIN</b></td><td>&quot;CORP&quot;</td></tr></table>";
    // An XML asking for another name and an empty XML give the same summary.
    EXPECT_EQ(plugin.GetConfigInfo(0, nullptr, Rename(L"Other").c_str()), expected);
    EXPECT_EQ(plugin.GetConfigInfo(0, nullptr, L""), expected);

    identity.membership = {MembershipKind::kWorkgroup, L"HOME"};
    EXPECT_NE(std::wstring(plugin.GetConfigInfo(0, nullptr, L"")).find(L"<tr><td><b>WORKGROUP</b></td><td>HOME</td></tr>"),
              std::wstring::npos);
    // A membership of kNone adds no membership row.
    identity.membership = {};
    EXPECT_EQ(std::wstring(plugin.GetConfigInfo(0, nullptr, L"")).find(L"WORKGROUP"), std::wstring::npos);
}

}  // namespace
}  // namespace vx::testing
