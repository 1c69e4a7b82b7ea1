/*
 * Builds the taskbar jump list's user tasks from the profile store. JumpListTasks makes one task
 * per profile only as ForEach hands it on; All copies the tasks, and Fingerprint hashes their
 * inputs without making them. CJumpList::Rebuild runs the shell's BeginList, AddUserTasks and
 * CommitList sequence, with AddTask filling the collection, and gives up at the first failing
 * step.
 */
#include "main_window/jump_list.h"

#include <windows.h>
#include <objectarray.h>
#include <propkey.h>
#include <propvarutil.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "engine/command_line.h"
#include "engine/profile_list.h"
#include "main_window/fnv_hash.h"
#include "os/com_ptr.h"

namespace vx {
namespace {

using win::ComPtr;

// One shell link per task, with target, arguments, icon and description. The menu title goes
// through the link's property store under PKEY_Title and is committed before the link joins the
// collection.
bool AddTask(IObjectCollection& collection, const JUMP_LIST_TASK& task) {
    ComPtr<IShellLinkW> link;
    if (FAILED(link.CreateInstance(CLSID_ShellLink))) return false;
    if (FAILED(link->SetPath(task.path.c_str())) || FAILED(link->SetArguments(task.arguments.c_str())) ||
        FAILED(link->SetIconLocation(task.path.c_str(), task.icon_index)) ||
        FAILED(link->SetDescription(task.description.c_str())))
        return false;
    ComPtr<IPropertyStore> properties;
    if (FAILED(link.As(properties))) return false;
    PROPVARIANT title;
    if (FAILED(InitPropVariantFromString(task.title.c_str(), &title))) return false;
    const HRESULT set = properties->SetValue(PKEY_Title, title);
    // The variant is cleared before the result is checked, so its string is freed on failure too.
    PropVariantClear(&title);
    if (FAILED(set) || FAILED(properties->Commit())) return false;
    return SUCCEEDED(collection.AddObject(link.Get()));
}

}  // namespace

bool CJumpList::SetAppID(const std::wstring& applicationId) {
    ComPtr<ICustomDestinationList> list;
    if (FAILED(list.CreateInstance(CLSID_DestinationList))) return false;
    return SUCCEEDED(list->SetAppID(applicationId.c_str()));
}

bool CJumpList::Rebuild(const JumpListTasks& tasks) {
    ComPtr<ICustomDestinationList> list;
    if (FAILED(list.CreateInstance(CLSID_DestinationList))) return false;
    UINT slots = 0;
    ComPtr<IObjectArray> removed;
    // BeginList has to come before AddUserTasks and CommitList; the slot count and the removed
    // items it returns are not used here.
    if (FAILED(list->BeginList(&slots, IID_IObjectArray, reinterpret_cast<void**>(removed.Put())))) return false;
    ComPtr<IObjectCollection> collection;
    if (FAILED(collection.CreateInstance(CLSID_EnumerableObjectCollection))) return false;
    // The first AddTask failure ends ForEach, and Rebuild returns false without reaching
    // CommitList.
    if (!tasks.ForEach([&collection](const JUMP_LIST_TASK& task) { return AddTask(*collection.Get(), task); }))
        return false;
    ComPtr<IObjectArray> array;
    if (FAILED(collection.As(array)) || FAILED(list->AddUserTasks(array.Get()))) return false;
    return SUCCEEDED(list->CommitList());
}

bool JumpListTasks::ForEach(const std::function<bool(const JUMP_LIST_TASK&)>& take) const {
    for (auto it = profiles_.ProfilesBegin(); it != profiles_.ProfilesEnd(); ++it) {
        const PROFILE_PARAMS& profile = it->second;
        // The fields are path, arguments, description, title and icon index: the profile name
        // serves both as the quoted -apply value and as the title.
        if (!take({programPath_, L"-apply " + QuoteSwitchValue(profile.name), profile.description, profile.name, 0}))
            return false;
    }
    return true;
}

std::vector<JUMP_LIST_TASK> JumpListTasks::All() const {
    std::vector<JUMP_LIST_TASK> tasks;
    tasks.reserve(profiles_.GetProfileCount());
    ForEach([&tasks](const JUMP_LIST_TASK& task) {
        tasks.push_back(task);
        return true;
    });
    return tasks;
}

// A task holds the program's path and, of its profile, the name (title and
// arguments) and the description, in the order of the ids.
uint64_t JumpListTasks::Fingerprint() const {
    // The hash covers only inputs that decide the tasks. The program path is every task's path and
    // icon, arguments and title come from the name, and the icon index is always 0.
    FnvHash hash;
    hash.Add(programPath_);
    const size_t count = profiles_.GetProfileCount();
    hash.Add(&count, sizeof count);
    for (auto it = profiles_.ProfilesBegin(); it != profiles_.ProfilesEnd(); ++it) {
        hash.Add(it->second.name);
        hash.Add(it->second.description);
    }
    return hash.Value();
}

}  // namespace vx
