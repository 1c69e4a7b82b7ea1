#pragma once
// The taskbar jump list: one user task per profile that starts the program
// with -apply "<profile name>" (quoted so that the command line reads the name
// back exactly). Systems without jump lists answer false and
// the program runs on.
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class CProfileList;

constexpr wchar_t kApplicationId[] = L"Vorlask.Veltrix.JumpList";

struct JUMP_LIST_TASK {
    std::wstring path;
    std::wstring arguments;
    std::wstring description;
    std::wstring title;
    int icon_index = 0;
    bool operator==(const JUMP_LIST_TASK&) const = default;
};

class IJumpList {
public:
    virtual ~IJumpList() = default;
    virtual bool SetAppID(const std::wstring& applicationId) = 0;
    // Replaces the user tasks; false when any step fails (the rest is left undone).
    virtual bool Rebuild(const std::vector<JUMP_LIST_TASK>& tasks) = 0;
};

// The shell's destination list; each call creates the objects it needs.
class CJumpList : public IJumpList {
public:
    bool SetAppID(const std::wstring& applicationId) override;
    bool Rebuild(const std::vector<JUMP_LIST_TASK>& tasks) override;
};

// One task per profile in ascending id, starting the program at programPath.
// (The taskbar's slot count limits the custom categories, never the user tasks.)
std::vector<JUMP_LIST_TASK> BuildJumpListTasks(const CProfileList& profiles, const std::wstring& programPath);

// One number for the tasks BuildJumpListTasks makes of the store, taken from
// the store without making them: equal numbers, equal tasks.
uint64_t JumpListFingerprint(const CProfileList& profiles, const std::wstring& programPath);

}  // namespace vx
