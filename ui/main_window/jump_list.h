#pragma once
// The taskbar jump list: one user task per profile that starts the program
// with -apply "<profile name>" (quoted so that the command line reads the name
// back exactly). Systems without jump lists answer false and
// the program runs on.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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

// The tasks of a store: one per profile in ascending id, starting the
// program at programPath (the taskbar's slot count limits the custom
// categories, never the user tasks). Each is made as it is taken, so that a
// long store is not copied into tasks, nor at all for a shell that refuses them.
class JumpListTasks {
public:
    JumpListTasks(const CProfileList& profiles, std::wstring programPath)
        : profiles_(profiles), programPath_(std::move(programPath)) {}
    // Hands the tasks to `take` in order; false as soon as `take` answers false.
    bool ForEach(const std::function<bool(const JUMP_LIST_TASK&)>& take) const;
    std::vector<JUMP_LIST_TASK> All() const;
    // One number for the tasks, taken from the store without making them:
    // equal numbers, equal tasks.
    uint64_t Fingerprint() const;

private:
    const CProfileList& profiles_;
    std::wstring programPath_;
};

class IJumpList {
public:
    virtual ~IJumpList() = default;
    virtual bool SetAppID(const std::wstring& applicationId) = 0;
    // Replaces the user tasks; false when any step fails (the rest is left undone).
    virtual bool Rebuild(const JumpListTasks& tasks) = 0;
};

// The shell's destination list; each call creates the objects it needs.
class CJumpList : public IJumpList {
public:
    bool SetAppID(const std::wstring& applicationId) override;
    bool Rebuild(const JumpListTasks& tasks) override;
};

}  // namespace vx
