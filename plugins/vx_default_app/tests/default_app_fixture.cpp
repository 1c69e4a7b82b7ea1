/*
 * Sets up, and puts back afterwards, the machine state the default-app tests need. TestClients
 * saves on construction whether each client key existed and its default value, writes clients
 * through WriteClientKey, and on destruction deletes what it added and restores the key.
 * ReinstallRecorders copies the built recorder program into a temporary folder and counts its runs
 * through a named semaphore. UserAssociations creates the per-user keys a legacy switch deletes,
 * beside sentinel keys, and Remaining reports which survived.
 */
#include "default_app_fixture.h"

#include <tlhelp32.h>

#include "built_path.h"
#include "os/reg_key.h"

namespace vx::testing {
namespace {

using vx::win::RegKey;

// A named semaphore, so processes other than the test can open it by this name; its count is the
// runs not yet waited for.
constexpr wchar_t kRunsSemaphore[] = L"VeltrixTestReinstallRan";
// Used for each run in WaitForRuns and for each process the destructor waits on.
constexpr DWORD kRunTimeoutMs = 20000;

// Index into saved_: browser 0, any other kind 1.
int IndexOf(ClientKind kind) { return kind == ClientKind::kBrowser ? 0 : 1; }

bool KeyExists(HKEY root, const std::wstring& path) {
    RegKey key;
    return key.Open(root, path) == ERROR_SUCCESS;
}

// The user's per-user keys of a legacy switch, each with a subkey.
const wchar_t* const kUserAssociationKeys[] = {L"Software\\Classes\\http",  L"Software\\Classes\\https",
                                               L"Software\\Classes\\ftp",   L"Software\\Classes\\.htm",
                                               L"Software\\Classes\\.html", L"Software\\Classes\\mailto"};
const wchar_t* const kUserClientKeys[] = {L"Software\\Clients\\StartMenuInternet", L"Software\\Clients\\Mail"};

}  // namespace

// Each empty piece is left out instead of written empty, so tests can build clients ReadClientInfo
// rejects; failures after the first Create are ignored.
void WriteClientKey(HKEY clientsKey, const ClientKeyValues& client) {
    RegKey key;
    if (key.Create(clientsKey, client.keyName) != ERROR_SUCCESS) return;
    if (!client.displayName.empty()) key.SetString(L"", client.displayName);
    if (!client.localizedName.empty()) key.SetString(L"LocalizedString", client.localizedName);
    if (!client.openCommand.empty() &&
        key.Create(clientsKey, client.keyName + L"\\shell\\open\\command") == ERROR_SUCCESS)
        key.SetString(L"", client.openCommand);
    if (!client.reinstallCommand.empty() && key.Create(clientsKey, client.keyName + L"\\InstallInfo") == ERROR_SUCCESS)
        key.SetString(L"ReinstallCommand", client.reinstallCommand);
}

TestClients::TestClients() {
    for (ClientKind kind : {ClientKind::kBrowser, ClientKind::kMail})
        saved_[IndexOf(kind)] = {KeyExists(HKEY_LOCAL_MACHINE, ClientsPathOf(kind)), Default(kind)};
}

TestClients::~TestClients() {
    // Added clients are removed first. Then a client key that did not exist is deleted whole,
    // including anything else made below it during the test; otherwise its default value is
    // restored or, when there was none, removed through SetDefault with an empty name.
    for (const auto& [kind, keyName] : added_)
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(ClientsPathOf(kind)) + L"\\" + keyName).c_str());
    for (ClientKind kind : {ClientKind::kBrowser, ClientKind::kMail}) {
        const Saved& saved = saved_[IndexOf(kind)];
        if (!saved.keyExisted) {
            ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, ClientsPathOf(kind));
            continue;
        }
        SetDefault(kind, saved.defaultName.value_or(L""));
    }
}

void TestClients::Add(ClientKind kind, const std::wstring& keyName, const std::wstring& displayName,
                      const std::wstring& openCommand, const std::wstring& reinstallCommand) {
    // Recorded before writing, so even a client whose key could not be written is deleted
    // afterwards.
    added_.emplace_back(kind, keyName);
    RegKey clients;
    if (clients.Create(HKEY_LOCAL_MACHINE, ClientsPathOf(kind)) == ERROR_SUCCESS)
        WriteClientKey(clients.Get(), {keyName, displayName, L"", openCommand, reinstallCommand});
}

void TestClients::SetDefault(ClientKind kind, const std::wstring& keyName) {
    RegKey key;
    if (key.Create(HKEY_LOCAL_MACHINE, ClientsPathOf(kind)) != ERROR_SUCCESS) return;
    if (keyName.empty())
        key.DeleteValue(L"");
    else
        key.SetString(L"", keyName);
}

std::optional<std::wstring> TestClients::Default(ClientKind kind) {
    RegKey key;
    std::wstring name;
    if (key.Open(HKEY_LOCAL_MACHINE, ClientsPathOf(kind)) != ERROR_SUCCESS ||
        key.QueryString(L"", name) != ERROR_SUCCESS)
        return std::nullopt;
    return name;
}

// Starts at 0 with at most 100 runs pending; when the name already exists, the existing semaphore
// is opened.
ReinstallRecorders::ReinstallRecorders() : runs_(::CreateSemaphoreW(nullptr, 0, 100, kRunsSemaphore)) {}

