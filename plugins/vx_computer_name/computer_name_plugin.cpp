/*
 * Implements the computer name plug-in over a ComputerIdentity held by reference. ApplyConfig
 * resets the store, loads the profile, and runs ApplyName and then ApplyMembership against a fresh
 * backup store. Each step either does nothing, writes the old values into the backup, or appends
 * an error. The result carries the errors and the backup's XML, or is null when both are empty.
 * Detect writes the live name and membership into a store, and the summary reads them live too,
 * never from the store.
 */
#include "computer_name_plugin.h"

#include <lm.h>

#include "computer_name_page.h"
#include "computer_name_settings.h"
#include "network_names.h"
#include "plugin_sdk/apply_result.h"
#include "plugin_sdk/plugin_language.h"
#include "plugin_sdk/summary_html.h"

namespace vx {
namespace {

std::wstring SummaryRow(const wchar_t* labelKey, const std::wstring& value) {
    return HtmlBoldLabelRow(Translate(labelKey), value);
}

}  // namespace

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{0FA77BA1-1FFA-463a-8E81-3F41843E8559}",
    .name = L"Computer name",
    .runsAsSystem = true,
    .order = 391,
    .configOrder = 100,
    .configName = L"Computer name",
    .type = kTypeNetwork,
    .canApply = true,
    .canDetect = true,
};

// The page's text is taken whatever its exchange answers.
constexpr PluginOptions kPluginOptions{.setConfigAnswer = SetConfigAnswer::kAlwaysOne};

// The identity is kept by reference and must outlive the plug-in.
CPluginComputerName::CPluginComputerName(const ComputerIdentity& identity)
    : CConfigStorePlugin(kPluginIdentity, kPluginOptions), identity_(identity) {}

std::unique_ptr<CConfigPage> CPluginComputerName::NewPage() { return std::make_unique<CPluginConfigPage>(store); }

int CPluginComputerName::LoadSettings(const wchar_t* xml) {
    // Answers 1 whatever the text held; a text that loads nothing is not reported here.
    LoadWithPlainPassword(store, xml);
    return 1;
}

int CPluginComputerName::BuildConfigXml(std::wstring& xml) {
    xml = XmlWithProtectedPassword(store);
    // 0 only when the store produced no XML at all.
    return xml.empty() ? 0 : 1;
}

void CPluginComputerName::ApplyName(CConfigStore& backup, std::wstring& errors) const {
    const std::wstring target = store.GetString(kNamePath);
    // A change flag of 0 or an empty name skips the step with no error.
    if (store.GetInt(kNameChangePath) == 0 || target.empty()) return;
    const std::wstring current = identity_.ComputerName();
    // The names are compared without letter case, so asking for "OFFICE-pc" on "Office-PC" does
    // nothing.
    if (SameNetworkName(current, target)) return;
    // The refused name goes into the message so it can be shown to the user.
    if (!IsComputerNameAllowed(target)) return AddApplyMessage(errors, L"COMPUTER_NAME_REFUSED", target);
    if (!identity_.SetComputerName(target)) return AddApplyMessage(errors, L"COMPUTER_NAME_NOT_SET");
    // The backup is written only after a rename that worked. The old name was read before it, so a
    // restore renames back; if the name could not be read it is empty, and a restore of that skips
    // the rename.
    backup.SetInt(kNameChangePath, 1);
    backup.SetString(kNamePath, current);
}

