// The network plug-in's object for the tests: it works on the connections and
// WMI that the test hands it through NetworkFixtureUse (none until then).
#include "network_connection_manager.h"
#include "network_plugin.h"
#include "network_wmi.h"

namespace vx {
namespace {

class HandedConnections : public ConnectionManager {
public:
    bool EnumerateConnections(ConnectionList& connections) override {
        connections.clear();
        return manager && manager->EnumerateConnections(connections);
    }
    ConnectionManager* manager = nullptr;
};

class HandedWmi : public WmiConnector {
public:
    std::unique_ptr<AdapterWmi> Connect() override { return connector ? connector->Connect() : nullptr; }
    WmiConnector* connector = nullptr;
};

HandedConnections connections;
HandedWmi wmi;
CPluginNetwork plugin(connections, wmi);

}  // namespace
}  // namespace vx

// The test's fakes (null for none); they must outlive the calls they answer.
extern "C" __declspec(dllexport) void NetworkFixtureUse(vx::ConnectionManager* connections, vx::WmiConnector* wmi) {
    vx::connections.manager = connections;
    vx::wmi.connector = wmi;
}
