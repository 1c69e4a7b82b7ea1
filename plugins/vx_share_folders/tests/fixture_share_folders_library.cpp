// The share folders plug-in's object for the tests: it works on the shares
// and folder permissions that the test hands it through
// ShareFoldersFixtureUse, and on the system's until then.
#include "share_folders_plugin.h"

namespace vx {
namespace {

class HandedShares : public ShareSystem {
public:
    bool ListShares(std::vector<ShareEntry>& shares) override { return System().ListShares(shares); }
    DWORD AddShare(const NewShare& share) override { return System().AddShare(share); }
    DWORD DeleteShare(const std::wstring& name) override { return System().DeleteShare(name); }
    bool ReadFolderSecurity(const std::wstring& path, std::vector<BYTE>& descriptor) override {
        return System().ReadFolderSecurity(path, descriptor);
    }
    bool WriteFolderDacl(const std::wstring& path, PACL dacl) override { return System().WriteFolderDacl(path, dacl); }

    ShareSystem* handed = nullptr;

private:
    ShareSystem& System() { return handed ? *handed : system_; }
    SystemShares system_;
};

HandedShares shares;
CPluginShareFolders plugin(shares);

}  // namespace
}  // namespace vx

// The test's shares (null for the system's); they must outlive the calls they answer.
extern "C" __declspec(dllexport) void ShareFoldersFixtureUse(vx::ShareSystem* shares) { vx::shares.handed = shares; }
