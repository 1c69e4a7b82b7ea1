#pragma once
// Accounts and access lists of the shares and their folders: account names
// and SIDs, the DACL of a new share, an account's entry merged into a folder's
// DACL, and the records of the shares the server lists.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "share_folders_settings.h"
#include "share_folders_system.h"

namespace vx {

// A SID or an ACL in a buffer of its own.
using SidBytes = std::vector<BYTE>;
using AclBytes = std::vector<BYTE>;

// The SID of an account name on this computer; none for an unknown account.
std::optional<SidBytes> AccountSid(const std::wstring& name);
// The account name of a SID without its domain; none when it cannot be named.
std::optional<std::wstring> AccountNameOfSid(PSID sid);
// The names of the well-known groups Everyone (S-1-1-0) and Guests
// (S-1-5-32-546) in the system's language; empty when they cannot be named.
std::wstring EveryoneAccountName();
std::wstring GuestsAccountName();

// The DACL of a share for its ticked entries whose accounts are known:
// each account allowed its access mask. None when no account is known.
std::optional<AclBytes> ShareDacl(const std::vector<SHARE_PERMISSION>& permissions);

// The folder's DACL with the account allowed `mask` for the folder, its
// subfolders and its files: an explicit entry of the account that allows is
// replaced where it stands (or the entry is added among the explicit ones);
// its deny entries and every inherited entry stay as they are, in their order.
// None when the ACL cannot be built.
std::optional<AclBytes> MergeAccountIntoDacl(const ACL& dacl, PSID sid, DWORD mask);

// Gives the account `mask` on the folder through the folder's DACL. A folder
// without a DACL (NULL DACL: everyone has every right) is left as it is.
bool GrantFolderAccess(ShareSystem& system, const std::wstring& path, PSID sid, DWORD mask);

// The record of a shared folder (a disk share with a name and a path), with
// an entry for each account its DACL allows; none for other shares.
std::optional<SHARED_RESOURCE> RecordOfShare(const ShareEntry& share);

}  // namespace vx
