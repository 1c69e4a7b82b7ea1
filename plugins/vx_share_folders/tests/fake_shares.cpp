/*
 * Stands in for the share interface in the tests, keeping shares as ShareEntry records and folder
 * DACLs as SDDL text in a map, with helpers that turn descriptors into SDDL and back. AddShare and
 * DeleteShare log every call as a line of text before they decide its outcome, so refused calls
 * show up as well. Refusals come from duplicate names, missingFolders, unknown names and
 * heldShares. Descriptors that come in are stored as SDDL and those that go out are rebuilt from
 * it, so a test compares plain texts.
 */
#include "fake_shares.h"

#include <windows.h>
#include <lm.h>
#include <sddl.h>

#include <algorithm>

namespace vx::testing {

std::wstring DaclSddl(PSECURITY_DESCRIPTOR descriptor) {
    wchar_t* text = nullptr;
    // Only the DACL is rendered; a descriptor that cannot be converted yields a fixed marker text
    // instead of an error.
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                              &text, nullptr))
        return L"(no SDDL)";
    std::wstring sddl = text;
    LocalFree(text);
    return sddl;
}

std::wstring DaclSddl(PACL dacl) {
    // Wraps the bare ACL in an absolute descriptor so the other overload can render it; a null
    // dacl renders as the NULL DACL form.
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, dacl, FALSE);
    return DaclSddl(&descriptor);
}

std::vector<BYTE> DescriptorOfSddl(const std::wstring& sddl) {
    if (sddl == kNullDaclSddl) {
        // Made by hand: not every SDDL reader knows the form.
        SECURITY_DESCRIPTOR absolute;
        InitializeSecurityDescriptor(&absolute, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&absolute, TRUE, nullptr, FALSE);
        DWORD size = 0;
        // This first call, with no buffer, only reports the size the self-relative copy needs.
        MakeSelfRelativeSD(&absolute, nullptr, &size);
        std::vector<BYTE> bytes(size);
        // An empty vector on failure, which ReadFolderSecurity turns into false.
        if (!MakeSelfRelativeSD(&absolute, bytes.data(), &size)) return {};
        return bytes;
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ULONG size = 0;
    // Unreadable SDDL gives an empty vector.
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, &size))
        return {};
    // The bytes are copied out of the LocalAlloc block so that block can be freed at once.
    std::vector<BYTE> bytes(static_cast<BYTE*>(descriptor), static_cast<BYTE*>(descriptor) + size);
    LocalFree(descriptor);
    return bytes;
}

bool FakeShares::ListShares(std::vector<ShareEntry>& list) {
    if (listFails) return false;
    // The whole list is copied, so the caller's changes never touch the fake's shares.
    list = shares;
    return true;
}

DWORD FakeShares::AddShare(const NewShare& share) {
    // Logged before any check, so refused adds also appear; maxUses is printed signed, so
    // unlimited reads "-1".
    std::wstring call = L"add " + share.name + L' ' + share.path + L" (" + share.remark + L")";
    call += share.security ? L" level 502" : L" level 2";
    call += L" max " + std::to_wstring(static_cast<long>(share.maxUses));
    if (share.security) call += L' ' + DaclSddl(share.security);
    calls.push_back(call);
    // The duplicate name is checked first, so a duplicate on a missing folder returns
    // NERR_DuplicateShare.
    if (std::any_of(shares.begin(), shares.end(), [&](const ShareEntry& e) { return e.name == share.name; }))
        return NERR_DuplicateShare;
    if (std::find(missingFolders.begin(), missingFolders.end(), share.path) != missingFolders.end())
        return NERR_UnknownDevDir;
    // The descriptor is stored by way of SDDL, so a later ListShares returns what DescriptorOfSddl
    // rebuilds from that text.
    Share(share.name, share.path, share.remark, share.security ? DaclSddl(share.security) : L"");
    return NERR_Success;
}

DWORD FakeShares::DeleteShare(const std::wstring& name) {
    calls.push_back(L"delete " + name);
    auto share = std::find_if(shares.begin(), shares.end(), [&](const ShareEntry& e) { return e.name == name; });
    // An unknown name is refused before heldShares is looked at.
    if (share == shares.end()) return NERR_NetNameNotFound;
    if (std::find(heldShares.begin(), heldShares.end(), name) != heldShares.end()) return ERROR_ACCESS_DENIED;
    shares.erase(share);
    return NERR_Success;
}

bool FakeShares::ReadFolderSecurity(const std::wstring& path, std::vector<BYTE>& descriptor) {
    auto folder = folders.find(path);
    if (folder == folders.end()) return false;
    // False for a folder not in the map or for SDDL that cannot be read back.
    descriptor = DescriptorOfSddl(folder->second);
    return !descriptor.empty();
}

bool FakeShares::WriteFolderDacl(const std::wstring& path, PACL dacl) {
    // Always succeeds, and adds the folder to the map if it is not there yet.
    folders[path] = DaclSddl(dacl);
    return true;
}

void FakeShares::Share(const std::wstring& name, const std::wstring& path, const std::wstring& remark,
                       const std::wstring& sddl, DWORD type) {
    // An empty SDDL leaves the entry without a descriptor.
    shares.push_back({name, path, remark, type, sddl.empty() ? std::vector<BYTE>() : DescriptorOfSddl(sddl)});
}

}  // namespace vx::testing
