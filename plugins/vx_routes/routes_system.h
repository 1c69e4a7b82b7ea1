#pragma once
// The system's routes as the routes plug-in uses them: the IPv4 forward
// table, the persistent routes that the system keeps in the registry, and the
// route command that adds a route.
#include <windows.h>
#include <iphlpapi.h>

#include <string>
#include <vector>

#include "routes_settings.h"

namespace vx {

// HKEY_LOCAL_MACHINE: one value per persistent route, named
// "destination,mask,gateway,metric" (its data is not used).
inline constexpr wchar_t kPersistentRoutesKey[] =
    L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\PersistentRoutes";

// The active IPv4 forward table. Wine reads it but only pretends to delete
// from it, so the plug-in reaches it through this interface.
class ForwardTable {
public:
    virtual ~ForwardTable() = default;
    // The rows in the system's order (unsorted); false when it cannot be read.
    virtual bool Read(std::vector<MIB_IPFORWARDROW>& rows) const = 0;
    virtual bool Delete(const MIB_IPFORWARDROW& row) const = 0;
};

// GetIpForwardTable and DeleteIpForwardEntry.
class SystemForwardTable : public ForwardTable {
public:
    bool Read(std::vector<MIB_IPFORWARDROW>& rows) const override;
    bool Delete(const MIB_IPFORWARDROW& row) const override;
};

// The route of a forward-table row, as the route command would add it again
// (not persistent).
ROUTE RouteOfRow(const MIB_IPFORWARDROW& row);

// Deletes every static route (protocol MIB_IPPROTO_NETMGMT) of the table
// whose destination is not 0.0.0.0, in table order, and appends the ones it
// deleted to `deleted`; default routes and routes of other protocols stay.
// False when the table cannot be read.
bool DeleteStaticRoutes(const ForwardTable& table, RouteList& deleted);

// Appends the persistent routes of the registry, in value order; value names
// with fewer than four pieces are passed over. False when the key cannot be
// opened.
bool ReadPersistentRoutes(RouteList& routes);

// Deletes every persistent route of the registry. True when none is left (a
// missing key has none); false, at the first value that cannot be deleted,
// when the key cannot be opened for it or a value stays.
bool DeletePersistentRoutes();

// What became of a route given to the system's route command.
enum class RouteAddOutcome {
    Added,         // the command ran to its end and answered success (exit code 0)
    NotAddresses,  // the route's addresses do not read as IPv4 addresses: nothing was started
    NotStarted,    // the command could not be started (no route.exe in the system folder, say)
    Failed,        // the command ended with an error: it did not add the route
    TimedOut,      // the command had not ended within its wait and was stopped
};

// How long one route command may run (ROUTE_COMMAND_TIMED_OUT in the language
// files names it); route.exe needs some 50 ms.
inline constexpr DWORD kRouteCommandWaitMs = 10000;

// Runs the system's route command, hidden, to add the route
// (RouteAddParameters), and waits for it to end, at most `waitMs`: a command
// still running then is stopped, so that no command runs on beside the next.
RouteAddOutcome RunRouteAdd(const ROUTE& route, DWORD waitMs = kRouteCommandWaitMs);

}  // namespace vx
