/*
 * Prepares what the routes tests change on the machine. route.exe in the system folder is replaced
 * by the launch recorder, with its .txt record and .answers files beside it, and the
 * PersistentRoutes key is deleted and recreated empty. Each object undoes its change in its
 * destructor. Parameters waits for every started program before it reads the record, so it sees
 * every start. The free helpers build routes and profiles and read the backup back out of an apply
 * result through ReadSettingsXml.
 */
#include "routes_fixture.h"

#include <windows.h>
#include <winternl.h>

#include "launch_fixture.h"
#include "routes_system.h"
#include "os/reg_key.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx::testing {
namespace {

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // A failed call, which returns 0, or a result too long for the buffer gives an empty folder
    // text instead of units that were never written.
    return std::wstring(folder, length < MAX_PATH ? length : 0);
}

}  // namespace

RouteCommandRecorder::RouteCommandRecorder() : path_(SystemFolder() + L"\\route.exe") {
    // Old record and answer files are removed before installing, so a test sees only its own
    // starts and answers.
    DeleteFileW((path_ + L".txt").c_str());
    DeleteFileW((path_ + L".answers").c_str());
    ready_ = InstallRecorder(path_);
}

RouteCommandRecorder::~RouteCommandRecorder() {
    // Waits for the started programs first, since a program that is still running cannot be
    // deleted.
    WaitForStartedPrograms();
    DeleteFileW(path_.c_str());
    DeleteFileW((path_ + L".txt").c_str());
    DeleteFileW((path_ + L".answers").c_str());
}

bool RouteCommandRecorder::Answer(const std::wstring& text, const std::wstring& answer) const {
    return AddRecorderAnswer(path_, text, answer);
}

bool RouteCommandRecorder::Remove() const { return DeleteFileW(path_.c_str()) != FALSE; }

std::vector<std::wstring> RouteCommandRecorder::Parameters() const {
    WaitForStartedPrograms();
    std::vector<std::wstring> parameters;
    for (const std::wstring& line : LaunchFolder::Records(path_)) {
        // The command line is the quoted program path, a space and the parameters.
        size_t end = line.size() > 1 && line[0] == L'"' ? line.find(L'"', 1) : std::wstring::npos;
        parameters.push_back(end == std::wstring::npos ? line : line.substr(std::min(end + 2, line.size())));
    }
    return parameters;
}

PersistentRoutesKey::PersistentRoutesKey() {
    // Deleting the whole tree first drops any values left from an earlier run, and Create then
    // gives an empty key.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kPersistentRoutesKey);
    vx::win::RegKey key;
    key.Create(HKEY_LOCAL_MACHINE, kPersistentRoutesKey);
}

PersistentRoutesKey::~PersistentRoutesKey() { RegDeleteTreeW(HKEY_LOCAL_MACHINE, kPersistentRoutesKey); }

bool PersistentRoutesKey::Add(const std::vector<std::wstring>& names) const {
    vx::win::RegKey key;
    if (key.Create(HKEY_LOCAL_MACHINE, kPersistentRoutesKey) != ERROR_SUCCESS) return false;
    for (const std::wstring& name : names)
        if (key.SetString(name, L"") != ERROR_SUCCESS) return false;
    return true;
}

// NtSetValueKey is looked up in ntdll because it takes a counted name, which can hold a zero unit
// that the Win32 registry calls cannot pass.
bool PersistentRoutesKey::AddUndeletable(const std::wstring& name) const {
    using SetValueKey = LONG(NTAPI*)(HANDLE, PUNICODE_STRING, ULONG, ULONG, PVOID, ULONG);
    auto setValueKey = reinterpret_cast<SetValueKey>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtSetValueKey")));
    vx::win::RegKey key;
    if (!setValueKey || key.Create(HKEY_LOCAL_MACHINE, kPersistentRoutesKey) != ERROR_SUCCESS) return false;
    // The name is the given text, a zero unit and "x"; the Win32 calls see only the part before
    // the zero.
    std::wstring counted = name + L'\0' + L"x";
    // Length and maximum length are in bytes and count the zero unit and "x". The buffer is not
    // zero-terminated for the call.
    UNICODE_STRING valueName{static_cast<USHORT>(counted.size() * sizeof(wchar_t)),
                             static_cast<USHORT>(counted.size() * sizeof(wchar_t)), counted.data()};
    wchar_t data[] = L"";
    // The data is one zero unit (sizeof data is 2 bytes), like the empty strings that Add writes.
    // NtSetValueKey returns 0 on success.
    return setValueKey(key.Get(), &valueName, 0, REG_SZ, data, sizeof data) == 0;
}

std::vector<std::wstring> PersistentRoutesKey::Names() const {
    std::vector<std::wstring> names;
    vx::win::RegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, kPersistentRoutesKey) != ERROR_SUCCESS) return names;
    for (DWORD index = 0;; ++index) {
        // Names of up to 1023 units are read. As in ReadPersistentRoutes, enumeration stops at the
        // first error.
        wchar_t name[1024] = {};
        DWORD length = 1024;
        if (RegEnumValueW(key.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

ROUTE Route(const wchar_t* destination, const wchar_t* mask, const wchar_t* gateway, uint32_t metric, int enabled,
            int persistent) {
    return ROUTE{destination, mask, gateway, metric, enabled, persistent};
}

std::wstring RoutesConfig(const RouteList& routes) { return WriteSettingsXml(routes); }

RouteList BackupRoutes(const std::wstring& result) {
    RouteList routes;
    xml::ParseResult parsed = xml::ParseText(result);
    // A result that does not parse, or that has no backup child, leaves the list empty.
    const xml::Node* backup = parsed.root ? parsed.root->Child(L"backup") : nullptr;
    if (backup) ReadSettingsXml(xml::ToXmlString(*backup).c_str(), routes);
    return routes;
}

}  // namespace vx::testing
