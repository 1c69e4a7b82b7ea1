#pragma once
// The shares and folder permissions the share folders plug-in works on.
// Behind an interface because Wine has no file server (it cannot list or add
// shares) and keeps folder permissions as Unix mode bits; the tests hand the
// plug-in shares and folder permissions of their own.
#include <windows.h>

#include <string>
#include <vector>

namespace vx {

// A share as the server lists it.
struct ShareEntry {
    std::wstring name;
    std::wstring path;
    std::wstring remark;
    DWORD type = 0;                // STYPE_DISKTREE (0) for a shared folder
    std::vector<BYTE> security;    // its self-relative security descriptor, or none
};

// A share to create: without a descriptor for everyone (with a limit of
// users), with one for the accounts of its DACL.
struct NewShare {
    std::wstring name;
    std::wstring path;
    std::wstring remark;
    DWORD maxUses = 0;  // (DWORD)-1: unlimited
    PSECURITY_DESCRIPTOR security = nullptr;
};

class ShareSystem {
public:
    virtual ~ShareSystem() = default;

    // The computer's shares; false when they cannot be listed.
    virtual bool ListShares(std::vector<ShareEntry>& shares) = 0;
    virtual DWORD AddShare(const NewShare& share) = 0;
    virtual DWORD DeleteShare(const std::wstring& name) = 0;
    // The folder's self-relative security descriptor with its DACL.
    virtual bool ReadFolderSecurity(const std::wstring& path, std::vector<BYTE>& descriptor) = 0;
    // Replaces the folder's DACL.
    virtual bool WriteFolderDacl(const std::wstring& path, PACL dacl) = 0;
};

class SystemShares : public ShareSystem {
public:
    bool ListShares(std::vector<ShareEntry>& shares) override;
    DWORD AddShare(const NewShare& share) override;
    DWORD DeleteShare(const std::wstring& name) override;
    bool ReadFolderSecurity(const std::wstring& path, std::vector<BYTE>& descriptor) override;
    bool WriteFolderDacl(const std::wstring& path, PACL dacl) override;
};

}  // namespace vx
