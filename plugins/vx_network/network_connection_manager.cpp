/*
 * Wraps the system's network connection manager COM object. Each enumeration creates the manager
 * in a local server and walks its enumerator one connection at a time. Every connection is wrapped
 * in a SystemConnection, which copies the properties out of the system's block, frees that block,
 * and forwards connect and disconnect.
 */
#include <windows.h>
#include <netcon.h>
#include <objbase.h>

#include "network_connections.h"
#include "os/com_ptr.h"

// The connection manager's identifiers, which mingw's import libraries lack.
__CRT_UUID_DECL(INetConnectionManager, 0xC08956A2, 0x1CD3, 0x11D1, 0xB1, 0xC5, 0x00, 0x80, 0x5F, 0xC1, 0x27, 0x0E)
__CRT_UUID_DECL(IEnumNetConnection, 0xC08956A0, 0x1CD3, 0x11D1, 0xB1, 0xC5, 0x00, 0x80, 0x5F, 0xC1, 0x27, 0x0E)

namespace vx {
namespace {

using vx::win::ComPtr;

constexpr CLSID kClsidConnectionManager = {
    0xBA126AD1, 0x2166, 0x11D1, {0xB1, 0xD0, 0x00, 0x80, 0x5F, 0xC1, 0x27, 0x0E}};

std::wstring GuidText(const GUID& guid) {
    wchar_t text[40] = {};
    // StringFromGUID2 returns 0 when the buffer is too small; the braced form needs 39 characters
    // with its terminator, so 40 is enough.
    int length = StringFromGUID2(guid, text, 40);
    return length > 0 ? std::wstring(text) : std::wstring();
}

std::wstring TextOrEmpty(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

// Frees a properties block and its texts with the COM task allocator.
void FreeProperties(NETCON_PROPERTIES* properties) {
    if (!properties) return;
    CoTaskMemFree(properties->pszwName);
    CoTaskMemFree(properties->pszwDeviceName);
    CoTaskMemFree(properties);
}

class SystemConnection : public NetworkConnection {
public:
    explicit SystemConnection(INetConnection* connection) : connection_(connection) {}

    bool GetProperties(CONNECTION_PROPERTIES& properties) override {
        NETCON_PROPERTIES* read = nullptr;
        if (FAILED(connection_->GetProperties(&read)) || !read) return false;
        properties.guid = GuidText(read->guidId);
        properties.name = TextOrEmpty(read->pszwName);
        properties.device = TextOrEmpty(read->pszwDeviceName);
        properties.status = static_cast<int>(read->Status);
        FreeProperties(read);
        // A connection whose GUID could not be formatted counts as failed, even though its texts
        // were copied.
        return !properties.guid.empty();
    }
    bool Connect() override { return SUCCEEDED(connection_->Connect()); }
    bool Disconnect() override { return SUCCEEDED(connection_->Disconnect()); }

private:
    ComPtr<INetConnection> connection_;
};

}  // namespace

bool SystemConnectionManager::EnumerateConnections(ConnectionList& connections) {
    connections.clear();
    ComPtr<INetConnectionManager> manager;
    // CLSCTX_LOCAL_SERVER runs the manager in another process.
    if (FAILED(manager.CreateInstance(kClsidConnectionManager, CLSCTX_LOCAL_SERVER | CLSCTX_NO_CODE_DOWNLOAD)))
        return false;
    ComPtr<IEnumNetConnection> enumerator;
    if (FAILED(manager->EnumConnections(NCME_DEFAULT, enumerator.Put())) || !enumerator) return false;
    while (true) {
        INetConnection* connection = nullptr;
        ULONG fetched = 0;
        // At the end, Next gives S_FALSE with nothing fetched, which ends the loop as a whole
        // list. A failure leaves the connections listed so far in the list.
        HRESULT result = enumerator->Next(1, &connection, &fetched);
        if (FAILED(result)) return false;
        if (result != S_OK || fetched == 0 || !connection) return true;
        connections.push_back(std::make_unique<SystemConnection>(connection));
        connection->Release();  // the connection object holds its own reference
    }
}

}  // namespace vx
