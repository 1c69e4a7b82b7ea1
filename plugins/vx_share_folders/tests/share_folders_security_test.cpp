// The share folders plug-in's access lists on the system's own advapi32:
// rights and masks, accounts, an account merged into a folder's DACL, and the
// XML of the shares.
#include <gtest/gtest.h>

#include <windows.h>

#include "fake_shares.h"
#include "share_folders_fixture.h"
#include "share_folders_security.h"
#include "share_folders_settings.h"

namespace vx::testing {
namespace {

// What a plug-in writes reads back as the same rights.
TEST(ShareRights, MasksReadBackAsTheRightsTheyWereWrittenFor) {
    // Each flag value from 0 to 3 must survive the trip to an access mask and back; the streamed
    // value names the failing case.
    for (int flags : {0, 1, 2, 3}) EXPECT_EQ(FlagsOfAccessMask(AccessMaskOfFlags(flags)), flags) << flags;
    // The expected SDDL below shows 0xA0000000 as GXGR and 0xE0010000 as SDGXGWGR, so read alone
    // grants generic read and execute, while full rights add generic write and delete.
    EXPECT_EQ(AccessMaskOfFlags(1), 0xA0000000u);
    EXPECT_EQ(AccessMaskOfFlags(3), 0xE0010000u);
    struct Case {
        unsigned long mask;
        int flags;
    } cases[] = {{FILE_GENERIC_READ, 1}, {FILE_ALL_ACCESS, 3}, {GENERIC_ALL, 3}, {FILE_APPEND_DATA, 2},
                 {SYNCHRONIZE | READ_CONTROL, 0}};
    // Masks from other tools map back too. The cases show read rights giving bit 1 and a write
    // right such as appending giving bit 2, while synchronize with read-control counts as no
    // rights.
    for (const Case& c : cases) EXPECT_EQ(FlagsOfAccessMask(c.mask), c.flags) << std::hex << c.mask;
}

TEST(ShareName, ABrowsedFolderSuggestsItsLastNameAsTheShareName) {
    EXPECT_EQ(ShareNameOfFolder(L"D:\\Data"), L"Data");
    EXPECT_EQ(ShareNameOfFolder(L"C:\\Users\\anna\\Team files"), L"Team files");
    // A root has no last name, so the suggestion is an empty string.
    EXPECT_EQ(ShareNameOfFolder(L"D:\\"), L"") << "a drive root";
    // A bare name gives no suggestion at all, unlike the root's empty one.
    EXPECT_FALSE(ShareNameOfFolder(L"Data")) << "the name typed stays";
}

TEST(ShareAccounts, KnownAccountsHaveSidsAndBareNames) {
    std::optional<SidBytes> everyone = AccountSid(EveryoneAccountName());
    ASSERT_TRUE(everyone);
    EXPECT_EQ(AccountNameOfSid(everyone->data()), EveryoneAccountName());
    // A builtin group is named without its domain.
    std::optional<SidBytes> guests = AccountSid(L"BUILTIN\\" + GuestsAccountName());
    ASSERT_TRUE(guests);
    EXPECT_EQ(AccountNameOfSid(guests->data()), GuestsAccountName());
    EXPECT_FALSE(AccountSid(L"no such account anywhere"));
}

// The account's allowing entry is replaced where it stands; its deny entries,
// the other accounts' and every inherited entry stay, in their order.
TEST(FolderDaclMerge, TheAccountsEntryIsReplacedAndTheRestKept) {
    // The cases cover five situations: a Users entry replaced in place with OICI; deny and
    // inherited entries kept; a new entry placed first when Users had no explicit allow entry;
    // mask 0 kept as an entry with no rights; and an empty DACL given one entry.
    struct Case {
        const wchar_t* before;
        DWORD mask;
        const wchar_t* after;
    } cases[] = {
        {L"D:(A;;FA;;;SY)(A;;FR;;;BU)(A;;FA;;;BA)", 0xA0000000, L"D:(A;;FA;;;SY)(A;OICI;GXGR;;;BU)(A;;FA;;;BA)"},
        {L"D:(D;;FW;;;BU)(A;;FA;;;SY)(A;;FR;;;BU)(A;ID;FA;;;BU)(A;ID;FA;;;BA)", 0xA0000000,
         L"D:(D;;FW;;;BU)(A;;FA;;;SY)(A;OICI;GXGR;;;BU)(A;ID;FA;;;BU)(A;ID;FA;;;BA)"},
        {L"D:(A;;FA;;;SY)(A;ID;FA;;;BA)", 0xE0010000, L"D:(A;OICI;SDGXGWGR;;;BU)(A;;FA;;;SY)(A;ID;FA;;;BA)"},
        {L"D:(A;;FR;;;BU)", 0, L"D:(A;OICI;;;;BU)"},
        {L"D:", 0xA0000000, L"D:(A;OICI;GXGR;;;BU)"},
    };
    std::optional<SidBytes> users = AccountSid(L"BUILTIN\\Users");
    ASSERT_TRUE(users);
    for (const Case& c : cases) {
        std::vector<BYTE> descriptor = DescriptorOfSddl(c.before);
        BOOL present = FALSE, defaulted = FALSE;
        ACL* dacl = nullptr;
        // dacl points into descriptor's bytes, so descriptor must stay alive until the merge has
        // run.
        ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor.data(), &present, &dacl, &defaulted)) << c.before;
        std::optional<AclBytes> merged = MergeAccountIntoDacl(*dacl, users->data(), c.mask);
        ASSERT_TRUE(merged) << c.before;
        EXPECT_EQ(DaclSddl(reinterpret_cast<ACL*>(merged->data())), c.after) << c.before;
    }
}

