// The list layout written back into the store, and the last-applied profile.
#include <gtest/gtest.h>

#include "engine/chosen_profile.h"
#include "engine/profile_layout.h"
#include "engine/profile_list.h"
#include "temp_dir.h"

namespace vx {
namespace {

PROFILE_PARAMS Profile(int32_t id, int32_t group, const std::wstring& name) {
    PROFILE_PARAMS profile;
    profile.id = id;
    profile.group_id = group;
    profile.name = name;
    return profile;
}

std::vector<std::pair<int32_t, std::wstring>> IdsAndNames(const CProfileList& profiles) {
    std::vector<std::pair<int32_t, std::wstring>> result;
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it)
        result.emplace_back(it->first, it->second.name);
    return result;
}

TEST(ListLayout, RenumbersInDisplayOrderAndKeepsProfilesTheListDoesNotShow) {
    CProfileList profiles;
    profiles.AddProfile(Profile(0, 0, L"a"));
    profiles.AddProfile(Profile(3, 0, L"b"));
    profiles.AddProfile(Profile(5, 1, L"hidden"));
    profiles.AddProfile(Profile(7, 1, L"c"));
    // The user dragged "a" into group 1 below "c"; "hidden" is not in the list.
    ApplyListLayout(profiles, {{0, 1}, {3, 0}, {7, 1}}, {{0, 3}, {1, 7}, {2, 0}, {3, 42}});
    EXPECT_EQ(IdsAndNames(profiles), (std::vector<std::pair<int32_t, std::wstring>>{
                                         {0, L"b"}, {1, L"c"}, {2, L"a"}, {3, L"hidden"}}));
    PROFILE_PARAMS moved;
    ASSERT_TRUE(profiles.GetProfile(2, moved));
    EXPECT_EQ(moved.group_id, 1);
    PROFILE_PARAMS hidden;
    ASSERT_TRUE(profiles.GetProfile(3, hidden));
    EXPECT_EQ(hidden.group_id, 1);
}

// The list shows a profile of no group in the first group: left there, it
// keeps no group; only a profile dragged elsewhere takes a new one.
TEST(ListLayout, OnlyProfilesTheUserMovedTakeANewGroup) {
    CProfileList profiles;
    profiles.AddGroup({2, L"first"});
    profiles.AddGroup({5, L"second"});
    profiles.AddProfile(Profile(0, -1, L"no group, left in the first"));
    profiles.AddProfile(Profile(1, -1, L"no group, dragged into the second"));
    profiles.AddProfile(Profile(2, 2, L"first, left there"));
    profiles.AddProfile(Profile(3, 2, L"first, dragged into the second"));
    profiles.AddProfile(Profile(4, 5, L"second, dragged into the first"));
    const std::map<int32_t, int32_t> membership{{0, 2}, {1, 5}, {2, 2}, {3, 5}, {4, 2}, {9, 2}};
    EXPECT_EQ(MovedProfiles(profiles, membership), (std::map<int32_t, int32_t>{{1, 5}, {3, 5}, {4, 2}}));
    EXPECT_EQ(ShownGroupOf(profiles, Profile(0, -1, L"")), 2);
    EXPECT_EQ(ShownGroupOf(profiles, Profile(0, 7, L"")), 7) << "a group that is not there: shown outside the groups";
    EXPECT_EQ(ShownGroupOf(CProfileList(), Profile(0, -1, L"")), -1);
}

// The layout saved while another program changed configs.xml: the file is
// read again, and what the other program did stays beside the new layout.
TEST(ListLayout, TheSavedLayoutKeepsWhatAnotherProgramWroteMeanwhile) {
    testing::TempDir dir;
    const std::wstring path = dir.File(L"configs.xml");
    CProfileList window;
    window.Load(path);
    window.AddGroup({0, L"Home"});
    window.AddGroup({1, L"Work"});
    window.AddProfile(Profile(0, 0, L"Desk"));
    window.AddProfile(Profile(1, 1, L"Office"));
    window.AddProfile(Profile(2, -1, L"Loose"));
    ASSERT_EQ(window.Save(), 1);
    {
        CProfileList other;
        ASSERT_EQ(other.Load(path), 1);
        PROFILE_PARAMS office;
        ASSERT_TRUE(other.GetProfile(1, office));
        office.hits = 3;
        GetLocalTime(&office.applied);
        other.SetProfile(1, office);
        other.AddProfile(Profile(3, 1, L"Added"));
        ASSERT_EQ(other.Save(), 1);
    }
    // Desk dragged below Office into Work; Loose left where it shows, in Home.
    ASSERT_EQ(SaveListLayout(window, {{0, 1}, {1, 1}, {2, 0}}, {{0, 2}, {1, 1}, {2, 0}}), 1);
    CProfileList saved;
    ASSERT_EQ(saved.Load(path), 1);
    EXPECT_EQ(IdsAndNames(saved), (std::vector<std::pair<int32_t, std::wstring>>{
                                      {0, L"Loose"}, {1, L"Office"}, {2, L"Desk"}, {3, L"Added"}}));
    std::vector<int32_t> groups;
    for (auto it = saved.ProfilesBegin(); it != saved.ProfilesEnd(); ++it) groups.push_back(it->second.group_id);
    EXPECT_EQ(groups, (std::vector<int32_t>{-1, 1, 1, 1}));
    PROFILE_PARAMS office;
    ASSERT_TRUE(saved.GetProfile(1, office));
    EXPECT_EQ(office.hits, 3u) << "the other program's stamp";
    EXPECT_NE(office.applied.wYear, 0);
    EXPECT_EQ(IdsAndNames(window), IdsAndNames(saved)) << "the store holds what it wrote";
}

// Another program renumbered the file (as an exit of another instance does)
// while the list showed the old ids: each row's place and group go to the
// profile the row showed, and no other profile changes group.
TEST(ListLayout, EachRowsPlaceGoesToTheProfileItShowedWhateverIdsTheFileGaveIt) {
    testing::TempDir dir;
    const std::wstring path = dir.File(L"configs.xml");
    CProfileList window;
    window.Load(path);
    window.AddGroup({0, L"Home"});
    window.AddGroup({1, L"Work"});
    for (const auto& [id, name] : {std::pair{0, L"A"}, std::pair{1, L"B"}, std::pair{2, L"C"}})
        window.AddProfile(Profile(id, 0, name));
    ASSERT_EQ(window.Save(), 1);
    {
        CProfileList other;
        ASSERT_EQ(other.Load(path), 1);
        other.ClearProfiles();
        for (const auto& [id, name] : {std::pair{0, L"C"}, std::pair{1, L"B"}, std::pair{2, L"A"}})
            other.AddProfile(Profile(id, 0, name));
        ASSERT_EQ(other.Save(), 1);
    }
    // A dragged into Work, below B and C.
    ASSERT_EQ(SaveListLayout(window, {{0, 1}, {1, 0}, {2, 0}}, {{0, 1}, {1, 2}, {2, 0}}), 1);
    CProfileList saved;
    ASSERT_EQ(saved.Load(path), 1);
    EXPECT_EQ(IdsAndNames(saved), (std::vector<std::pair<int32_t, std::wstring>>{{0, L"B"}, {1, L"C"}, {2, L"A"}}));
    std::vector<int32_t> groups;
    for (auto it = saved.ProfilesBegin(); it != saved.ProfilesEnd(); ++it) groups.push_back(it->second.group_id);
    EXPECT_EQ(groups, (std::vector<int32_t>{0, 0, 1}));
}

// The layout finds every row's profile through one index of the store: it
// finds what the search of one profile finds, twins of one name included.
TEST(ListLayout, TheIndexFindsEachRowsProfileAsTheSearchOfOneDoes) {
    const auto withBlob = [](int32_t id, const std::wstring& name, const std::wstring& blob) {
        PROFILE_PARAMS profile = Profile(id, 0, name);
        profile.plugins = blob;
        return profile;
    };
    CProfileList now;
    now.AddProfile(withBlob(0, L"Twin", L"<plugins><b/></plugins>"));
    now.AddProfile(withBlob(1, L"Twin", L"<plugins><a/></plugins>"));
    now.AddProfile(withBlob(2, L"Alone", L"<plugins><edited/></plugins>"));
    now.AddProfile(withBlob(3, L"Moved", L""));
    const struct {
        PROFILE_PARAMS chosen;
        int32_t found;  // -1: none
    } cases[] = {
        {withBlob(1, L"Twin", L"<plugins><a/></plugins>"), 1},   // where it was
        {withBlob(1, L"Twin", L"<plugins><b/></plugins>"), 0},   // its twin took its id
        {withBlob(2, L"Alone", L"<plugins/>"), 2},               // edited meanwhile, no twin
        {withBlob(0, L"Twin", L"<plugins><c/></plugins>"), -1},  // edited and a twin there
        {withBlob(7, L"Moved", L""), 3},                         // renumbered
        {withBlob(4, L"Gone", L""), -1},
    };
    const ChosenProfileIndex index(now);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.name + L" " + std::to_wstring(c.chosen.id));
        PROFILE_PARAMS one;
        const bool found = FindChosenProfile(now, c.chosen, one);
        EXPECT_EQ(found ? one.id : -1, c.found);
        const PROFILE_PARAMS* indexed = index.Find(c.chosen);
        EXPECT_EQ(indexed ? indexed->id : -1, c.found);
    }
}

TEST(ListLayout, TheLatestAppliedProfileIsCurrent) {
    CProfileList profiles;
    EXPECT_EQ(FindLastAppliedProfile(profiles), -1);
    profiles.AddProfile(Profile(5, 0, L"never applied"));
    profiles.AddProfile(Profile(6, 0, L"never applied either"));
    EXPECT_EQ(FindLastAppliedProfile(profiles), -1) << "no profile was ever applied";
    profiles.ClearProfiles();
    PROFILE_PARAMS never = Profile(0, 0, L"never"), older = Profile(1, 0, L"older"), newer = Profile(2, 0, L"newer"),
                   same = Profile(3, 0, L"same time");
    older.applied = {2026, 3, 0, 1, 10, 0, 0, 0};
    newer.applied = {2026, 3, 0, 2, 10, 0, 0, 0};
    same.applied = newer.applied;
    for (const auto& profile : {never, older, newer, same}) profiles.AddProfile(profile);
    EXPECT_EQ(FindLastAppliedProfile(profiles), 2) << "an equal time does not win";
}

}  // namespace
}  // namespace vx
