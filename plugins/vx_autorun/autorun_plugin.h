#pragma once
// CPluginAutorun: the launch plug-in. A profile names programs to start when it
// is applied, each with its parameters, and may hold a program back while the
// user already runs it. It is a USER plug-in: it detects nothing, gives no
// summary and returns no apply result, so a restore starts nothing. Its page
// lists the programs in start order (autorun_page.h).
#include <memory>
#include <string>

#include "autorun_settings.h"
#include "plugin_sdk/list_plugin.h"

namespace vx {

class CPluginAutorun : public CListPlugin<APPLICATION_PARAMS> {
public:
    CPluginAutorun();

    // Starts the enabled entries in list order; always null.
    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool ReadRecords(const wchar_t* xml, ApplicationList& entries) override { return ReadSettingsXml(xml, entries); }
    std::wstring WriteRecords(const ApplicationList& entries) const override { return WriteSettingsXml(entries); }
};

}  // namespace vx
