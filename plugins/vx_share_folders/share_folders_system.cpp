/*
 * Puts the share interface onto this computer's file server through the Net share functions, and
 * onto folders through the file security functions. ListShares copies each level-502 entry into
 * its own strings and into a byte copy of the entry's descriptor, so the server's buffer can be
 * freed before it returns. AddShare and DeleteShare hand back the server's status code as it
 * comes. ReadFolderSecurity returns a folder's DACL as a self-relative descriptor, and
 * WriteFolderDacl replaces that DACL with a given ACL.
 */
#include "share_folders_system.h"

#include <lm.h>

namespace vx {
namespace {

// Shares are listed and changed on this computer.
constexpr wchar_t* kLocalComputer = nullptr;

// An entry from the server may hold null strings; they become empty strings, so a ShareEntry never
// holds a null.
std::wstring TextOrEmpty(const wchar_t* text) { return text ? text : std::wstring(); }

}  // namespace

bool SystemShares::ListShares(std::vector<ShareEntry>& shares) {
    shares.clear();
    BYTE* buffer = nullptr;
    DWORD read = 0, total = 0;
    // MAX_PREFERRED_LENGTH has the server allocate room for every entry, so no resume handle is
    // passed; any other status, ERROR_MORE_DATA included, counts as a failure.
    NET_API_STATUS status = ::NetShareEnum(kLocalComputer, 502, &buffer, MAX_PREFERRED_LENGTH, &read, &total, nullptr);
    if (status != NERR_Success) {
        // A buffer may be allocated even when the call fails, so it is freed here as well.
        if (buffer) ::NetApiBufferFree(buffer);
        return false;
    }
    const auto* infos = reinterpret_cast<const SHARE_INFO_502*>(buffer);
    for (DWORD i = 0; i < read; ++i) {
        const SHARE_INFO_502& info = infos[i];
        ShareEntry entry{TextOrEmpty(info.shi502_netname), TextOrEmpty(info.shi502_path),
                         TextOrEmpty(info.shi502_remark), info.shi502_type, {}};
        // Only a valid descriptor is copied, and its length is taken from the descriptor itself
        // because the entry carries no size; otherwise `security` stays empty.
        if (info.shi502_security_descriptor && ::IsValidSecurityDescriptor(info.shi502_security_descriptor)) {
            const BYTE* bytes = static_cast<const BYTE*>(info.shi502_security_descriptor);
            entry.security.assign(bytes, bytes + ::GetSecurityDescriptorLength(info.shi502_security_descriptor));
        }
        shares.push_back(std::move(entry));
    }
    ::NetApiBufferFree(buffer);
    return true;
}

DWORD SystemShares::AddShare(const NewShare& share) {
    // The SHARE_INFO_502 fields take non-const pointers, hence the copies; their data() stays
    // valid until NetShareAdd returns.
    std::wstring name = share.name, path = share.path, remark = share.remark;
    SHARE_INFO_502 info{};
    info.shi502_netname = name.data();
    info.shi502_type = STYPE_DISKTREE;
    info.shi502_remark = remark.data();
    info.shi502_permissions = 0;
    info.shi502_max_uses = share.maxUses;
    info.shi502_current_uses = 0;
    info.shi502_path = path.data();
    info.shi502_passwd = nullptr;
    info.shi502_reserved = 0;
    info.shi502_security_descriptor = share.security;
    // Level 2 is the first part of level 502.
    DWORD level = share.security ? 502 : 2;
    return ::NetShareAdd(kLocalComputer, level, reinterpret_cast<BYTE*>(&info), nullptr);
}

DWORD SystemShares::DeleteShare(const std::wstring& name) {
    // NetShareDel takes a non-const name, hence the copy.
    std::wstring netName = name;
    return ::NetShareDel(kLocalComputer, netName.data(), 0);
}

bool SystemShares::ReadFolderSecurity(const std::wstring& path, std::vector<BYTE>& descriptor) {
    DWORD size = 0;
    ::GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    if (size == 0) return false;
    descriptor.assign(size, 0);
    return ::GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size) != FALSE;
}

bool SystemShares::WriteFolderDacl(const std::wstring& path, PACL dacl) {
    // An absolute descriptor holding nothing but the given DACL; with DACL_SECURITY_INFORMATION
    // only the DACL is written and the owner and group stay. A null dacl with the present flag set
    // writes a NULL DACL.
    SECURITY_DESCRIPTOR descriptor;
    if (!::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !::SetSecurityDescriptorDacl(&descriptor, TRUE, dacl, FALSE))
        return false;
    return ::SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, &descriptor) != FALSE;
}

}  // namespace vx
