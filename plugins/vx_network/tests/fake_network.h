#pragma once
// The system's connections and WMI as the tests set them up: FakeNetwork lists
// the connections it is given and answers WMI with the instances it is given,
// and writes down every Connect, Disconnect and WMI method it receives, one
// line each, in the order they come:
//   "Connect {GUID}", "Disconnect {GUID}",
//   "<instance path>: <method> <name>=<value> ...", a string value in quotes,
//   an integer bare, an array in brackets: SetGateways DefaultIPGateway=["10.0.0.1"] GatewayCostMetric=[1]
// Connect and Disconnect change the connection's status as the system would.
#include <string>
#include <vector>

#include "network_connection_manager.h"
#include "network_wmi.h"

namespace vx::testing {

struct FakeConnection {
    CONNECTION_PROPERTIES properties;
    bool describable = true;  // false: GetProperties fails
    bool switchable = true;   // false: Connect and Disconnect fail, the status stays
};

class FakeNetwork : public ConnectionManager, public WmiConnector {
public:
    bool EnumerateConnections(ConnectionList& connections) override;
    std::unique_ptr<AdapterWmi> Connect() override;

    // The connection of that GUID (it must be there).
    FakeConnection& ConnectionOf(const std::wstring& guid);
    // The log since the last call, emptied.
    std::vector<std::wstring> TakeLog();

    bool managerAvailable = true;  // false: the manager cannot be created
    bool enumerationBreaks = false; // true: the enumeration fails after the last connection
    std::vector<FakeConnection> connections;
    bool wmiAvailable = true;
    std::vector<WMI_ADAPTER> wmiAdapters;
    // Methods the system refuses (they are written down all the same).
    std::vector<std::wstring> refusedMethods;
    std::vector<std::wstring> log;
};

}  // namespace vx::testing
