/*
 * Adds or removes the program's entry under the current user's Run key, which starts it at log-on.
 */
#include "main_window/run_key.h"

#include <windows.h>

#include "os/reg_key.h"

namespace vx {

bool UpdateRunKey(bool startWithWindows, const std::wstring& valueName, const std::wstring& programPath) {
    win::RegKey run;
    if (run.Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                 KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE) != ERROR_SUCCESS)
        return false;
    // The value is deleted first, so turning the option off leaves no entry.
    run.DeleteValue(valueName);
    if (startWithWindows) run.SetString(valueName, L"\"" + programPath + L"\"");
    return true;
}

}  // namespace vx
