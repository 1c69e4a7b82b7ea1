#include "autorun_system.h"

#include <cwchar>

#include "os/handle.h"
#include "text/text_compare.h"

namespace vx {
namespace {

constexpr size_t kMaxImagePath = 255;
constexpr DWORD kMaxUserName = 1024;

// The path of the first module of the process whose name begins with its
// executable file name.
std::wstring MainModulePath(const PROCESSENTRY32W& process) {
    win::Handle modules(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process.th32ProcessID));
    if (!modules) return {};
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    for (BOOL more = Module32FirstW(modules.Get(), &module); more; more = Module32NextW(modules.Get(), &module)) {
        if (StartsWithIgnoringCase(module.szModule, process.szExeFile)) {
            std::wstring path = module.szExePath;
            if (path.size() > kMaxImagePath) path.resize(kMaxImagePath);
            return path;
        }
    }
    return {};
}

// A copy of the user SID of the process's token; empty when it cannot be read.
std::vector<BYTE> TokenOwner(HANDLE process) {
    HANDLE opened;
    if (!OpenProcessToken(process, TOKEN_QUERY, &opened)) return {};
    const win::Handle token(opened);
    DWORD size = 0;
    GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return {};
    std::vector<BYTE> buffer(size);
    if (!GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) return {};
    PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    if (!IsValidSid(sid)) return {};
    std::vector<BYTE> owner(GetLengthSid(sid));
    if (!CopySid(static_cast<DWORD>(owner.size()), owner.data(), sid)) return {};
    return owner;
}

}  // namespace

CProcessList::CProcessList() {
    win::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
        win::Handle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, entry.th32ProcessID));
        if (!process) continue;
        _PROCESS_INFORMATION_EX info;
        info.process = entry;
        info.image_path = MainModulePath(entry);
        info.owner = TokenOwner(process.Get());
        processes_.push_back(std::move(info));
    }
}

std::wstring CurrentUserName() {
    std::wstring name(kMaxUserName + 1, L'\0');
    DWORD size = static_cast<DWORD>(name.size());
    if (!GetUserNameW(name.data(), &size)) return {};
    name.resize(wcslen(name.c_str()));
    return name;
}

bool AccountNameOf(PSID sid, std::wstring& name) {
    DWORD nameSize = 0, domainSize = 0;
    SID_NAME_USE use;
    LookupAccountSidW(nullptr, sid, nullptr, &nameSize, nullptr, &domainSize, &use);
    if (nameSize == 0) return false;
    std::wstring account(nameSize, L'\0');
    std::wstring domain(domainSize + 1, L'\0');
    if (!LookupAccountSidW(nullptr, sid, account.data(), &nameSize, domain.data(), &domainSize, &use)) return false;
    account.resize(wcslen(account.c_str()));
    name = std::move(account);
    return true;
}

bool StartProgram(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    win::Handle thread(started.hThread), process(started.hProcess);
    return true;
}

}  // namespace vx
