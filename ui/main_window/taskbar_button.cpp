/*
 * Sets the taskbar button's progress state through a fresh ITaskbarList3 on each call: creation
 * and HrInit must both succeed before the state is set, and any failure gives false.
 */
#include "main_window/taskbar_button.h"

#include <shobjidl.h>

#include "os/com_ptr.h"

namespace vx {
namespace {

bool SetProgressState(HWND window, TBPFLAG state) {
    win::ComPtr<ITaskbarList3> taskbar;
    if (FAILED(taskbar.CreateInstance(CLSID_TaskbarList)) || FAILED(taskbar->HrInit())) return false;
    return SUCCEEDED(taskbar->SetProgressState(window, state));
}

}  // namespace

bool CTaskbarButton::SetProgressIndeterminate(HWND window) { return SetProgressState(window, TBPF_INDETERMINATE); }

bool CTaskbarButton::ClearProgress(HWND window) { return SetProgressState(window, TBPF_NOPROGRESS); }

}  // namespace vx
