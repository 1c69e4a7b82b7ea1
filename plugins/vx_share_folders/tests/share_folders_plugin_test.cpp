// The share folders plug-in's test build driven through its exports on fake
// shares and folder permissions: shares created for everyone or for their
// accounts, folder rights given only with a share, the backup that undoes an
// apply, detect and the summary.
#include <gtest/gtest.h>

#include <windows.h>
#include <lm.h>

#include <functional>
#include <string>
#include <vector>

#include "share_folders_fixture.h"
#include "share_folders_security.h"
#include "shown_messages.h"
#include "value_forms.h"

namespace vx::testing {
namespace {

using Calls = std::vector<std::wstring>;

// No result means no messages; otherwise the messages of the given list are read, in the given
// language, from the fixture library's resources.
std::vector<std::wstring> Shown(const std::optional<std::wstring>& result, MessageList list, DWORD languageId = 1033) {
    if (!result) return {};
    return ShownMessages(*result, list, WindowsPathOfBuilt(VX_SHARE_FOLDERS_FIXTURE_FILE), languageId);
}

// Without a ticked entry a share is for everyone, ten at a time; with ticked
// entries its DACL names their known accounts, and the folder grants them the
// same rights; unticked and unknown accounts are left out.
TEST_F(ShareFoldersPluginTest, SharesAreCreatedForEveryoneOrForTheirAccounts) {
    // SDDL: an explicit ACE for SY, an explicit read ACE for BG (Guests) and an inherited (ID) ACE
    // for BA (Administrators).
    shares_.folders[L"C:\\Team"] = L"D:(A;;FA;;;SY)(A;;FR;;;BG)(A;ID;FA;;;BA)";
    const std::wstring everyone = EveryoneAccountName(), guests = GuestsAccountName();
    // Public's only entry is unticked, so it is shared for everyone; Team mixes ticked, unknown
    // and unticked accounts; Ghost has only an unknown account; Off is unticked and is skipped.
    const ShareList profile{
        Share(L"Public", L"C:\\Public", {{0, everyone, 3}}, 1, L"For all"),
        Share(L"Team", L"C:\\Team", {{1, everyone, 1}, {1, L"nobody known", 3}, {1, guests, 3}, {0, L"Users", 3}}),
        Share(L"Ghost", L"C:\\Ghost", {{1, L"nobody known", 1}}),
        Share(L"Off", L"C:\\Off", {}, 0)};
    std::optional<std::wstring> result = plugin_.ApplyConfig(WriteSettingsXml(0, profile));
    // A share for everyone goes in at level 2 with max 10; Team goes in at level 502, unlimited,
    // with read as GXGR and read-write as SDGXGWGR. Ghost and Off make no call.
    EXPECT_EQ(shares_.calls, (Calls{L"add Public C:\\Public (For all) level 2 max 10",
                                    L"add Team C:\\Team () level 502 max -1 D:(A;;GXGR;;;WD)(A;;SDGXGWGR;;;BG)"}));
    // The expected DACL puts Everyone's new inheritable (OICI) ACE ahead of the explicit ones,
    // swaps the Guests' ACE for the new one in the same place, and keeps the inherited ACE last.
    EXPECT_EQ(shares_.folders[L"C:\\Team"],
              L"D:(A;OICI;GXGR;;;WD)(A;;FA;;;SY)(A;OICI;SDGXGWGR;;;BG)(A;ID;FA;;;BA)");
    // count gives 0 or 1, so this checks that no DACL was written for the folder.
    EXPECT_FALSE(shares_.folders.count(L"C:\\Ghost")) << "a share not created changes no folder";
    EXPECT_EQ(Shown(result, MessageList::kErrors),
              Calls{L"The share Ghost (C:\\Ghost) was not created: none of its accounts is known on this computer."});
    EXPECT_EQ(Shown(result, MessageList::kWarnings),
              Calls{L"The account nobody known (Team) was left out of the share: it is not known on this computer."});

    // The backup holds only the created shares, each with add 0, so applying it stops them.
    SharesConfig backup = Config(RestoreConfigOf(result));
    EXPECT_EQ(backup.stop, 0) << "the profile's flag";
    ASSERT_EQ(backup.shares.size(), 2u);
    EXPECT_EQ(backup.shares[0].name + L' ' + std::to_wstring(backup.shares[0].add), L"Public 0");
    EXPECT_EQ(backup.shares[1].name + L' ' + std::to_wstring(backup.shares[1].add), L"Team 0");
}

// A share that exists already is not created again, and its folder keeps its rights.
TEST_F(ShareFoldersPluginTest, AShareThatCannotBeCreatedLeavesItsFolderAlone) {
    // The name is already shared on another path, so the fake refuses the add with
    // NERR_DuplicateShare.
    shares_.Share(L"Team", L"C:\\Other");
    shares_.folders[L"C:\\Team"] = L"D:(A;;FA;;;SY)";
    std::optional<std::wstring> result =
        plugin_.ApplyConfig(WriteSettingsXml(0, {Share(L"Team", L"C:\\Team", {{1, L"Users", 3}})}));
    // The folder's DACL is unchanged, because folder rights are given only together with a share
    // that was created.
    EXPECT_EQ(shares_.folders[L"C:\\Team"], L"D:(A;;FA;;;SY)");
    EXPECT_EQ(Shown(result, MessageList::kErrors),
              Calls{L"The share Team (C:\\Team) was not created: another folder is shared under that name."});
    EXPECT_TRUE(Config(RestoreConfigOf(result)).shares.empty()) << "nothing to undo";
}

// Stopping the other shares and creating the profile's, then applying the
// backup, leaves the server's shares as they were.
TEST_F(ShareFoldersPluginTest, ApplyingTheBackupPutsTheSharesBack) {
    // Docs carries a deny ACE for Guests alongside its allow ACEs.
    shares_.Share(L"Docs", L"C:\\Docs", L"Documents", L"D:(A;;GXGR;;;WD)(D;;GA;;;BG)(A;;FA;;;BA)");
    shares_.Share(L"Media", L"D:\\Media");
    // A special share and an IPC share, which the flag must not stop.
    shares_.Share(L"ADMIN$", L"C:\\windows", L"Remote Admin", L"", STYPE_DISKTREE | STYPE_SPECIAL);
    shares_.Share(L"IPC$", L"", L"Remote IPC", L"", STYPE_IPC);
    const std::vector<ShareEntry> start = shares_.shares;
    std::optional<std::wstring> result =
        plugin_.ApplyConfig(WriteSettingsXml(1, {Share(L"Media", L"E:\\Media"), Share(L"New", L"C:\\New")}));
    // The deletes come before the adds; Media is stopped and shared again on its new path, and
    // ADMIN$ and IPC$ are left alone.
    EXPECT_EQ(shares_.calls, (Calls{L"delete Docs", L"delete Media", L"add Media E:\\Media () level 2 max 10",
                                    L"add New C:\\New () level 2 max 10"}));
    SharesConfig backup = Config(RestoreConfigOf(result));
    EXPECT_EQ(backup.stop, 1);
    // Undo entries for the created shares come first, with add 0; after them come the stopped
    // shares with add 1, Docs with an entry for each allow ACE and none for the Guests' deny ACE.
    SHARED_RESOURCE undoMedia = Share(L"Media", L"E:\\Media"), undoNew = Share(L"New", L"C:\\New");
    undoMedia.add = undoNew.add = 0;
    // The Administrators name is looked up from its SID, so it matches the system's language.
    const std::wstring everyone = EveryoneAccountName(), admins = *AccountNameOfSid(AccountSid(L"BUILTIN\\Administrators")->data());
    EXPECT_EQ(backup.shares, (ShareList{undoMedia, undoNew,
                                        Share(L"Docs", L"C:\\Docs", {{1, everyone, 1}, {1, admins, 3}}, 1, L"Documents"),
                                        Share(L"Media", L"D:\\Media")}));

    shares_.calls.clear();
    plugin_.ApplyConfig(RestoreConfigOf(result));
    std::vector<std::wstring> names;
    for (const ShareEntry& share : shares_.shares) names.push_back(share.name + L' ' + share.path);
    // Restoring removes New and the share of E:\Media, and puts Docs and D:\Media back after the
    // untouched special shares.
    EXPECT_EQ(names, (Calls{L"ADMIN$ C:\\windows", L"IPC$ ", L"Docs C:\\Docs", L"Media D:\\Media"}));
}

// The rights are written unsigned and read back whole, in either form of value.
TEST_F(ShareFoldersPluginTest, SettingsComeBackWholeThroughTheExports) {
    // 0x80000000 and -1 must be written as the unsigned numbers 2147483648 and 4294967295.
    const ShareList shares{Share(L"Data", L"C:\\Data", {{1, L"Everyone", static_cast<int>(0x80000000u)},
                                                          {1, L"Guests", -1}, {0, L"Users", 3}})};
    const std::wstring xml = WriteSettingsXml(0, shares);
    EXPECT_NE(xml.find(L"<flags>2147483648</flags>"), std::wstring::npos) << xml;
    EXPECT_NE(xml.find(L"<flags>4294967295</flags>"), std::wstring::npos) << xml;
    // The same values given in CDATA form must read back to the very same plain XML.
    for (const std::wstring& given : {xml, WithValuesAs(ValueForm::kCData, xml)}) {
        EXPECT_TRUE(plugin_.SetConfig(given));
        EXPECT_EQ(plugin_.GetConfig(), xml) << given;
    }
}

// A share that is not created or not stopped is named in the result's
// errors, in the user's language; the rest of the profile is applied.
TEST_F(ShareFoldersPluginTest, SharesNotCreatedOrNotStoppedAreReported) {
    const struct {
        const char* what;
        std::function<void(FakeShares&)> arrange;
        int stopOthers;
        SHARED_RESOURCE share;
        std::wstring english;
        std::wstring russian;
    } cases[] = {
        {"a folder that does not exist", [](FakeShares& s) { s.missingFolders = {L"C:\\Missing"}; }, 0,
         Share(L"Data", L"C:\\Missing"), L"The share Data (C:\\Missing) was not created: its folder does not exist.",
         L"Общий ресурс Data (C:\\Missing) не создан: его папка не существует."},
        {"a share the server holds", [](FakeShares& s) { s.Share(L"Old", L"C:\\Old"); s.heldShares = {L"Old"}; }, 1,
         Share(L"Data", L"C:\\Data"), L"The share Old (C:\\Old) could not be stopped.",
         L"Не удалось закрыть общий доступ к ресурсу Old (C:\\Old)."},
        {"shares that cannot be listed", [](FakeShares& s) { s.listFails = true; }, 1, Share(L"Data", L"C:\\Data"),
         L"The shared folders could not be listed: the other shares were not stopped.",
         L"Не удалось получить список общих папок: остальные общие ресурсы не закрыты."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fake for each case, so a case sees no shares, failures or calls left over from
        // the one before.
        shares_ = FakeShares{};
        c.arrange(shares_);
        std::optional<std::wstring> result =
            plugin_.ApplyConfig(WriteSettingsXml(c.stopOthers, {c.share, Share(L"After", L"C:\\After")}));
        EXPECT_EQ(Shown(result, MessageList::kErrors), Calls{c.english});
        // 1049 reads the same errors in Russian.
        EXPECT_EQ(Shown(result, MessageList::kErrors, 1049), Calls{c.russian});
        bool afterShared = false;
        for (const ShareEntry& share : shares_.shares) afterShared = afterShared || share.name == L"After";
        EXPECT_TRUE(afterShared) << "the next share is created";
    }
}

// A permission's rights out of their range read as none, never as every right.
TEST_F(ShareFoldersPluginTest, RightsOutOfTheirRangeReadAsNone) {
    // Negative, just past 32 bits, and past 64 bits; all of them are to read as no rights.
    for (const wchar_t* flags : {L"-1", L"4294967296", L"4294967297", L"99999999999999999999"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(flags)));
        std::wstring xml = WriteSettingsXml(0, {Share(L"Data", L"C:\\Data", {{1, L"Everyone", 3}})});
        const size_t at = xml.find(L"<flags>3</flags>");
        ASSERT_NE(at, std::wstring::npos);
        // 16 is the length of "<flags>3</flags>".
        xml.replace(at, 16, L"<flags>" + std::wstring(flags) + L"</flags>");
        ASSERT_TRUE(plugin_.SetConfig(xml));
        // Only the flags fall to 0; the rest of the share and entry is kept.
        EXPECT_EQ(plugin_.GetConfig(), WriteSettingsXml(0, {Share(L"Data", L"C:\\Data", {{1, L"Everyone", 0}})}));
    }
}

TEST_F(ShareFoldersPluginTest, DetectListsTheSharedFoldersWithTheirAccounts) {
    // The expected record reads the first allow ACE as read and FA as read and write, and has no
    // entry for the deny ACE or for the SID with no account name.
    shares_.Share(L"Docs", L"C:\\Docs", L"Documents", L"D:(A;;0x1200a9;;;WD)(A;;FA;;;BA)(D;;FA;;;BG)(A;;GW;;;S-1-5-21-1-2-3-4)");
    // Neither the special share nor the share without a name appears in the detected
    // configuration.
    shares_.Share(L"C$", L"C:\\", L"Default share", L"", STYPE_DISKTREE | STYPE_SPECIAL);
    shares_.Share(L"", L"C:\\NoName");
    const std::wstring everyone = EveryoneAccountName(), admins = *AccountNameOfSid(AccountSid(L"BUILTIN\\Administrators")->data());
    // A detected configuration carries the flag 1.
    const std::wstring expected =
        WriteSettingsXml(1, {Share(L"Docs", L"C:\\Docs", {{1, everyone, 1}, {1, admins, 3}}, 1, L"Documents")});
    EXPECT_EQ(plugin_.DetectConfig(), expected);
    EXPECT_EQ(plugin_.GetConfig(), expected) << "detect replaces the settings";

    shares_.listFails = true;
    // When the shares cannot be listed, detect gives no XML, and the settings become the flag 1
    // with no shares.
    EXPECT_FALSE(plugin_.DetectConfig());
    EXPECT_EQ(plugin_.GetConfig(), WriteSettingsXml(1, {}));
}

TEST_F(ShareFoldersPluginTest, SummaryListsTheTickedSharesAndAccountsEscaped) {
    // The name, path, description and account need escaping; the unticked Guests entry and the
    // unticked share Off must not appear.
    const ShareList profile{Share(L"<b>", L"C:\\A&B", {{1, L"Everyone", 1}, {0, L"Guests", 1}, {1, L"x<y", 3}}, 1, L"\"q\""),
                            Share(L"Off", L"C:\\Off", {}, 0)};
    EXPECT_EQ(plugin_.GetConfigInfo(WriteSettingsXml(0, profile)),
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th>Share name</th><th>Folder path</th>"
              L"<th>Description</th><th>User name</th></tr><tr><td>&lt;b&gt;</td><td>C:\\A&amp;B</td>"
              L"<td>&quot;q&quot;</td><td>Everyone<br/>x&lt;y<br/></td></tr></table>");
    // The flag set with no shares gives the single line of text, here in Russian.
    EXPECT_EQ(plugin_.GetConfigInfo(WriteSettingsXml(1, {}), 1049), L"<div>Общие папки не создаются</div>");
    // A document without `shares` is refused by the summary, by apply and by set.
    EXPECT_FALSE(plugin_.GetConfigInfo(L"<plugin></plugin>"));
    EXPECT_FALSE(plugin_.ApplyConfig(L"<plugin></plugin>"));
    EXPECT_FALSE(plugin_.SetConfig(L"<plugin></plugin>"));
}

}  // namespace
}  // namespace vx::testing
