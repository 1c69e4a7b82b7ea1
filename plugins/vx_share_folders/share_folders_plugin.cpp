#include "share_folders_plugin.h"

#include <lm.h>

#include "share_folders_page.h"
#include "share_folders_security.h"
#include "plugin_sdk/summary_html.h"

namespace vx {
namespace {

// What a share created for everyone allows at once.
constexpr DWORD kShareForEveryoneMaxUses = 10;
constexpr DWORD kUnlimitedUses = static_cast<DWORD>(-1);

}  // namespace

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{C38A7298-EB7B-4cbf-B739-181720DFC5BC}",
    .name = L"Folder sharing",
    .runsAsSystem = true,
    .order = 400,
    .configOrder = 400,
    .configName = L"Folder sharing",
    .type = kTypeNetwork,
    .canApply = true,
    .canDetect = true,
};

constexpr PluginOptions kPluginOptions{.savePageBeforeWrite = true};

CPluginShareFolders::CPluginShareFolders(ShareSystem& system)
    : CListPlugin<SHARED_RESOURCE>(kPluginIdentity, kPluginOptions), system_(system) {
    summary = {L"NO_SHARED_FOLDERS", {L"SHARE_NAME", L"PATH", L"DESCRIPTION", L"USER_NAME"}};
}

std::unique_ptr<CConfigPage> CPluginShareFolders::NewPage() {
    return std::make_unique<CPluginConfigPage>(settings, stop_sharing_other);
}

bool CPluginShareFolders::CurrentShares(ShareList& shares) {
    shares.clear();
    std::vector<ShareEntry> entries;
    if (!system_.ListShares(entries)) return false;
    for (const ShareEntry& entry : entries)
        if (std::optional<SHARED_RESOURCE> record = RecordOfShare(entry)) shares.push_back(std::move(*record));
    return true;
}

bool CPluginShareFolders::CreateShare(const SHARED_RESOURCE& share) {
    NewShare created{share.name, share.path, share.descr, kShareForEveryoneMaxUses, nullptr};
    std::vector<SHARE_PERMISSION> ticked;
    for (const SHARE_PERMISSION& permission : share.permissions)
        if (permission.enabled != 0) ticked.push_back(permission);
    if (ticked.empty()) return system_.AddShare(created) == NERR_Success;

    std::optional<std::vector<BYTE>> dacl = ShareDacl(ticked);
    // No account is known: sharing it for everyone would give more than asked.
    if (!dacl) return false;
    SECURITY_DESCRIPTOR descriptor;
    if (!::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !::SetSecurityDescriptorDacl(&descriptor, TRUE, reinterpret_cast<ACL*>(dacl->data()), FALSE))
        return false;
    created.maxUses = kUnlimitedUses;
    created.security = &descriptor;
    if (system_.AddShare(created) != NERR_Success) return false;
    // The folder's own rights change only for a share that now exists.
    for (const SHARE_PERMISSION& permission : ticked)
        if (std::optional<std::vector<BYTE>> sid = AccountSid(permission.user))
            GrantFolderAccess(system_, share.path, sid->data(), AccessMaskOfFlags(permission.flags));
    return true;
}

const wchar_t* CPluginShareFolders::ApplyConfig(const wchar_t* xml) {
    if (!LoadSettings(xml)) return nullptr;
    ShareList current;
    CurrentShares(current);
    // The backup holds only what was done: shares created go again first,
    // then shares stopped come back.
    ShareList created, stopped;
    if (stop_sharing_other != 0) {
        for (const SHARED_RESOURCE& share : current)
            if (system_.DeleteShare(share.name) == NERR_Success) stopped.push_back(share);
    }
    for (const SHARED_RESOURCE& share : settings) {
        if (share.enabled == 0) continue;
        if (share.add != 0) {
            if (!CreateShare(share)) continue;
            SHARED_RESOURCE undo = share;
            undo.add = 0;
            created.push_back(std::move(undo));
        } else if (system_.DeleteShare(share.name) == NERR_Success) {
            SHARED_RESOURCE undo = share;
            undo.add = 1;
            stopped.push_back(std::move(undo));
        }
    }
    if (created.empty() && stopped.empty()) return nullptr;
    ShareList backup = std::move(created);
    backup.insert(backup.end(), stopped.begin(), stopped.end());
    return BuildApplyResult(L"", L"", WriteRecords(backup));
}

bool CPluginShareFolders::DetectRecords(ShareList& shares) { return CurrentShares(shares); }

// The accounts' cell holds one escaped name a line.
std::wstring CPluginShareFolders::SummaryRow(const SHARED_RESOURCE& share) const {
    if (share.enabled == 0) return L"";
    std::wstring row = L"<tr><td>" + EscapeHtmlText(share.name) + L"</td><td>" + EscapeHtmlText(share.path) + L"</td><td>" +
                       EscapeHtmlText(share.descr) + L"</td><td>";
    for (const SHARE_PERMISSION& permission : share.permissions)
        if (permission.enabled != 0) row += EscapeHtmlText(permission.user) + L"<br/>";
    return row + L"</td></tr>";
}

}  // namespace vx
