#pragma once
// The eight functions every plug-in library exports, under their plain names
// with the ordinals 1 to 8 in alphabetical order (plugin_exports.def). The main
// program and the service bind them by name. Each forwards to the library's
// plug-in object (g_plugin) and returns its result unchanged; a returned text
// belongs to the plug-in and stays valid until the next call that fills the
// same buffer, so callers copy it at once. A language id of 0 asks for the
// default language; the service passes 0.
#include <windows.h>

extern "C" {

const wchar_t* WINAPI PluginApplyConfig(const wchar_t* xml);
HWND WINAPI PluginCreateConfigWindow(HWND parent, DWORD languageId, const wchar_t* xml);
const wchar_t* WINAPI PluginDetectConfig();
const wchar_t* WINAPI PluginGetConfig();
const wchar_t* WINAPI PluginGetConfigInfo(DWORD languageId, const wchar_t* xml);
const wchar_t* WINAPI PluginGetInfo(DWORD languageId);
BOOL WINAPI PluginSaveConfig();
BOOL WINAPI PluginSetConfig(const wchar_t* xml);

}  // extern "C"

// The exports' types, for callers that look them up with GetProcAddress.
using PluginApplyConfigFn = decltype(&PluginApplyConfig);
using PluginCreateConfigWindowFn = decltype(&PluginCreateConfigWindow);
using PluginDetectConfigFn = decltype(&PluginDetectConfig);
using PluginGetConfigFn = decltype(&PluginGetConfig);
using PluginGetConfigInfoFn = decltype(&PluginGetConfigInfo);
using PluginGetInfoFn = decltype(&PluginGetInfo);
using PluginSaveConfigFn = decltype(&PluginSaveConfig);
using PluginSetConfigFn = decltype(&PluginSetConfig);
