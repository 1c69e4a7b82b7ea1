#pragma once
// A drive table in place of the system's: local drives and network drives
// with their folders. Connecting takes a free letter only, disconnecting
// frees a network drive only; every call is recorded.
#include <map>
#include <string>
#include <vector>

#include "map_drive_system.h"

namespace vx::testing {

class FakeDrives : public NetworkDrives {
public:
    DWORD LogicalDrives() const override;
    bool NetworkFolder(wchar_t letter, std::wstring& folder) const override;
    DWORD Connect(const DRIVE_MAPPINGS& mapping) override;
    DWORD Disconnect(const std::wstring& letter) override;

    // Letter ("C:") -> network folder, empty for a local drive.
    std::map<std::wstring, std::wstring> drives;
    // Folders that refuse a connection.
    std::vector<std::wstring> unreachable;
    // Network drives that refuse to be disconnected.
    std::vector<std::wstring> held;
    // "connect X: \\s\f as login/password" or "connect X: \\s\f", "disconnect X:".
    std::vector<std::wstring> calls;
};

}  // namespace vx::testing
