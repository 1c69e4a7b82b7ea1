#pragma once
// The drives the map drive plug-in works on: the logical drives, the network
// drives among them and their network folders, and connecting and
// disconnecting a letter. Behind an interface because Wine has no network
// connections (it answers ERROR_NO_NETWORK and reads no universal names); the
// tests hand the plug-in a drive table of their own.
#include <windows.h>

#include <string>

#include "map_drive_settings.h"

namespace vx {

class NetworkDrives {
public:
    virtual ~NetworkDrives() = default;

    // The drives that exist, one bit per letter (bit 0 = A).
    virtual DWORD LogicalDrives() const = 0;
    // The network folder a network drive ("X:") is connected to; false for a
    // letter that is no network drive or whose folder cannot be read.
    virtual bool NetworkFolder(wchar_t letter, std::wstring& folder) const = 0;
    // Connects the mapping's letter to its path (with its login when it uses
    // one, saving the credentials), remembered for the user's next logon.
    virtual DWORD Connect(const DRIVE_MAPPINGS& mapping) = 0;
    // Disconnects the letter ("X:"), even with files open, for good.
    virtual DWORD Disconnect(const std::wstring& letter) = 0;
};

class SystemNetworkDrives : public NetworkDrives {
public:
    DWORD LogicalDrives() const override;
    bool NetworkFolder(wchar_t letter, std::wstring& folder) const override;
    DWORD Connect(const DRIVE_MAPPINGS& mapping) override;
    DWORD Disconnect(const std::wstring& letter) override;
};

// The network drives from A: to Z: as connection records (enabled, fixed
// letter, no login); a letter whose folder cannot be read is left out.
MappingList CurrentMappings(const NetworkDrives& drives);

}  // namespace vx
