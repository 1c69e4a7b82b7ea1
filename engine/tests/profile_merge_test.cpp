// A store that saves its changes onto configs.xml as other programs left it:
// the main window holds its store for hours while command-line applies stamp
// profiles and other programs add and delete some.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/profile_apply.h"
#include "engine/profile_list.h"
#include "temp_dir.h"

using namespace vx;
using namespace vx::testing;

namespace {

using Change = std::function<void(CProfileList&)>;

PROFILE_PARAMS Profile(int32_t id, int32_t group, const std::wstring& name) {
    PROFILE_PARAMS profile;
    profile.id = id;
    profile.group_id = group;
    profile.name = name;
    return profile;
}

// Home (group 0), Office (group 1) and Loose (no group), in the groups Home and Work.
void WriteBaseFile(const std::wstring& path) {
    // The file does not exist yet in a fresh directory, so Load's result is not checked; what
    // matters is that Save then writes to this path and returns 1.
    CProfileList list;
    list.Load(path);
    list.AddGroup({0, L"Home"});
    list.AddGroup({1, L"Work"});
    list.AddProfile(Profile(0, 0, L"Home"));
    list.AddProfile(Profile(1, 1, L"Office"));
    // A group_id of -1 stands for no group, as the expected lines such as "2 Loose in -1" show.
    list.AddProfile(Profile(2, -1, L"Loose"));
    // An ASSERT in a void helper only returns from the helper, so a failed save here marks the
    // test failed but the caller still goes on.
    ASSERT_EQ(list.Save(), 1);
}

// Changes the profile of that id, which must be there.
Change Edit(int32_t id, const std::function<void(PROFILE_PARAMS&)>& edit) {
    // Captures id and edit by value, so the Change can run after Edit has returned. GetProfile
    // copies the profile out, edit changes the copy, and SetProfile writes it back under the same
    // id.
    return [=](CProfileList& list) {
        PROFILE_PARAMS profile;
        ASSERT_EQ(list.GetProfile(id, profile), 1);
        edit(profile);
        list.SetProfile(id, profile);
    };
}

Change Add(int32_t id, int32_t group, const std::wstring& name) {
    // The id is used as given, so both sides adding id 3 make the collision the cases test.
    return [=](CProfileList& list) { list.AddProfile(Profile(id, group, name)); };
}

// A profile of another name and other settings.
Change AddOther(int32_t id) {
    return [=](CProfileList& list) {
        // Differs from Home in name, group and description, so the cases that replace Home with it
        // can tell the two apart in the summary.
        PROFILE_PARAMS other = Profile(id, 1, L"Other");
        other.description = L"theirs";
        list.AddProfile(other);
    };
}

Change Delete(int32_t id) {
    return [=](CProfileList& list) { list.DeleteProfile(id); };
}

Change AddGroup(int32_t id, const std::wstring& name) {
    return [=](CProfileList& list) { list.AddGroup({id, name}); };
}

// Gives profiles other ids (old -> new), as an exit of another instance
// renumbers them in display order.
Change Renumber(std::map<int32_t, int32_t> ids) {
    // All profiles are copied out before ClearProfiles empties the list being walked, then added
    // back. Ids found in the map move and the others stay. For example, {{0, 2}, {2, 0}} makes
    // Loose 0 and Home 2, and Office keeps 1.
    return [=](CProfileList& list) {
        std::vector<PROFILE_PARAMS> all;
        for (auto it = list.ProfilesBegin(); it != list.ProfilesEnd(); ++it) all.push_back(it->second);
        list.ClearProfiles();
        for (PROFILE_PARAMS& profile : all) {
            const auto move = ids.find(profile.id);
            if (move != ids.end()) profile.id = move->second;
            list.AddProfile(profile);
        }
    };
}

Change Both(Change first, Change second) {
    // Runs first, then second on the same list. So Both(Delete(0), Renumber({{2, 0}})) frees id 0
    // before Loose takes it.
    return [=](CProfileList& list) {
        first(list);
        second(list);
    };
}

// One line per profile and group, for comparing stores at a glance.
std::vector<std::wstring> Summary(const CProfileList& list) {
    // Uses the list's key rather than p.id. Hits and description appear only when non-zero or
    // non-empty. So "1 Office in 1 hits 5 \"edited\"" shows both, and "2 Loose in -1" shows
    // neither.
    std::vector<std::wstring> lines;
    for (auto it = list.ProfilesBegin(); it != list.ProfilesEnd(); ++it) {
        const PROFILE_PARAMS& p = it->second;
        std::wstring line = std::to_wstring(it->first) + L" " + p.name + L" in " + std::to_wstring(p.group_id);
        if (p.hits) line += L" hits " + std::to_wstring(p.hits);
        if (!p.description.empty()) line += L" \"" + p.description + L"\"";
        lines.push_back(line);
    }
    // Group lines always follow every profile line. The first test relies on this when it inserts
    // the Late line before the first group line.
    for (auto it = list.GroupsBegin(); it != list.GroupsEnd(); ++it)
        lines.push_back(L"group " + std::to_wstring(it->first) + L" " + it->second.name);
    return lines;
}

std::wstring SavedText(const std::wstring& path) {
    const std::string bytes = ReadBytes(path);
    std::wstring text;
    // Takes the first two bytes as a byte-order mark and joins each later pair low byte first into
    // one UTF-16 unit. A trailing odd byte is dropped by the i + 1 bound.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return text;
}

}  // namespace