TEST(FolderDaclMerge, AFolderWithoutADaclIsLeftAlone) {
    FakeShares system;
    // NO_ACCESS_CONTROL is a null DACL, so granting reports success and writes nothing back.
    system.folders[L"C:\\Open"] = L"D:NO_ACCESS_CONTROL";
    std::optional<SidBytes> users = AccountSid(L"BUILTIN\\Users");
    ASSERT_TRUE(users);
    EXPECT_TRUE(GrantFolderAccess(system, L"C:\\Open", users->data(), 0xA0000000));
    EXPECT_EQ(system.folders[L"C:\\Open"], L"D:NO_ACCESS_CONTROL");
    // A folder the fake does not know makes the grant fail.
    EXPECT_FALSE(GrantFolderAccess(system, L"C:\\Missing", users->data(), 0xA0000000));
}

TEST(SharesXml, SharesReadBackWithTheirPermissionsAndMarks) {
    SHARED_RESOURCE stop = Share(L"Old", L"C:\\Old");
    stop.add = 0;
    // The name holds & and <, so the round trip shows that writing escapes them.
    const ShareList shares{Share(L"Data & <more>", L"C:\\Data", {{1, L"Everyone", 1}, {0, L"Guests", 3}}, 1, L"Team"),
                           Share(L"Off", L"C:\\Off", {}, 0), stop};
    std::wstring xml = WriteSettingsXml(0, shares);
    // Starting at 1 shows that reading overwrites it with the written 0.
    int stopOther = 1;
    ShareList read;
    ASSERT_TRUE(ReadSettingsXml(xml.c_str(), stopOther, read));
    EXPECT_EQ(stopOther, 0);
    EXPECT_EQ(read, shares);
    // Only the share with add set to 0 writes the mark, so the first and last <add> must be the
    // same one.
    EXPECT_EQ(xml.find(L"<add>"), xml.rfind(L"<add>")) << "only a share to stop carries the mark";

    EXPECT_TRUE(ReadSettingsXml(L"", stopOther, read));
    // Truncated XML still reads as success but yields an empty list.
    EXPECT_TRUE(ReadSettingsXml(L"<plugin><shares>", stopOther, read)) << "unreadable: no shares";
    EXPECT_TRUE(read.empty());
    // A well-formed document without a shares element is refused.
    EXPECT_FALSE(ReadSettingsXml(L"<plugin><mappings/></plugin>", stopOther, read));
}

}  // namespace
}  // namespace vx::testing