// The folder goes with the object: its recorders must have ended first.
ReinstallRecorders::~ReinstallRecorders() {
    // Waits, up to the time-out, on each process whose image path starts with the folder's path
    // (letter case aside), so no recorder holds its file when folder_ is destroyed after this
    // body.
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot != INVALID_HANDLE_VALUE) {
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
            HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
            if (process == nullptr) continue;
            wchar_t image[MAX_PATH] = {};
            DWORD length = MAX_PATH;
            if (::QueryFullProcessImageNameW(process, 0, image, &length) &&
                ::_wcsnicmp(image, folder_.Path().c_str(), folder_.Path().size()) == 0)
                ::WaitForSingleObject(process, kRunTimeoutMs);
            ::CloseHandle(process);
        }
        ::CloseHandle(snapshot);
    }
    if (runs_ != nullptr) ::CloseHandle(runs_);
}

std::wstring ReinstallRecorders::Install(const std::wstring& relativePath) {
    const std::wstring path = folder_.File(relativePath);
    // Each parent folder is made from the top down, e.g. recorders\a\b.exe makes recorders, then
    // recorders\a; folders that exist stay as they are.
    for (size_t slash = relativePath.find(L'\\'); slash != std::wstring::npos;
         slash = relativePath.find(L'\\', slash + 1))
        ::CreateDirectoryW(folder_.File(relativePath.substr(0, slash)).c_str(), nullptr);
    // An earlier copy at the same path is overwritten.
    if (!::CopyFileW(WindowsPathOfBuilt(VX_REINSTALL_RECORDER_FILE).c_str(), path.c_str(), FALSE)) return {};
    return path;
}

std::wstring ReinstallRecorders::CommandFor(ClientKind kind, const std::wstring& keyName) {
    // Each key name gets its own copy, so RunsOf can tell clients apart by the file. E.g. browser
    // VxTestA gives "<folder>\recorders\VxTestA.exe" StartMenuInternet "VxTestA".
    const std::wstring recorder = Install(L"recorders\\" + keyName + L".exe");
    return L"\"" + recorder + L"\" " + (kind == ClientKind::kBrowser ? L"StartMenuInternet" : L"Mail") + L" \"" +
           keyName + L"\"";
}

bool ReinstallRecorders::WaitForRuns(int count) {
    // Each wait takes one release; runs reported before the call count too, as long as none waited
    // for them.
    for (int i = 0; i < count; ++i)
        if (::WaitForSingleObject(runs_, kRunTimeoutMs) != WAIT_OBJECT_0) return false;
    return true;
}

std::vector<std::wstring> ReinstallRecorders::RunsOf(const std::wstring& recorder) {
    // The file is the copy's path with ".ran" appended.
    return Utf16Lines(recorder + L".ran");
}

const std::vector<std::wstring>& UserAssociations::Untouchable() {
    // One sentinel sits below Software\Classes beside the associations, the other directly below
    // the user's root; each gets a subkey "below".
    static const std::vector<std::wstring> keys{L"Software\\Classes\\Veltrix.TestSentinel", L"Veltrix Test Sentinel"};
    return keys;
}

UserAssociations::UserAssociations() {
    RegKey key;
    // The associations get a shell\open\command subkey, so a switch has to delete a whole tree;
    // the client keys get a default value standing for the user's choice.
    for (const std::wstring& sentinel : Untouchable()) key.Create(HKEY_CURRENT_USER, sentinel + L"\\below");
    for (const wchar_t* association : kUserAssociationKeys)
        key.Create(HKEY_CURRENT_USER, std::wstring(association) + L"\\shell\\open\\command");
    for (const wchar_t* clients : kUserClientKeys)
        if (key.Create(HKEY_CURRENT_USER, clients) == ERROR_SUCCESS) key.SetString(L"", L"User's own choice");
}

UserAssociations::~UserAssociations() {
    for (const wchar_t* association : kUserAssociationKeys) ::RegDeleteTreeW(HKEY_CURRENT_USER, association);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Clients");
    for (const std::wstring& sentinel : Untouchable()) ::RegDeleteTreeW(HKEY_CURRENT_USER, sentinel.c_str());
}

std::vector<std::wstring> UserAssociations::Remaining() {
    std::vector<std::wstring> remaining;
    for (const wchar_t* association : kUserAssociationKeys)
        if (KeyExists(HKEY_CURRENT_USER, association)) remaining.push_back(association);
    for (const wchar_t* clients : kUserClientKeys) {
        RegKey key;
        std::wstring choice;
        // A client key without a default value is not listed, so a deleted choice counts as gone
        // even when the key stays.
        if (key.Open(HKEY_CURRENT_USER, clients) == ERROR_SUCCESS && key.QueryString(L"", choice) == ERROR_SUCCESS)
            remaining.push_back(std::wstring(clients) + L"=" + choice);
    }
    for (const std::wstring& sentinel : Untouchable())
        if (KeyExists(HKEY_CURRENT_USER, sentinel + L"\\below")) remaining.push_back(sentinel);
    return remaining;
}

// Splits on '\n' only: a '\r' before it stays in the line, a final newline adds no empty line, and
// an odd trailing byte is dropped by the division.
std::vector<std::wstring> Utf16Lines(const std::wstring& path) {
    std::string bytes = ReadBytes(path);
    std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    std::vector<std::wstring> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace vx::testing
