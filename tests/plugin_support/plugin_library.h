#pragma once
// A real plug-in library loaded by a test and driven through its eight exports,
// the way the main program and the service drive it. Returned texts are copied
// at once; a null text comes back as no value.
#include <windows.h>

#include <optional>
#include <string>

#include "built_path.h"
#include "plugin_sdk/plugin_exports.h"

namespace vx::testing {

#ifdef VX_PLUGIN_FILE
// The plug-in library this test binary was built for (vx_add_plugin_test).
inline std::wstring BuiltPluginPath() { return WindowsPathOfBuilt(VX_PLUGIN_FILE); }
#endif

class PluginLibrary {
public:
    explicit PluginLibrary(const std::wstring& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // True when the library loaded and has all eight exports.
    bool Loaded() const;
    DWORD LoadError() const { return error_; }

    std::optional<std::wstring> GetInfo(DWORD languageId = 0) const;
    std::optional<std::wstring> GetConfig() const;
    bool SetConfig(const std::wstring& xml) const;
    std::optional<std::wstring> ApplyConfig(const std::wstring& xml) const;
    std::optional<std::wstring> DetectConfig() const;
    std::optional<std::wstring> GetConfigInfo(const std::wstring& xml, DWORD languageId = 0) const;
    HWND CreateConfigWindow(HWND parent, const std::wstring& xml, DWORD languageId = 0) const;
    bool SaveConfig() const;

private:
    HMODULE module_;
    DWORD error_;
    PluginApplyConfigFn apply_ = nullptr;
    PluginCreateConfigWindowFn createWindow_ = nullptr;
    PluginDetectConfigFn detect_ = nullptr;
    PluginGetConfigFn getConfig_ = nullptr;
    PluginGetConfigInfoFn getConfigInfo_ = nullptr;
    PluginGetInfoFn getInfo_ = nullptr;
    PluginSaveConfigFn saveConfig_ = nullptr;
    PluginSetConfigFn setConfig_ = nullptr;
};

}  // namespace vx::testing
