#pragma once
// The machine's network connections as the network plug-in sees them: listed,
// described, brought up and down. The system's connection manager answers on
// Windows (SystemConnectionManager); the tests give a recording fake.
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The states of a connection the plug-in tells apart (the system's NCS_ values).
enum ConnectionStatus : int {
    kStatusDisconnected = 0,
    kStatusConnected = 2,
    kStatusMediaDisconnected = 7,
};

// A connection counts as up while it is connected or only lacks its cable or
// radio link; disabled, missing or failed hardware counts as down.
inline bool IsConnectionUp(int status) { return status == kStatusConnected || status == kStatusMediaDisconnected; }

struct CONNECTION_PROPERTIES {
    std::wstring guid;    // braced registry form, as the system writes it
    std::wstring name;    // display name
    std::wstring device;  // the adapter's device name
    int status = kStatusDisconnected;
};

class NetworkConnection {
public:
    virtual ~NetworkConnection() = default;
    virtual bool GetProperties(CONNECTION_PROPERTIES& properties) = 0;
    virtual bool Connect() = 0;
    virtual bool Disconnect() = 0;
};

using ConnectionList = std::vector<std::unique_ptr<NetworkConnection>>;

class ConnectionManager {
public:
    virtual ~ConnectionManager() = default;
    // Fills the list with the system's connections in its order. False when
    // the list is not the whole: the manager is missing, or the enumeration
    // broke off (the list then holds the connections listed before).
    virtual bool EnumerateConnections(ConnectionList& connections) = 0;
};

// INetConnectionManager, created for each enumeration on the calling thread
// (which has COM initialised) and released before the call returns; the
// connections keep their own references.
class SystemConnectionManager : public ConnectionManager {
public:
    bool EnumerateConnections(ConnectionList& connections) override;
};

}  // namespace vx
