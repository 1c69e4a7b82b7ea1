// The map drive plug-in's object for the tests: it works on the drive table
// that the test hands it through MapDriveFixtureUse, and on the system's
// drives until then.
#include "map_drive_plugin.h"

namespace vx {
namespace {

class HandedDrives : public NetworkDrives {
public:
    DWORD LogicalDrives() const override { return Drives().LogicalDrives(); }
    bool NetworkFolder(wchar_t letter, std::wstring& folder) const override {
        return Drives().NetworkFolder(letter, folder);
    }
    DWORD Connect(const DRIVE_MAPPINGS& mapping) override { return Drives().Connect(mapping); }
    DWORD Disconnect(const std::wstring& letter) override { return Drives().Disconnect(letter); }

    NetworkDrives* handed = nullptr;

private:
    NetworkDrives& Drives() const { return handed ? *handed : system_; }
    mutable SystemNetworkDrives system_;
};

HandedDrives drives;
CPluginMapDrive plugin(drives);

}  // namespace
}  // namespace vx

// The test's drive table (null for the system's); it must outlive the calls it answers.
extern "C" __declspec(dllexport) void MapDriveFixtureUse(vx::NetworkDrives* drives) { vx::drives.handed = drives; }
