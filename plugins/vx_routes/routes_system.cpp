/*
 * Reaches the system's routes: the forward table through the ForwardTable interface, the
 * PersistentRoutes registry values by enumeration, and route.exe as a hidden child process.
 * DeleteStaticRoutes turns each row it deleted back into a ROUTE with RouteOfRow, so that the
 * caller can back it up. ReadPersistentRoutes and DeletePersistentRoutes share the key name and
 * the limit on value-name length. RunRouteAdd builds its command line from RouteAddParameters and
 * waits for the child before it returns, so routes are added one at a time.
 */
#include "routes_system.h"

#include <algorithm>
#include <optional>

#include "os/handle.h"
#include "os/reg_key.h"

namespace vx {
namespace {

constexpr DWORD kMaxValueName = 260;
constexpr UINT kSystemFolderLength = 1024;
// A route command stopped at the end of its wait has ended by then.
constexpr DWORD kStoppedWaitMs = 1000;

}  // namespace

bool SystemForwardTable::Read(std::vector<MIB_IPFORWARDROW>& rows) const {
    rows.clear();
    ULONG size = 0;
    // The call with no buffer only asks for the size. Any other answer, or a size of 0, makes Read
    // report failure; an empty table counts as a failure too.
    if (GetIpForwardTable(nullptr, &size, FALSE) != ERROR_INSUFFICIENT_BUFFER || size == 0) return false;
    // Aligned for the table it receives.
    std::vector<DWORD> buffer(size / sizeof(DWORD) + 1);
    // The buffer holds size / 4 + 1 DWORDs, so it covers size bytes even when size is not a
    // multiple of four: 10 bytes give 3 DWORDs, which is 12 bytes.
    auto* table = reinterpret_cast<MIB_IPFORWARDTABLE*>(buffer.data());
    // If the table grew between the two calls, the buffer is too small, this call does not return
    // NO_ERROR, and Read returns false.
    if (GetIpForwardTable(table, &size, FALSE) != NO_ERROR) return false;
    rows.assign(table->table, table->table + table->dwNumEntries);
    return true;
}

bool SystemForwardTable::Delete(const MIB_IPFORWARDROW& row) const {
    // DeleteIpForwardEntry takes a non-const row pointer, so the const row is copied first.
    MIB_IPFORWARDROW copy = row;
    return DeleteIpForwardEntry(&copy) == NO_ERROR;
}

ROUTE RouteOfRow(const MIB_IPFORWARDROW& row) {
    ROUTE route;
    route.destination = FormatIpv4(row.dwForwardDest);
    route.mask = FormatIpv4(row.dwForwardMask);
    route.gateway = FormatIpv4(row.dwForwardNextHop);
    // Only the first metric of the row is kept. The addresses are already in the byte order that
    // FormatIpv4 reads.
    route.metric = row.dwForwardMetric1;
    route.enabled = 1;
    route.persistent = 0;
    return route;
}

bool DeleteStaticRoutes(const ForwardTable& table, RouteList& deleted) {
    std::vector<MIB_IPFORWARDROW> rows;
    if (!table.Read(rows)) return false;
    for (const MIB_IPFORWARDROW& row : rows) {
        // A destination of 0 is a default route. Only MIB_IPPROTO_NETMGMT rows count as static
        // routes here.
        if (row.dwForwardDest == 0 || row.dwForwardProto != MIB_IPPROTO_NETMGMT) continue;
        // A row whose delete fails is not appended, so the backup lists only routes that were
        // actually removed, and the function still returns true.
        if (table.Delete(row)) deleted.push_back(RouteOfRow(row));
    }
    return true;
}

bool ReadPersistentRoutes(RouteList& routes) {
    vx::win::RegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, kPersistentRoutesKey, KEY_READ) != ERROR_SUCCESS) return false;
    // Enumeration stops at the first error of any kind, not only at ERROR_NO_MORE_ITEMS, so a name
    // that does not fit kMaxValueName units also ends the list there.
    for (DWORD index = 0;; ++index) {
        wchar_t name[kMaxValueName] = {};
        DWORD nameLength = kMaxValueName;
        if (RegEnumValueW(key.Get(), index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        if (std::optional<ROUTE> route = RouteFromPersistentName(std::wstring_view(name, nameLength)))
            routes.push_back(std::move(*route));
    }
    return true;
}

bool DeletePersistentRoutes() {
    vx::win::RegKey key;
    LSTATUS opened = key.Open(HKEY_LOCAL_MACHINE, kPersistentRoutesKey, KEY_READ | KEY_SET_VALUE);
    if (opened == ERROR_FILE_NOT_FOUND) return true;
    if (opened != ERROR_SUCCESS) return false;
    for (;;) {
        wchar_t name[kMaxValueName] = {};
        DWORD nameLength = kMaxValueName;
        // Index 0 is read each time because deleting a value shifts the later ones down; moving
        // the index forward would skip every other value.
        LSTATUS found = RegEnumValueW(key.Get(), 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (found == ERROR_NO_MORE_ITEMS) return true;
        // A value that cannot be named or deleted would be found again at
        // index 0 for ever: the deleting ends there.
        if (found != ERROR_SUCCESS || RegDeleteValueW(key.Get(), name) != ERROR_SUCCESS) return false;
    }
}

RouteAddOutcome RunRouteAdd(const ROUTE& route, DWORD waitMs) {
    std::optional<std::wstring> parameters = RouteAddParameters(route);
    if (!parameters) return RouteAddOutcome::NotAddresses;
    wchar_t folder[kSystemFolderLength] = {};
    // GetSystemDirectoryW returns 0 on failure, and the size it needs when the buffer is too
    // small, so both cases stop here before a path is built.
    UINT length = GetSystemDirectoryW(folder, kSystemFolderLength);
    if (length == 0 || length >= kSystemFolderLength) return RouteAddOutcome::NotStarted;
    const std::wstring program = std::wstring(folder, length) + L"\\route.exe";
    // The program is named both as the application and, quoted, as the first token of the command
    // line. CreateProcessW may change the command line in place, so the mutable data() of a
    // std::wstring is passed.
    std::wstring commandLine = L"\"" + program + L"\" " + *parameters;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &started))
        return RouteAddOutcome::NotStarted;
    win::Handle process(started.hProcess), thread(started.hThread);
    // Any result other than WAIT_OBJECT_0, a failed wait included, counts as a timeout: the
    // process is terminated and given kStoppedWaitMs to end before TimedOut is returned.
    if (WaitForSingleObject(process.Get(), waitMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), ERROR_TIMEOUT);
        WaitForSingleObject(process.Get(), kStoppedWaitMs);
        return RouteAddOutcome::TimedOut;
    }
    DWORD exitCode = 0;
    // A failed query of the exit code counts as Failed, the same as a nonzero exit code.
    if (!GetExitCodeProcess(process.Get(), &exitCode) || exitCode != 0) return RouteAddOutcome::Failed;
    return RouteAddOutcome::Added;
}

}  // namespace vx
