// The list layout written back into the store, the last-applied profile, and
// the Run value.
#include <gtest/gtest.h>

#include "main_window/list_layout.h"
#include "main_window/run_key.h"
#include "profile_list.h"
#include "wtl/reg_key.h"

namespace vx {
namespace {

// Sets only id, group and name; every other field keeps its default.
PROFILE_PARAMS Profile(int32_t id, int32_t group, const std::wstring& name) {
    PROFILE_PARAMS profile;
    profile.id = id;
    profile.group_id = group;
    profile.name = name;
    return profile;
}

// Pairs each profile's key with its name in the list's iteration order, so comparing the whole
// vector also checks the order.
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
    // Ids are handed out by display position: position 0 shows old id 3 ("b"), 1 shows 7 ("c"), 2
    // shows 0 ("a"). "hidden" is not displayed and is appended as 3. The entry naming 42, which no
    // profile has, adds no profile.
    EXPECT_EQ(IdsAndNames(profiles), (std::vector<std::pair<int32_t, std::wstring>>{
                                         {0, L"b"}, {1, L"c"}, {2, L"a"}, {3, L"hidden"}}));
    PROFILE_PARAMS moved;
    ASSERT_TRUE(profiles.GetProfile(2, moved));
    // The moved profile takes group 1 from the {0, 1} entry of the first list.
    EXPECT_EQ(moved.group_id, 1);
    PROFILE_PARAMS hidden;
    ASSERT_TRUE(profiles.GetProfile(3, hidden));
    // A profile missing from the layout keeps the group it had.
    EXPECT_EQ(hidden.group_id, 1);
}

TEST(ListLayout, TheLatestAppliedProfileIsCurrent) {
    CProfileList profiles;
    EXPECT_EQ(FindLastAppliedProfile(profiles), -1);
    profiles.AddProfile(Profile(5, 0, L"never applied"));
    profiles.AddProfile(Profile(6, 0, L"never applied either"));
    // Profiles whose applied time was never set do not count as applied, so the result stays -1.
    EXPECT_EQ(FindLastAppliedProfile(profiles), -1) << "no profile was ever applied";
    profiles.ClearProfiles();
    PROFILE_PARAMS never = Profile(0, 0, L"never"), older = Profile(1, 0, L"older"), newer = Profile(2, 0, L"newer"),
                   same = Profile(3, 0, L"same time");
    // The two stamps differ only in the fourth field; "same" copies newer's stamp exactly.
    older.applied = {2026, 3, 0, 1, 10, 0, 0, 0};
    newer.applied = {2026, 3, 0, 2, 10, 0, 0, 0};
    same.applied = newer.applied;
    for (const auto& profile : {never, older, newer, same}) profiles.AddProfile(profile);
    // On a tie the earlier profile (id 2) stays current rather than the later id 3.
    EXPECT_EQ(FindLastAppliedProfile(profiles), 2) << "an equal time does not win";
}

TEST(RunKey, WrittenQuotedAndRemoved) {
    const std::wstring name = L"Veltrix run key test";
    const std::wstring path = L"C:\\Program Files (x86)\\Veltrix\\Veltrix.exe";
    win::RegKey run;
    ASSERT_TRUE(UpdateRunKey(true, name, path));
    ASSERT_EQ(run.Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"), ERROR_SUCCESS);
    std::wstring value;
    ASSERT_EQ(run.QueryString(name, value), ERROR_SUCCESS);
    // The path contains spaces, and the stored value wraps it in double quotes.
    EXPECT_EQ(value, L"\"" + path + L"\"");
    ASSERT_TRUE(UpdateRunKey(false, name, path));
    // Once the value is removed, reading it must fail.
    EXPECT_NE(run.QueryString(name, value), ERROR_SUCCESS);
}

}  // namespace
}  // namespace vx
