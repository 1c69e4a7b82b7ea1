#pragma once
// The clients registered on the machine (browsers and mail clients under
// HKEY_LOCAL_MACHINE\SOFTWARE\Clients) and the two ways of making one the
// user's default: the application-association interface of Windows Vista and
// later, and on older systems the client's own reinstall command, run after
// the user's own associations are removed.
#include <windows.h>

#include <string>
#include <vector>

#include "default_app_settings.h"

namespace vx {

enum class ClientKind { kBrowser, kMail };

// The machine's client key of the kind, below HKEY_LOCAL_MACHINE.
const wchar_t* ClientsPathOf(ClientKind kind);

// The client of that subkey name below the open client key. A client whose
// key has no default value is looked up once more under the name its
// "LocalizedString" gives (only once: a name that leads back to itself ends
// there). False when the client has no display name, open command or
// reinstall command: such a client is none for this plug-in.
bool ReadClientInfo(HKEY clientsKey, const std::wstring& clientName, CLIENT_INFO& record);

// The clients of the kind in registry order, each with its key name; none
// when the client key cannot be opened.
void ListClients(ClientKind kind, std::vector<CLIENT_INFO>& clients);

// The machine's default client of the kind (the client key's default value
// names it); false when there is none or it is no client for this plug-in.
bool GetDefaultClient(ClientKind kind, CLIENT_INFO& record);

// The command with its environment variables expanded; when it is not quoted
// and its longest front part that ends at a blank or at its end names an
// existing file whose path holds a blank, that part is put in quotes, so that
// no other program whose path is a front part of it can run in its place.
std::wstring CommandLineToRun(const std::wstring& command);

// Starts CommandLineToRun(command) with its window hidden and does not wait
// for it; false when it could not be started.
bool RunCommandHidden(const std::wstring& command);

// Older systems: for every client of the kind with that display name (letter
// case aside), removes the user's own choice of client and associations and
// runs the client's reinstall command as the registry gives it. True when the
// last command started; false when none did or no client has the name.
bool SetDefaultClientLegacy(ClientKind kind, const std::wstring& displayName);

// Vista and later: makes the registered application of that name the user's
// default for everything it registered. False when the interface is missing
// or refuses.
bool SetDefaultApplication(const std::wstring& name);

}  // namespace vx
