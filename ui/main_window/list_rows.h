#pragma once
// What the main window's list shows of each profile, so that after a change
// of the store (an apply's stamp, a new, edited or deleted profile, another
// program's change of the file) only the rows that show something else are
// touched, and a list of 100,000 profiles is not built again for one of them.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vx {

class CProfileList;
struct PROFILE_PARAMS;

// How the list follows the store.
struct ListChanges {
    // The groups changed, or so many rows that building the list anew costs less.
    bool rebuild = false;
    std::vector<int32_t> removed;  // rows to take out
    std::vector<int32_t> retitled;  // rows to show again in place: their group is the same
    std::vector<int32_t> added;    // rows to add at the end of their group, in ascending id (taken out first when shown)
};

class ListRows {
public:
    // The list was built from the store as it is: a row per profile, in its group.
    void Built(const CProfileList& profiles);
    // What differs between the rows shown and the store now; from here the
    // rows are taken to show the store.
    ListChanges Follow(const CProfileList& profiles);

private:
    // A row shows the profile's group, name, description, icon and hot key: one number for them.
    static uint64_t Fingerprint(const CProfileList& profiles, const PROFILE_PARAMS& profile);
    static std::vector<std::pair<int32_t, std::wstring>> Groups(const CProfileList& profiles);

    struct Row {
        uint64_t fingerprint;
        int32_t group;
        uint32_t seen = 0;  // the last Follow that found its profile in the store
    };
    std::unordered_map<int32_t, Row> rows_;
    std::vector<std::pair<int32_t, std::wstring>> groups_;
    std::unordered_map<int32_t, int32_t> lastInGroup_;  // group -> greatest id shown in it
    uint32_t follows_ = 0;
};

}  // namespace vx