void CPluginComputerName::ApplyMembership(const Membership& current, CConfigStore& backup,
                                          std::wstring& errors) const {
    if (store.GetInt(kMembershipChangePath) == 0) return;
    // Any type but 0 means a domain, so a type of 2 joins the domain in kDomainPath.
    bool domain = store.GetInt(kMembershipTypePath) != kJoinWorkgroup;
    const std::wstring target = store.GetString(domain ? kDomainPath : kWorkgroupPath);
    const MembershipKind kind = domain ? MembershipKind::kDomain : MembershipKind::kWorkgroup;
    // Only the same kind with the same name counts as no change: a domain named like the current
    // workgroup is still joined.
    if (target.empty() || (current.kind == kind && SameNetworkName(current.name, target))) return;
    if (domain && !IsDomainNameAllowed(target)) return AddApplyMessage(errors, L"DOMAIN_NAME_REFUSED", target);
    if (!domain && !IsWorkgroupNameAllowed(target)) return AddApplyMessage(errors, L"WORKGROUP_NAME_REFUSED", target);

    bool joined = false;
    if (domain) {
        bool account = store.GetInt(kAccountPath) != 0;
        // With the account flag 0 the login and password go in empty, even if the profile holds
        // them, and Join passes none to the system.
        joined = identity_.Join(target, account ? store.GetString(kLoginPath) : std::wstring(),
                                account ? store.GetString(kPasswordPath) : std::wstring(), NETSETUP_JOIN_DOMAIN);
    } else {
        joined = identity_.Join(target, std::wstring(), std::wstring(), 0);
    }
    if (!joined) return AddApplyMessage(errors, L"MEMBERSHIP_NOT_CHANGED");
    // A restore joins the old domain without an account, or the old workgroup.
    if (current.kind == MembershipKind::kDomain && !current.name.empty()) {
        // The change flag and type are written with the name so the backup replays as a full join.
        // A current kind of kNone or an empty name leaves the membership out of the backup.
        backup.SetInt(kMembershipChangePath, 1);
        backup.SetString(kDomainPath, current.name);
        backup.SetInt(kMembershipTypePath, kJoinDomain);
    } else if (current.kind == MembershipKind::kWorkgroup && !current.name.empty()) {
        backup.SetInt(kMembershipChangePath, 1);
        backup.SetString(kWorkgroupPath, current.name);
        backup.SetInt(kMembershipTypePath, kJoinWorkgroup);
    }
}

const wchar_t* CPluginComputerName::ApplyConfig(const wchar_t* xml) {
    // Only what this profile says is applied: values an earlier text left in
    // the store must not rename the computer or join anything.
    store.Reset();
    LoadSettings(xml);
    // Whether the backup's values are empty after both steps is what tells whether anything
    // changed.
    CConfigStore backup;
    backup.Reset();
    std::wstring errors;
    ApplyName(backup, errors);
    // The membership is read once, before any join, so the backup holds the state from before this
    // apply.
    ApplyMembership(identity_.CurrentMembership(), backup, errors);
    // Nothing changed and nothing failed: no result, so no backup either.
    if (backup.Values().empty() && errors.empty()) return nullptr;
    // A failure with nothing changed still gives a result, with the errors and an empty backup
    // text; warnings are always empty here.
    return BuildApplyResult(errors, L"", backup.Values().empty() ? L"" : XmlWithProtectedPassword(backup));
}

// Always succeeds and always marks the name to change, even if the name read back is empty. A
// membership of kNone adds no membership values.
bool CPluginComputerName::DetectCurrentSettings(CConfigStore& settings) {
    settings.Reset();
    settings.SetInt(kNameChangePath, 1);
    settings.SetString(kNamePath, identity_.ComputerName());
    Membership current = identity_.CurrentMembership();
    if (current.kind == MembershipKind::kWorkgroup) {
        settings.SetInt(kMembershipChangePath, 1);
        settings.SetInt(kMembershipTypePath, kJoinWorkgroup);
        settings.SetString(kWorkgroupPath, current.name);
    } else if (current.kind == MembershipKind::kDomain) {
        settings.SetInt(kMembershipChangePath, 1);
        settings.SetInt(kMembershipTypePath, kJoinDomain);
        settings.SetString(kDomainPath, current.name);
    }
    return true;
}

// The summary shows the computer as it is now, whatever the XML holds.
std::wstring CPluginComputerName::Summary() {
    // Built from the identity alone, so the store and any XML passed to the summary have no effect
    // on it.
    std::wstring html = kHtmlTableStart;
    html += SummaryRow(L"COMPUTER_NAME", identity_.ComputerName());
    Membership current = identity_.CurrentMembership();
    if (current.kind == MembershipKind::kDomain) html += SummaryRow(L"DOMAIN", current.name);
    if (current.kind == MembershipKind::kWorkgroup) html += SummaryRow(L"WORKGROUP", current.name);
    html += kHtmlTableEnd;
    return html;
}

}  // namespace vx
