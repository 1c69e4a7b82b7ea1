#pragma once
// The host's record of one plug-in library. The record owns the loaded
// library: it can be moved into the plug-in table, never copied, so exactly
// one owner frees it. Lists of plug-ins hold pointers to table entries.
#include <windows.h>

#include <cstdint>
#include <string>

// windows.h keeps FreeModule as an old alias of FreeLibrary; the name is ours here.
#undef FreeModule

namespace vx {

struct PLUGIN_DESCRIPTOR {
    int enabled = 1;
    int run_as_system = 0;
    uint32_t order = 0xFFFFFFFF;
    std::wstring name;
    std::wstring pid;
    std::wstring type;
    std::wstring config_name;
    std::wstring config_description;
    int32_t config_order = -1;
    int can_apply = 0;
    int can_detect = 0;
    std::wstring path;
    std::wstring file_name;
    HMODULE module = nullptr;
    std::wstring version;

    PLUGIN_DESCRIPTOR() = default;
    ~PLUGIN_DESCRIPTOR();
    PLUGIN_DESCRIPTOR(PLUGIN_DESCRIPTOR&& other) noexcept;
    PLUGIN_DESCRIPTOR& operator=(PLUGIN_DESCRIPTOR&& other) noexcept;
    PLUGIN_DESCRIPTOR(const PLUGIN_DESCRIPTOR&) = delete;
    PLUGIN_DESCRIPTOR& operator=(const PLUGIN_DESCRIPTOR&) = delete;

    // Sets the path and file name; a library loaded from another path is freed.
    void SetPath(const std::wstring& fullPath);
    HMODULE LoadModule();
    void FreeModule();
    // Reads the plug-in's information; the library stays loaded on success.
    int LoadInfo(DWORD languageId);
    // The library's file version text, read once.
    std::wstring GetVersion();
};

int IsRunAsSystem(const std::wstring& text);
// -1 when a's order is below b's (as unsigned numbers), else 1.
int ComparePluginOrder(const PLUGIN_DESCRIPTOR& a, const PLUGIN_DESCRIPTOR& b);

}  // namespace vx
