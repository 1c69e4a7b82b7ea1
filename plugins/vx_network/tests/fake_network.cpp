/*
 * Implements FakeNetwork's two interfaces over its public fields. The connections from
 * EnumerateConnections and the Wmi object from Connect keep a reference to the FakeNetwork and
 * read its vectors when called, so changes a test makes afterwards are seen. Each Connect,
 * Disconnect and WMI method appends its line to log before its outcome is decided. TakeLog hands
 * the lines over and empties the log.
 */
#include "fake_network.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vx::testing {
namespace {

std::wstring FormatValues(const WmiMethodParameter& parameter) {
    bool quoted = parameter.type == kWmiString || parameter.type == kWmiStringArray;
    std::wstring out;
    for (const std::wstring& value : parameter.values) {
        if (!out.empty()) out += L',';
        out += quoted ? L'"' + value + L'"' : value;
    }
    bool array = parameter.type == kWmiStringArray || parameter.type == kWmiIntegerArray;
    return array ? L'[' + out + L']' : out;
}

class Connection : public NetworkConnection {
public:
    Connection(FakeNetwork& network, size_t index) : network_(network), index_(index) {}

    bool GetProperties(CONNECTION_PROPERTIES& properties) override {
        // at() throws out_of_range when the index is no longer in connections.
        const FakeConnection& connection = network_.connections.at(index_);
        if (!connection.describable) return false;
        properties = connection.properties;
        return true;
    }
    bool Connect() override { return Change(L"Connect ", kStatusConnected); }
    bool Disconnect() override { return Change(L"Disconnect ", kStatusDisconnected); }

private:
    bool Change(const wchar_t* action, int status) {
        FakeConnection& connection = network_.connections.at(index_);
        // The line is logged even when the switch then fails.
        network_.log.push_back(action + connection.properties.guid);
        if (!connection.switchable) return false;
        connection.properties.status = status;
        return true;
    }

    FakeNetwork& network_;
    size_t index_;
};

class Wmi : public AdapterWmi {
public:
    explicit Wmi(FakeNetwork& network) : network_(network) {}

    bool ReadAdapters(std::vector<WMI_ADAPTER>& adapters) override {
        // The read succeeds every time, with a copy of the instances the test set.
        adapters = network_.wmiAdapters;
        return true;
    }
    bool ExecMethod(const std::wstring& instancePath, const WmiMethodCall& call) override {
        std::wstring line = instancePath + L": " + call.method;
        for (const WmiMethodParameter& parameter : call.parameters)
            line += L' ' + parameter.name + L'=' + FormatValues(parameter);
        network_.log.push_back(line);
        const std::vector<std::wstring>& refused = network_.refusedMethods;
        // False only for a method name listed in refusedMethods.
        return std::find(refused.begin(), refused.end(), call.method) == refused.end();
    }

private:
    FakeNetwork& network_;
};

}  // namespace

bool FakeNetwork::EnumerateConnections(ConnectionList& list) {
    list.clear();
    if (!managerAvailable) return false;
    // One Connection per entry, each bound by index. The list is filled before enumerationBreaks
    // is checked, so a broken enumeration still hands out every connection.
    for (size_t i = 0; i < connections.size(); ++i) list.push_back(std::make_unique<Connection>(*this, i));
    return !enumerationBreaks;
}

std::unique_ptr<AdapterWmi> FakeNetwork::Connect() {
    if (!wmiAvailable) return nullptr;
    return std::make_unique<Wmi>(*this);
}

FakeConnection& FakeNetwork::ConnectionOf(const std::wstring& guid) {
    for (FakeConnection& connection : connections)
        if (connection.properties.guid == guid) return connection;
    // The GUID must match exactly, letter case included; an unknown GUID throws.
    throw std::out_of_range("no such connection");
}

// exchange returns the lines gathered so far and leaves log empty.
std::vector<std::wstring> FakeNetwork::TakeLog() { return std::exchange(log, {}); }

}  // namespace vx::testing
