#pragma once
// Shares and folder permissions in place of the server's and the file
// system's, written as SDDL so that a test reads what the plug-in wrote.
#include <map>
#include <string>
#include <vector>

#include "share_folders_system.h"

namespace vx::testing {

// A NULL DACL (everyone has every right) as SDDL.
inline constexpr wchar_t kNullDaclSddl[] = L"D:NO_ACCESS_CONTROL";

// A security descriptor's DACL as SDDL ("D:(A;;GXGR;;;WD)").
std::wstring DaclSddl(PSECURITY_DESCRIPTOR descriptor);
std::wstring DaclSddl(PACL dacl);
// The self-relative descriptor of an SDDL text.
std::vector<BYTE> DescriptorOfSddl(const std::wstring& sddl);

class FakeShares : public ShareSystem {
public:
    bool ListShares(std::vector<ShareEntry>& list) override;
    DWORD AddShare(const NewShare& share) override;
    DWORD DeleteShare(const std::wstring& name) override;
    bool ReadFolderSecurity(const std::wstring& path, std::vector<BYTE>& descriptor) override;
    bool WriteFolderDacl(const std::wstring& path, PACL dacl) override;

    // Adds a share the server lists (its DACL as SDDL, or none).
    void Share(const std::wstring& name, const std::wstring& path, const std::wstring& remark = L"",
               const std::wstring& sddl = L"", DWORD type = 0);

    bool listFails = false;
    // Folders that do not exist: a share of one is not created.
    std::vector<std::wstring> missingFolders;
    // Shares the server refuses to stop.
    std::vector<std::wstring> heldShares;
    std::vector<ShareEntry> shares;
    // Folder path -> its DACL as SDDL.
    std::map<std::wstring, std::wstring> folders;
    // "add Data C:\Data level 2 max 10", "add Data C:\Data level 502 max -1 D:(...)", "delete Data".
    std::vector<std::wstring> calls;
};

}  // namespace vx::testing
