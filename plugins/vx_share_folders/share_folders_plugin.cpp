/*
 * Applies a profile's shared-folder records to the machine through ShareSystem and reports what
 * happened. ApplyConfig loads the settings and, when stop_sharing_other is set, deletes every
 * share CurrentShares lists. It then walks the enabled records and either creates each one
 * (CreateShare, which also grants folder rights) or deletes it by name. Failures become error or
 * warning message keys. What succeeded goes into a backup of records written by WriteRecords,
 * which is embedded in the apply result. Detection and the summary use the same records that
 * RecordOfShare builds from the server's listing.
 */
#include "share_folders_plugin.h"

#include <lm.h>

#include "plugin_sdk/apply_result.h"
#include "share_folders_page.h"
#include "share_folders_security.h"
#include "plugin_sdk/summary_html.h"

namespace vx {
namespace {

// What a share created for everyone allows at once.
constexpr DWORD kShareForEveryoneMaxUses = 10;
// Casting -1 sets every bit; this replaces the limit of 10 only when the share carries its own
// DACL.
constexpr DWORD kUnlimitedUses = static_cast<DWORD>(-1);

// What a message names of a share: its name and its folder.
std::wstring ShareSubject(const SHARED_RESOURCE& share) { return share.name + L" (" + share.path + L")"; }

// The message for a share the server did not create.
const wchar_t* NotCreatedKey(DWORD error) {
    // Folder-missing codes share one key and a duplicate name has its own key; any other code gets
    // the general key.
    switch (error) {
    case NERR_UnknownDevDir:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        return L"SHARE_FOLDER_MISSING";
    case NERR_DuplicateShare:
        return L"SHARE_NAME_TAKEN";
    default:
        return L"SHARE_NOT_CREATED";
    }
}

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
    // The message key shown when there are no shares, then four column headers matching the four
    // cells SummaryRow writes.
    summary = {L"NO_SHARED_FOLDERS", {L"SHARE_NAME", L"PATH", L"DESCRIPTION", L"USER_NAME"}};
}

std::unique_ptr<CConfigPage> CPluginShareFolders::NewPage() {
    // The page holds the settings list and the stop flag by reference, so its edits land directly
    // in the plug-in's members.
    return std::make_unique<CPluginConfigPage>(settings, stop_sharing_other);
}

bool CPluginShareFolders::CurrentShares(ShareList& shares) {
    // Cleared first, so a failed listing leaves the list empty. Entries RecordOfShare rejects are
    // skipped.
    shares.clear();
    std::vector<ShareEntry> entries;
    if (!system_.ListShares(entries)) return false;
    for (const ShareEntry& entry : entries)
        if (std::optional<SHARED_RESOURCE> record = RecordOfShare(entry)) shares.push_back(std::move(*record));
    return true;
}

bool CPluginShareFolders::CreateShare(const SHARED_RESOURCE& share, std::wstring& errors, std::wstring& warnings) {
    // Starts as the share with no DACL, limited to 10 uses. The ticked-account path below changes
    // both fields before creating it.
    NewShare created{share.name, share.path, share.descr, kShareForEveryoneMaxUses, nullptr};
    std::vector<SHARE_PERMISSION> ticked;
    for (const SHARE_PERMISSION& permission : share.permissions)
        if (permission.enabled != 0) ticked.push_back(permission);
    // The lambda reads created when it is called, so the maxUses and security set later are the
    // ones sent to AddShare.
    auto added = [&] {
        DWORD error = system_.AddShare(created);
        if (error != NERR_Success) AddApplyMessage(errors, NotCreatedKey(error), ShareSubject(share));
        return error == NERR_Success;
    };
    // With no ticked account, the share is created with no security descriptor.
    if (ticked.empty()) return added();

    std::optional<std::vector<BYTE>> dacl = ShareDacl(ticked);
    // No account is known: sharing it for everyone would give more than asked.
    if (!dacl) {
        AddApplyMessage(errors, L"SHARE_ACCOUNTS_UNKNOWN", ShareSubject(share));
        return false;
    }
    // The descriptor lives on the stack and points into dacl's buffer. Both stay alive until
    // added() returns, because it runs in this scope.
    SECURITY_DESCRIPTOR descriptor;
    if (!::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !::SetSecurityDescriptorDacl(&descriptor, TRUE, reinterpret_cast<ACL*>(dacl->data()), FALSE)) {
        AddApplyMessage(errors, L"SHARE_NOT_CREATED", ShareSubject(share));
        return false;
    }
    created.maxUses = kUnlimitedUses;
    created.security = &descriptor;
    // If creation fails, the folder's rights are never touched.
    if (!added()) return false;
    // The folder's own rights change only for a share that now exists; an
    // account the system does not know was left out of both.
    for (const SHARE_PERMISSION& permission : ticked) {
        // Each account is looked up again. A failure here only adds a warning, and the share stays
        // created.
        std::optional<std::vector<BYTE>> sid = AccountSid(permission.user);
        if (!sid)
            AddApplyMessage(warnings, L"SHARE_ACCOUNT_LEFT_OUT", permission.user + L" (" + share.name + L")");
        else if (!GrantFolderAccess(system_, share.path, sid->data(), AccessMaskOfFlags(permission.flags)))
            AddApplyMessage(warnings, L"FOLDER_RIGHTS_NOT_SET", permission.user + L" (" + share.path + L")");
    }
    return true;
}

const wchar_t* CPluginShareFolders::ApplyConfig(const wchar_t* xml) {
    // Unreadable settings give no result at all.
    if (!LoadSettings(xml)) return nullptr;
    std::wstring errors, warnings;
    ShareList current;
    // If listing fails, current stays empty. Nothing is stopped, and only the stop path reports
    // the failure.
    const bool listed = CurrentShares(current);
    // The backup holds only what was done: shares created go again first,
    // then shares stopped come back.
    ShareList created, stopped;
    if (stop_sharing_other != 0) {
        if (!listed) AddApplyMessage(errors, L"SHARES_NOT_LISTED");
        for (const SHARED_RESOURCE& share : current) {
            if (system_.DeleteShare(share.name) == NERR_Success) stopped.push_back(share);
            else AddApplyMessage(errors, L"SHARE_NOT_STOPPED", ShareSubject(share));
        }
    }
    for (const SHARED_RESOURCE& share : settings) {
        if (share.enabled == 0) continue;
        if (share.add != 0) {
            if (!CreateShare(share, errors, warnings)) continue;
            // The undo record has add 0, so applying the backup stops this share again.
            SHARED_RESOURCE undo = share;
            undo.add = 0;
            created.push_back(std::move(undo));
            continue;
        }
        // A share that is not there is as the record wants it.
        DWORD error = system_.DeleteShare(share.name);
        // An absent share counts as done and leaves nothing in the backup.
        if (error == NERR_NetNameNotFound) continue;
        if (error != NERR_Success) {
            AddApplyMessage(errors, L"SHARE_NOT_STOPPED", ShareSubject(share));
            continue;
        }
        SHARED_RESOURCE undo = share;
        // The undo record has add 1, so applying the backup shares the folder again.
        undo.add = 1;
        stopped.push_back(std::move(undo));
    }
    // With nothing done and nothing to report, no result is returned.
    if (created.empty() && stopped.empty() && errors.empty() && warnings.empty()) return nullptr;
    ShareList backup = std::move(created);
    backup.insert(backup.end(), stopped.begin(), stopped.end());
    // The backup is written with the current stop flag. When nothing succeeded but messages exist,
    // the backup part is an empty string.
    return BuildApplyResult(errors, warnings, backup.empty() ? L"" : WriteRecords(backup));
}

bool CPluginShareFolders::DetectRecords(ShareList& shares) { return CurrentShares(shares); }

// The accounts' cell holds one escaped name a line.
std::wstring CPluginShareFolders::SummaryRow(const SHARED_RESOURCE& share) const {
    // A disabled record adds no row.
    if (share.enabled == 0) return L"";
    std::wstring row = L"<tr><td>" + EscapeHtmlText(share.name) + L"</td><td>" + EscapeHtmlText(share.path) + L"</td><td>" +
                       EscapeHtmlText(share.descr) + L"</td><td>";
    // Only ticked accounts are listed; unticked ones are dropped from the summary.
    for (const SHARE_PERMISSION& permission : share.permissions)
        if (permission.enabled != 0) row += EscapeHtmlText(permission.user) + L"<br/>";
    return row + L"</td></tr>";
}

}  // namespace vx
