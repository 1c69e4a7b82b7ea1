/*
 * Converts account names to SIDs and back, builds a new share's DACL, merges an account's allow
 * entry into a folder's DACL, and rebuilds share records from listed security descriptors. ACLs
 * from SetEntriesInAclW are LocalAlloc'd: each is copied into an AclBytes vector and then released
 * through LocalAcl, so callers only ever hold vectors. CreateShare uses ShareDacl before AddShare
 * and GrantFolderAccess after it. RecordOfShare serves listing and detection.
 */
#include "share_folders_security.h"

#include <aclapi.h>
#include <lm.h>

#include <memory>

namespace vx {
namespace {

struct LocalFreeDeleter {
    void operator()(void* memory) const { ::LocalFree(memory); }
};
using LocalAcl = std::unique_ptr<ACL, LocalFreeDeleter>;

struct FreeSidDeleter {
    void operator()(void* sid) const { ::FreeSid(sid); }
};

// Used for both the name and the domain buffer. A longer name makes LookupAccountSidW fail, and
// AccountNameOfSid then returns none.
constexpr DWORD kNameBufferLength = 1024;

std::wstring WellKnownAccountName(SID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD first, DWORD second) {
    PSID sid = nullptr;
    // count is how many sub-authorities are used and the zeros fill the unused slots: one for
    // Everyone, two (builtin domain, alias) for Guests.
    if (!::AllocateAndInitializeSid(&authority, count, first, second, 0, 0, 0, 0, 0, 0, &sid)) return std::wstring();
    // The SID is freed with FreeSid when the function returns, after the name lookup.
    std::unique_ptr<void, FreeSidDeleter> owner(sid);
    return AccountNameOfSid(sid).value_or(std::wstring());
}

AclBytes CopyAcl(const ACL* acl) {
    ACL_SIZE_INFORMATION size{};
    ::GetAclInformation(const_cast<ACL*>(acl), &size, sizeof size, AclSizeInformation);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(acl);
    // Only the bytes in use are copied, and AclSize is rewritten to match, so the copy never
    // claims a free tail it does not have.
    AclBytes copy(bytes, bytes + size.AclBytesInUse);
    reinterpret_cast<ACL*>(copy.data())->AclSize = static_cast<WORD>(copy.size());
    return copy;
}

ACL* AsAcl(AclBytes& bytes) { return reinterpret_cast<ACL*>(bytes.data()); }

}  // namespace

std::optional<SidBytes> AccountSid(const std::wstring& name) {
    // These are starting sizes. If either is too small, the failed call reports the sizes it needs
    // and the second attempt uses them; there is no third attempt.
    SidBytes sid(96);
    std::vector<wchar_t> domain(16);
    for (int attempt = 0; attempt < 2; ++attempt) {
        DWORD sidSize = static_cast<DWORD>(sid.size());
        DWORD domainLength = static_cast<DWORD>(domain.size());
        SID_NAME_USE use;
        if (::LookupAccountNameW(nullptr, name.c_str(), sid.data(), &sidSize, domain.data(), &domainLength, &use)) {
            // Trimmed to the SID's real length, so the returned bytes are exactly one SID.
            sid.resize(::GetLengthSid(sid.data()));
            return sid;
        }
        // Any failure other than a small buffer, such as an unknown account, gives none at once.
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
        // Both buffers as large as the call asks.
        if (sidSize > sid.size()) sid.resize(sidSize);
        if (domainLength > domain.size()) domain.resize(domainLength);
    }
    return std::nullopt;
}

std::optional<std::wstring> AccountNameOfSid(PSID sid) {
    std::vector<wchar_t> name(kNameBufferLength), domain(kNameBufferLength);
    DWORD nameLength = kNameBufferLength, domainLength = kNameBufferLength;
    SID_NAME_USE use;
    if (!::LookupAccountSidW(nullptr, sid, name.data(), &nameLength, domain.data(), &domainLength, &use))
        return std::nullopt;
    // The domain is dropped, so a domain account comes back as its bare name.
    return std::wstring(name.data());
}

std::wstring EveryoneAccountName() { return WellKnownAccountName(SECURITY_WORLD_SID_AUTHORITY, 1, SECURITY_WORLD_RID, 0); }

std::wstring GuestsAccountName() {
    return WellKnownAccountName(SECURITY_NT_AUTHORITY, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_GUESTS);
}

std::optional<AclBytes> ShareDacl(const std::vector<SHARE_PERMISSION>& permissions) {
    std::vector<SidBytes> sids;
    std::vector<EXPLICIT_ACCESS_W> entries;
    // Reserving keeps sids from reallocating while the entries' ptstrName pointers refer to
    // earlier elements.
    sids.reserve(permissions.size());
    for (const SHARE_PERMISSION& permission : permissions) {
        if (permission.enabled == 0) continue;
        std::optional<SidBytes> sid = AccountSid(permission.user);
        // An unknown account is skipped silently. Only when every account is skipped does the
        // result become none.
        if (!sid) continue;
        sids.push_back(std::move(*sid));
        EXPLICIT_ACCESS_W entry{};
        entry.grfAccessPermissions = AccessMaskOfFlags(permission.flags);
        entry.grfAccessMode = GRANT_ACCESS;
        entry.grfInheritance = NO_INHERITANCE;
        entry.Trustee.MultipleTrusteeOperation = NO_MULTIPLE_TRUSTEE;
        entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        entry.Trustee.TrusteeType = TRUSTEE_IS_USER;
        entry.Trustee.ptstrName = reinterpret_cast<LPWSTR>(sids.back().data());
        entries.push_back(entry);
    }
    if (entries.empty()) return std::nullopt;
    ACL* made = nullptr;
    // A null old ACL makes SetEntriesInAclW build a new ACL from the entries alone.
    if (::SetEntriesInAclW(static_cast<ULONG>(entries.size()), entries.data(), nullptr, &made) != ERROR_SUCCESS)
        return std::nullopt;
    LocalAcl owner(made);
    return CopyAcl(made);
}

std::optional<AclBytes> MergeAccountIntoDacl(const ACL& dacl, PSID sid, DWORD mask) {
    ACL_SIZE_INFORMATION size{};
    if (!::GetAclInformation(const_cast<ACL*>(&dacl), &size, sizeof size, AclSizeInformation)) return std::nullopt;
    // The explicit entries go through SetEntriesInAclW, which replaces the
    // account's allowing entry; the inherited ones follow as they were.
    AclBytes explicitAcl(size.AclBytesInUse);
    if (!::InitializeAcl(AsAcl(explicitAcl), static_cast<DWORD>(explicitAcl.size()), ACL_REVISION)) return std::nullopt;
    std::vector<ACE_HEADER*> inherited;
    for (DWORD i = 0; i < size.AceCount; ++i) {
        void* ace = nullptr;
        if (!::GetAce(const_cast<ACL*>(&dacl), i, &ace)) return std::nullopt;
        auto* header = static_cast<ACE_HEADER*>(ace);
        // Index MAXDWORD appends, so the explicit entries keep their original order.
        if (header->AceFlags & INHERITED_ACE) inherited.push_back(header);
        else if (!::AddAce(AsAcl(explicitAcl), ACL_REVISION, MAXDWORD, ace, header->AceSize)) return std::nullopt;
    }

    EXPLICIT_ACCESS_W entry{};
    entry.grfAccessPermissions = mask;
    // SET_ACCESS with object and container inheritance covers the folder, its files and its
    // subfolders.
    entry.grfAccessMode = SET_ACCESS;
    entry.grfInheritance = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    entry.Trustee.MultipleTrusteeOperation = NO_MULTIPLE_TRUSTEE;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entry.Trustee.TrusteeType = TRUSTEE_IS_USER;
    entry.Trustee.ptstrName = static_cast<LPWSTR>(sid);
    ACL* made = nullptr;
    if (::SetEntriesInAclW(1, &entry, AsAcl(explicitAcl), &made) != ERROR_SUCCESS) return std::nullopt;
    LocalAcl owner(made);

    AclBytes merged = CopyAcl(made);
    // Room for the inherited entries is added first. The ACL pointer is taken afterwards, because
    // resize can move the buffer.
    for (ACE_HEADER* header : inherited) merged.resize(merged.size() + header->AceSize);
    ACL* mergedAcl = AsAcl(merged);
    // AclSize is raised to the new buffer size so that AddAce finds space for the appended
    // entries.
    mergedAcl->AclSize = static_cast<WORD>(merged.size());
    for (ACE_HEADER* header : inherited)
        if (!::AddAce(mergedAcl, mergedAcl->AclRevision, MAXDWORD, header, header->AceSize)) return std::nullopt;
    return merged;
}

bool GrantFolderAccess(ShareSystem& system, const std::wstring& path, PSID sid, DWORD mask) {
    std::vector<BYTE> descriptor;
    if (!system.ReadFolderSecurity(path, descriptor)) return false;
    BOOL present = FALSE, defaulted = FALSE;
    ACL* dacl = nullptr;
    if (!::GetSecurityDescriptorDacl(descriptor.data(), &present, &dacl, &defaulted)) return false;
    // Returns true without writing, so CreateShare raises no warning for this folder.
    if (!present || dacl == nullptr) return true;
    std::optional<AclBytes> merged = MergeAccountIntoDacl(*dacl, sid, mask);
    return merged && system.WriteFolderDacl(path, AsAcl(*merged));
}

std::optional<SHARED_RESOURCE> RecordOfShare(const ShareEntry& share) {
    // Only disk shares that have both a name and a path become records.
    if (share.type != STYPE_DISKTREE || share.name.empty() || share.path.empty()) return std::nullopt;
    SHARED_RESOURCE record;
    record.name = share.name;
    record.path = share.path;
    record.descr = share.remark;
    // A share with no descriptor, an invalid one, or no DACL still yields a record, just without
    // accounts.
    if (share.security.empty()) return record;
    std::vector<BYTE> descriptor = share.security;
    BOOL present = FALSE, defaulted = FALSE;
    ACL* dacl = nullptr;
    if (!::IsValidSecurityDescriptor(descriptor.data()) ||
        !::GetSecurityDescriptorDacl(descriptor.data(), &present, &dacl, &defaulted) || !present || !dacl)
        return record;
    ACL_SIZE_INFORMATION size{};
    if (!::GetAclInformation(dacl, &size, sizeof size, AclSizeInformation)) return record;
    for (DWORD i = 0; i < size.AceCount; ++i) {
        void* ace = nullptr;
        // Only allow entries count. Deny and other entry types are skipped.
        if (!::GetAce(dacl, i, &ace) || static_cast<ACE_HEADER*>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        std::optional<std::wstring> user = AccountNameOfSid(&allowed->SidStart);
        if (!user) continue;
        // Each account read back is ticked (enabled 1) with flags derived from its mask.
        record.permissions.push_back({1, *user, FlagsOfAccessMask(allowed->Mask)});
    }
    return record;
}

}  // namespace vx
