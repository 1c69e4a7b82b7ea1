#pragma once
// CPluginAutorun: the launch plug-in. A profile names programs to start when it
// is applied, each with its parameters, and may hold a program back while the
// user already runs it. It is a USER plug-in: it detects nothing, gives no
// summary and returns no apply result, so a restore starts nothing.
#include <string>

#include "autorun_settings.h"
#include "plugin_base.h"

namespace vx {

class CPluginAutorun : public CPlugin, public CApplicationList {
public:
    CPluginAutorun();

    // No configuration page yet.
    HWND CreateConfigWindow(HWND parent, DWORD languageId, const wchar_t* xml, HMODULE module) override;
    // 0 when the text is no launch configuration; else 1.
    int SetConfig(const wchar_t* xml) override;
    // Starts the enabled entries in list order; always null.
    const wchar_t* ApplyConfig(const wchar_t* xml) override;
    int LoadSettings(const wchar_t* xml) override;
    int BuildConfigXml(std::wstring& xml) override;
};

}  // namespace vx
