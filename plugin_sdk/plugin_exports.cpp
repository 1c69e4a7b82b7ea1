// The library entry point and the eight exports of a plug-in library. Every
// plug-in library is linked with this file and plugin_exports.def.
#include "plugin_exports.h"

#include <commctrl.h>

#include "library_runtime.h"
#include "plugin_base.h"

using vx::g_module;
using vx::g_plugin;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES};
        InitCommonControlsEx(&controls);
        // Fails in a library that carries thread-local storage, as every
        // mingw-built one does; the library is usable all the same.
        DisableThreadLibraryCalls(instance);
    }
    if (reason == DLL_PROCESS_DETACH) vx::ReleaseLibraryRuntimeAtDetach(instance, reserved);
    return TRUE;
}

extern "C" {

const wchar_t* WINAPI PluginApplyConfig(const wchar_t* xml) { return g_plugin->ApplyConfig(xml); }

HWND WINAPI PluginCreateConfigWindow(HWND parent, DWORD languageId, const wchar_t* xml) {
    return g_plugin->CreateConfigWindow(parent, languageId, xml, g_module);
}

const wchar_t* WINAPI PluginDetectConfig() { return g_plugin->DetectConfig(); }

const wchar_t* WINAPI PluginGetConfig() { return g_plugin->GetConfig(); }

const wchar_t* WINAPI PluginGetConfigInfo(DWORD languageId, const wchar_t* xml) {
    return g_plugin->GetConfigInfo(languageId, g_module, xml);
}

const wchar_t* WINAPI PluginGetInfo(DWORD languageId) { return g_plugin->GetInfo(languageId, g_module); }

BOOL WINAPI PluginSaveConfig() { return g_plugin->SaveConfig(); }

BOOL WINAPI PluginSetConfig(const wchar_t* xml) { return g_plugin->SetConfig(xml); }

}  // extern "C"
