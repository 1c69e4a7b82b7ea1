#pragma once
// What the default applications tests set up on the machine: clients
// registered under HKEY_LOCAL_MACHINE\SOFTWARE\Clients, the test's stand-ins
// for a client's reinstall command and for the system's association
// interface, and the per-user keys a legacy switch removes. Each piece puts
// back what it found when it goes away.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "default_app_system.h"
#include "temp_dir.h"

namespace vx::testing {

// One client key as a test writes it below a client key; an empty text
// leaves its value (or its shell\open\command or InstallInfo key) out.
struct ClientKeyValues {
    std::wstring keyName;
    std::wstring displayName;
    std::wstring localizedName;
    std::wstring openCommand;
    std::wstring reinstallCommand;
};
void WriteClientKey(HKEY clientsKey, const ClientKeyValues& client);

// The machine's client keys, with the clients a test adds.
class TestClients {
public:
    TestClients();
    ~TestClients();
    TestClients(const TestClients&) = delete;
    TestClients& operator=(const TestClients&) = delete;

    // A client under its key name; an empty reinstall command registers none.
    void Add(ClientKind kind, const std::wstring& keyName, const std::wstring& displayName,
             const std::wstring& openCommand, const std::wstring& reinstallCommand);
    // Makes the client of that key name the machine's default (the client
    // key's default value); an empty name removes the value.
    static void SetDefault(ClientKind kind, const std::wstring& keyName);
    // The key name the client key's default value names; none without one.
    static std::optional<std::wstring> Default(ClientKind kind);

private:
    struct Saved {
        bool keyExisted;
        std::optional<std::wstring> defaultName;
    };
    Saved saved_[2];
    std::vector<std::pair<ClientKind, std::wstring>> added_;
};

// Copies of the stand-in reinstall program in a folder of the test's own,
// and the runs they report. Runs are counted through a semaphore that each
// run releases once.
class ReinstallRecorders {
public:
    ReinstallRecorders();
    ~ReinstallRecorders();
    ReinstallRecorders(const ReinstallRecorders&) = delete;
    ReinstallRecorders& operator=(const ReinstallRecorders&) = delete;

    // Copies the recorder to the path below the folder (folders made as
    // needed); its full path, empty on failure.
    std::wstring Install(const std::wstring& relativePath);
    // A reinstall command that makes the client of that key name the default.
    std::wstring CommandFor(ClientKind kind, const std::wstring& keyName);
    // Waits until that many runs more have reported; false on time-out.
    bool WaitForRuns(int count);
    // The command lines the copy at the path was run with, in order.
    static std::vector<std::wstring> RunsOf(const std::wstring& recorder);

    const TempDir& Folder() const { return folder_; }

private:
    TempDir folder_;
    HANDLE runs_;
};

// The per-user choice of browser and mail client and the associations a
// legacy switch removes, made for the test and removed after it, beside
// keys of the user that no switch may touch (one among the associations,
// one at the top of the user's keys).
class UserAssociations {
public:
    UserAssociations();
    ~UserAssociations();
    UserAssociations(const UserAssociations&) = delete;
    UserAssociations& operator=(const UserAssociations&) = delete;

    // The keys and user choices that still exist, as "key" or "key=value",
    // the untouchable keys last.
    static std::vector<std::wstring> Remaining();
    static const std::vector<std::wstring>& Untouchable();
};

// Lines of a UTF-16 file; none when it cannot be read.
std::vector<std::wstring> Utf16Lines(const std::wstring& path);

}  // namespace vx::testing