// For each case, mine changes the window without saving. Another store loads the same file,
// applies theirs and saves. Then window.SaveChanges must merge the two. The result is checked both
// in the window and in the file as reloaded.
TEST(ProfileMerge, ASaveKeepsWhatOthersChangedAndWritesWhatTheStoreChanged) {
    // For example, when both sides add id 3, the window keeps 3 and theirs moves to 4. When Home
    // went 0→3 and Loose 2→0 outside, the window's new profile 3 moves to 4.
    const struct {
        const char* label;
        Change mine;    // in the store that read the base file
        Change theirs;  // another program's, saved into the file meanwhile
        std::vector<std::wstring> saved;
        const wchar_t* alsoWritten;
    } cases[] = {
        {"nothing changed here: the file as others left it",
         nullptr, Both(Edit(1, [](PROFILE_PARAMS& p) { p.hits = 5; }), Add(3, 1, L"Added")),
         {L"0 Home in 0", L"1 Office in 1 hits 5", L"2 Loose in -1", L"3 Added in 1", L"group 0 Home", L"group 1 Work"},
         nullptr},
        {"an outside stamp and this store's edit of the same profile",
         Edit(1, [](PROFILE_PARAMS& p) { p.description = L"edited"; }),
         Edit(1, [](PROFILE_PARAMS& p) { p.hits = 5; GetLocalTime(&p.applied); }),
         {L"0 Home in 0", L"1 Office in 1 hits 5 \"edited\"", L"2 Loose in -1", L"group 0 Home", L"group 1 Work"},
         nullptr},
        {"one field changed on both sides: this store's change wins",
         Edit(1, [](PROFILE_PARAMS& p) { p.name = L"Mine"; }), Edit(1, [](PROFILE_PARAMS& p) { p.name = L"Theirs"; }),
         {L"0 Home in 0", L"1 Mine in 1", L"2 Loose in -1", L"group 0 Home", L"group 1 Work"}, nullptr},
        {"profiles added on both sides under one id", Add(3, 0, L"Mine"), Add(3, 1, L"Theirs"),
         {L"0 Home in 0", L"1 Office in 1", L"2 Loose in -1", L"3 Mine in 0", L"4 Theirs in 1", L"group 0 Home",
          L"group 1 Work"},
         nullptr},
        {"a profile deleted here goes, though stamped outside", Delete(1),
         Edit(1, [](PROFILE_PARAMS& p) { p.hits = 5; }),
         {L"0 Home in 0", L"2 Loose in -1", L"group 0 Home", L"group 1 Work"}, nullptr},
        {"profiles deleted outside go, but for one changed here",
         Edit(0, [](PROFILE_PARAMS& p) { p.description = L"kept"; }), Both(Delete(0), Delete(2)),
         {L"0 Home in 0 \"kept\"", L"1 Office in 1", L"group 0 Home", L"group 1 Work"}, nullptr},
        {"renumbered outside: the profile deleted here goes, and no other", Delete(0), Renumber({{0, 2}, {2, 0}}),
         {L"0 Loose in -1", L"1 Office in 1", L"group 0 Home", L"group 1 Work"}, nullptr},
        {"renumbered outside: the profile edited here takes the edit, and no other",
         Edit(0, [](PROFILE_PARAMS& p) { p.description = L"edited"; }), Renumber({{0, 2}, {2, 0}}),
         {L"0 Loose in -1", L"1 Office in 1", L"2 Home in 0 \"edited\"", L"group 0 Home", L"group 1 Work"}, nullptr},
        {"deleted outside, and another took its id: the edit made here is kept apart, the other untouched",
         Edit(0, [](PROFILE_PARAMS& p) { p.description = L"kept"; }), Both(Delete(0), Renumber({{2, 0}})),
         {L"0 Loose in -1", L"1 Office in 1", L"3 Home in 0 \"kept\"", L"group 0 Home", L"group 1 Work"}, nullptr},
        {"deleted outside, and another took its id: deleting it here deletes no other", Delete(0),
         Both(Delete(0), Renumber({{2, 0}})), {L"0 Loose in -1", L"1 Office in 1", L"group 0 Home", L"group 1 Work"},
         nullptr},
        {"replaced outside by another profile under its id: the edit made here is kept apart",
         Edit(0, [](PROFILE_PARAMS& p) { p.description = L"kept"; }), Both(Delete(0), AddOther(0)),
         {L"0 Other in 1 \"theirs\"", L"1 Office in 1", L"2 Loose in -1", L"3 Home in 0 \"kept\"", L"group 0 Home",
          L"group 1 Work"},
         nullptr},
        {"replaced outside by another profile under its id: deleting it here deletes no other", Delete(0),
         Both(Delete(0), AddOther(0)),
         {L"0 Other in 1 \"theirs\"", L"1 Office in 1", L"2 Loose in -1", L"group 0 Home", L"group 1 Work"}, nullptr},
        {"renumbered outside while this store added one under a freed id", Add(3, 0, L"Mine"),
         Renumber({{0, 3}, {2, 0}}),
         {L"0 Loose in -1", L"1 Office in 1", L"3 Home in 0", L"4 Mine in 0", L"group 0 Home", L"group 1 Work"},
         nullptr},
        {"groups added on both sides under one id: the other one is kept in the file as it was",
         AddGroup(2, L"Mine"), Both(AddGroup(2, L"Theirs"), AddGroup(3, L"Extra")),
         {L"0 Home in 0", L"1 Office in 1", L"2 Loose in -1", L"group 0 Home", L"group 1 Work", L"group 2 Mine",
          L"group 3 Extra"},
         L"<group>\n\t\t<id>2</id>\n\t\t<name>Theirs</name>\n\t</group>\n</profiles>"},
        {"a group renamed here and one deleted outside",
         [](CProfileList& list) { list.SetGroup(0, {0, L"Family"}); }, [](CProfileList& list) { list.DeleteGroup(1); },
         {L"0 Home in 0", L"1 Office in 1", L"2 Loose in -1", L"group 0 Family"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new TempDir for each case, so no file from an earlier case is read.
        TempDir dir;
        const std::wstring path = dir.File(L"configs.xml");
        WriteBaseFile(path);
        CProfileList window;
        ASSERT_EQ(window.Load(path), 1);
        // mine is null in the first case, so the window holds the base file unchanged.
        if (c.mine) c.mine(window);
        {
            // Scoped so that the other store is gone before the window saves.
            CProfileList other;
            ASSERT_EQ(other.Load(path), 1);
            c.theirs(other);
            ASSERT_EQ(other.Save(), 1);
        }
        ASSERT_EQ(window.SaveChanges(), 1);
        // Both checks use the same expected lines: the window must hold exactly the merged result
        // it wrote.
        EXPECT_EQ(Summary(window), c.saved) << "the store holds what it wrote";
        CProfileList saved;
        ASSERT_EQ(saved.Load(path), 1);
        EXPECT_EQ(Summary(saved), c.saved);
        if (c.alsoWritten) EXPECT_NE(SavedText(path).find(c.alsoWritten), std::wstring::npos);

        // A second save after more outside changes takes this one as its base.
        int32_t lateId = 0;
        {
            CProfileList other;
            ASSERT_EQ(other.Load(path), 1);
            // The id comes from the file as the first merge left it. The expectation puts Late
            // after every other profile line.
            lateId = other.GetNextProfileId();
            other.AddProfile(Profile(lateId, -1, L"Late"));
            ASSERT_EQ(other.Save(), 1);
        }
        // The window changed nothing since its first save, so the file must come back as that save
        // left it, with only Late added.
        ASSERT_EQ(window.SaveChanges(), 1);
        std::vector<std::wstring> withLate = c.saved;
        // rfind with position 0 tests for the "group " prefix. If no group line existed, find_if
        // would give end() and insert would append.
        const auto firstGroup = std::find_if(withLate.begin(), withLate.end(),
                                             [](const std::wstring& line) { return line.rfind(L"group ", 0) == 0; });
        withLate.insert(firstGroup, std::to_wstring(lateId) + L" Late in -1");
        CProfileList last;
        ASSERT_EQ(last.Load(path), 1);
        EXPECT_EQ(Summary(last), withLate);
    }
}

// Comments and unknown elements another program put into the file meanwhile
// are in it after this store's save, and the file's attributes too.
TEST(ProfileMerge, WhatOthersAddedThatTheStoreDoesNotReadIsKept) {
    TempDir dir;
    const std::wstring path = dir.File(L"configs.xml");
    WriteBaseFile(path);
    CProfileList window;
    ASSERT_EQ(window.Load(path), 1);
    // Deleting Loose is the window's only change, so the save has something of its own to write.
    window.DeleteProfile(2);
    // Replaces the file with single-byte text that has no whitespace. It adds a format attribute,
    // a comment, a sync attribute and an unknown <sync/> element, and Loose has no group_id.
    ASSERT_TRUE(WriteBytes(path, "<?xml version=\"1.0\"?><profiles format=\"3\"><!-- synced -->"
                                 "<config sync=\"1\"><id>0</id><name>Home</name><group_id>0</group_id></config>"
                                 "<config><id>1</id><name>Office</name><group_id>1</group_id></config>"
                                 "<config><id>2</id><name>Loose</name></config>"
                                 "<group><id>0</id><name>Home</name></group><group><id>1</id><name>Work</name></group>"
                                 "<sync/></profiles>"));
    ASSERT_EQ(window.SaveChanges(), 1);
    const std::wstring saved = SavedText(path);
    // The expected parts show the saved file laid out with newlines and tab indents, with the
    // comment still before the first config and <sync/> still last.
    for (const wchar_t* part : {L"<profiles format=\"3\">\n\t<!-- synced -->\n\t<config sync=\"1\">",
                                L"\t<sync/>\n</profiles>"})
        EXPECT_NE(saved.find(part), std::wstring::npos) << std::string(saved.begin(), saved.end());
    EXPECT_EQ(saved.find(L"Loose"), std::wstring::npos) << "deleted here";
}

// What becomes of a save when the file cannot be read again.
TEST(ProfileMerge, AFileThatCannotBeReadAgainIsNeitherMergedNorWrittenOver) {
    TempDir dir;
    const std::wstring path = dir.File(L"configs.xml");
    WriteBaseFile(path);
    // The base bytes are restored at the start of each case, since all cases share one directory
    // and file.
    const std::string base = ReadBytes(path);
    const struct {
        const char* label;
        const char* replacement;  // of the file; null: the file is deleted
        bool heldByAnother;
        int result;
        ProfileFileStatus status;
        bool setAside;
    } cases[] = {
        {"deleted meanwhile: written afresh", nullptr, false, 1, ProfileFileStatus::Ok, false},
        {"damaged meanwhile: set aside, then written", "<profiles><config>", false, 1, ProfileFileStatus::Ok, true},
        {"held by another program: not written", nullptr, true, 0, ProfileFileStatus::InUse, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(WriteBytes(path, base));
        // Removes set-aside copies left by an earlier case, so each case counts only its own.
        // FindFiles gives names that dir.File turns back into full paths.
        for (const std::wstring& file : FindFiles(dir.File(L"configs.xml.unreadable-*"))) DeleteFileW(dir.File(file.c_str()).c_str());
        CProfileList window;
        ASSERT_EQ(window.Load(path), 1);
        // The unsaved profile makes a written file hold 4 profiles instead of the base 3.
        window.AddProfile(Profile(3, 0, L"New"));
        if (c.replacement) ASSERT_TRUE(WriteBytes(path, c.replacement));
        else if (!c.heldByAnother) ASSERT_TRUE(DeleteFileW(path.c_str()));
        // A share mode of 0 opens the file with no sharing, so other opens fail while this handle
        // is open.
        HANDLE holder = c.heldByAnother ? CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                                        : INVALID_HANDLE_VALUE;
        // A damaged file is moved to a configs.xml.unreadable-* name with its bytes unchanged,
        // then written afresh. A held file gives 0 and InUse, and nothing is set aside.
        EXPECT_EQ(window.SaveChanges(), c.result);
        EXPECT_EQ(window.GetFileStatus(), c.status);
        // Closed only after the save, so that the Load below can read the file.
        if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
        const auto setAside = FindFiles(dir.File(L"configs.xml.unreadable-*"));
        ASSERT_EQ(setAside.size(), c.setAside ? 1u : 0u);
        if (c.setAside) EXPECT_EQ(ReadBytes(dir.File(setAside[0].c_str())), c.replacement);
        CProfileList saved;
        ASSERT_EQ(saved.Load(path), 1);
        // 4 when the save wrote, from the base 3 plus New. 3 when the held file kept its base
        // content.
        EXPECT_EQ(saved.GetProfileCount(), c.result ? 4u : 3u);
    }
}

// The stamp of an apply reads the file again too: what another program
// added and what the store holds unsaved both stay; the count stops at its
// largest value instead of starting again at 0.
TEST(ProfileMerge, TheStampKeepsOthersChangesAndCountsUpToTheLargestValue) {
    const struct {
        uint32_t before, after;
    } cases[] = {{0, 1}, {7, 8}, {4294967294u, 4294967295u}, {4294967295u, 4294967295u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        TempDir dir;
        const std::wstring path = dir.File(L"configs.xml");
        WriteBaseFile(path);
        CProfileList window;
        ASSERT_EQ(window.Load(path), 1);
        // Added but never saved, so only a write of the whole store can put it in the file.
        window.AddGroup({5, L"Unsaved"});
        {
            CProfileList other;
            ASSERT_EQ(other.Load(path), 1);
            other.AddProfile(Profile(3, 1, L"Added"));
            // Edit returns a Change, which is called at once on the other store.
            Edit(1, [&](PROFILE_PARAMS& p) { p.hits = c.before; })(other);
            ASSERT_EQ(other.Save(), 1);
        }
        PROFILE_PARAMS chosen, stamped;
        ASSERT_EQ(window.GetProfile(1, chosen), 1);
        // The window's Office still has no hits, yet the expected count is c.before + 1. So the
        // stamp counts from the file as read again, not from the window's copy.
        ASSERT_EQ(StampAppliedProfile(window, chosen, stamped), StampResult::Stamped);
        EXPECT_EQ(stamped.hits, c.after);
        // A non-zero year shows that the applied time was set.
        EXPECT_NE(stamped.applied.wYear, 0);
        CProfileList saved;
        ASSERT_EQ(saved.Load(path), 1);
        // The reloaded file has the outside profile Added, the window's unsaved group 5 and the
        // new count, so the stamp wrote the merged store.
        EXPECT_EQ(Summary(saved), (std::vector<std::wstring>{L"0 Home in 0", L"1 Office in 1 hits " + std::to_wstring(c.after),
                                                             L"2 Loose in -1", L"3 Added in 1", L"group 0 Home",
                                                             L"group 1 Work", L"group 5 Unsaved"}));
    }
}
