#pragma once
// The window classes that this module registers for its own windows: plain
// classes and superclasses of existing ones. Each name is registered once per
// module and unregistered when the module unloads, so that a plug-in library
// loaded again finds no class whose procedure points into its old image.
#include <windows.h>

namespace vx::win {

struct WindowClass {
    const wchar_t* name;
    // The class this one is made from (for example WC_TABCONTROLW), or null for
    // a class of its own whose unhandled messages go to DefWindowProcW.
    const wchar_t* baseClass = nullptr;
    UINT style = 0;
    HBRUSH background = nullptr;
};

// Registers the class with the given procedure (once); answers the procedure
// that the class's windows hand unhandled messages to, or null on failure.
WNDPROC RegisterWindowClass(const WindowClass& windowClass, WNDPROC procedure);

// The unhandled-message procedure of a class registered here, by name;
// DefWindowProcW for any other class.
WNDPROC DefaultProcedureOf(const wchar_t* className);

}  // namespace vx::win
