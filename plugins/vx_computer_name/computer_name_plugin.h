#pragma once
// CPluginComputerName: makes the computer's name and its membership in a
// domain or workgroup part of a profile. An apply renames the computer and
// joins the domain or workgroup when they differ from the current ones (letter
// case aside) and returns the old name and membership as backup; a name the
// system rules out (network_names.h) is refused, a step refused or failed is
// reported, and an apply that changed nothing returns no result.
// Detect reads the name and membership; the summary shows the computer's
// current ones. It runs as SYSTEM (through the service). Its page is a single
// form (computer_name_page.h); the account's password is kept protected in its
// XML (computer_name_settings.h).
#include <memory>
#include <string>

#include "computer_name_system.h"
#include "plugin_sdk/config_store_plugin.h"

namespace vx {

class CPluginComputerName : public CConfigStorePlugin {
public:
    explicit CPluginComputerName(const ComputerIdentity& identity);

    int LoadSettings(const wchar_t* xml) override;
    int BuildConfigXml(std::wstring& xml) override;
    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool DetectCurrentSettings(CConfigStore& settings) override;
    std::wstring Summary() override;

private:
    // Renames the computer when asked to and the name differs; the old name
    // goes into the backup. A name the system rules out is refused, and that
    // or a rename that failed is added to the errors.
    void ApplyName(CConfigStore& backup, std::wstring& errors) const;
    // Joins the domain or workgroup when asked to and it is not the current
    // one; the old membership goes into the backup. A name the system rules
    // out is refused, and that or a join that failed is added to the errors.
    void ApplyMembership(const Membership& current, CConfigStore& backup, std::wstring& errors) const;

    const ComputerIdentity& identity_;
};

}  // namespace vx
