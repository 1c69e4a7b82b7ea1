#include "sound_fixture.h"

#include <utility>
#include <vector>

#include "built_path.h"
#include "os/reg_key.h"

using vx::win::RegKey;

namespace vx::testing {
namespace {

constexpr wchar_t kPolicyConfigClassKey[] = L"CLSID\\{294935CE-F637-4E7C-A41B-AB255460B862}";
constexpr wchar_t kSchemesKey[] = L"AppEvents\\Schemes";
constexpr wchar_t kMuiCacheKey[] = L"Software\\Classes\\Local Settings\\MuiCache";
constexpr wchar_t kDefaultReference[] = L"@mmres.dll,-800";

template <class Function>
Function Find(HMODULE module, const char* name) {
    // A null module yields null pointers, so a failed load leaves the server not Ready.
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

bool SetDefault(const std::wstring& path, const std::wstring& value, DWORD type = REG_SZ) {
    RegKey key;
    return key.Create(HKEY_CURRENT_USER, path) == ERROR_SUCCESS && key.SetString(L"", value, type) == ERROR_SUCCESS;
}

std::wstring FolderOf(const std::wstring& file) { return file.substr(0, file.rfind(L'\\')); }

}  // namespace

void UseAlsaAudioDriver() {
    RegKey drivers;
    if (drivers.Create(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers") == ERROR_SUCCESS)
        drivers.SetString(L"Audio", L"alsa");
}

PolicyConfigServer::PolicyConfigServer() {
    const std::wstring server = WindowsPathOfBuilt(VX_POLICY_CONFIG_SERVER_FILE);
    {
        RegKey inproc;
        if (inproc.Create(HKEY_CLASSES_ROOT, std::wstring(kPolicyConfigClassKey) + L"\\InprocServer32") ==
            ERROR_SUCCESS) {
            inproc.SetString(L"", server);
            inproc.SetString(L"ThreadingModel", L"Both");
        }
    }
    // Loading the same file that COM loads gives the same module in the process, so the exports
    // read what COM's object recorded.
    module_ = LoadLibraryW(server.c_str());
    calls_ = Find<decltype(calls_)>(module_, "PolicyConfigCalls");
    objects_ = Find<decltype(objects_)>(module_, "PolicyConfigObjects");
    // reset_ is looked up only once the other two are found, so Ready implies all three exist.
    if (calls_ && objects_) reset_ = Find<decltype(reset_)>(module_, "PolicyConfigReset");
    if (reset_) reset_(-1);
}

PolicyConfigServer::~PolicyConfigServer() {
    // The class key and everything under it are removed, so later tests find no server.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kPolicyConfigClassKey);
    if (module_) FreeLibrary(module_);
}

SchemeFixture::SchemeFixture() {
    // Leftovers from an earlier run are cleared before the tree is written.
    RegDeleteTreeW(HKEY_CURRENT_USER, kSchemesKey);
    RegDeleteTreeW(HKEY_CURRENT_USER, kMuiCacheKey);
    // The folder of the built names library goes into the variable that the Night, Studio and
    // Broken references expand.
    SetEnvironmentVariableW(L"VX_SOUND_TEST_DIR", FolderOf(WindowsPathOfBuilt(VX_SCHEME_NAMES_FILE)).c_str());
    const std::wstring names = std::wstring(kSchemesKey) + L"\\Names\\";
    const std::vector<std::pair<std::wstring, std::wstring>> values = {
        {kSchemesKey, L".Default"},
        {names + L".Default", kDefaultReference},
        {names + L".None", L"No Sounds"},
        {names + L"Night", L"@%VX_SOUND_TEST_DIR%\\scheme_names.dll,-802"},
        {names + L"Studio", L"@%VX_SOUND_TEST_DIR%\\scheme_names.dll,-801"},
        {names + L"Broken", L"@%VX_SOUND_TEST_DIR%\\no_such.dll,-801"},
        {EventPath(L"SystemAsterisk") + L"\\.Current", L"asterisk-now.wav"},
        {EventPath(L"SystemAsterisk") + L"\\.Default", L"asterisk-default.wav"},
        {EventPath(L"SystemAsterisk") + L"\\Studio", L"%SystemRoot%\\media\\studio-asterisk.wav"},
        {EventPath(L"Navigating") + L"\\.Current", L"navigating-now.wav"},
        {EventPath(L"Navigating") + L"\\.Default", L"navigating-default.wav"},
        {EventPath(L"Navigating") + L"\\Studio", L"studio-navigating.wav"},
        {EventPath(L"Navigating") + L"\\Night", L"night-navigating.wav"},
        {EventPath(L"MailBeep") + L"\\.Current", L"mail-now.wav"},
        {EventPath(L"MailBeep") + L"\\.Default", L"mail-default.wav"},
        {EventPath(L"MailBeep") + L"\\Night", L""},
    };
    ready_ = true;
    // Every value is written even after a failure, since SetDefault is evaluated first; ready_
    // ends true only when all of them succeeded.
    for (const auto& [path, value] : values) ready_ = SetDefault(path, value) && ready_;
    // The resolved-text cache, two levels down as systems after Vista keep it.
    RegKey cache;
    // Two levels below the cache key, where LookUpMuiCache looks on codes other than Vista;
    // written even if ready_ is already false.
    ready_ = cache.Create(HKEY_CURRENT_USER, std::wstring(kMuiCacheKey) + L"\\1a\\409") == ERROR_SUCCESS &&
             cache.SetString(kDefaultReference, L"Windows Default") == ERROR_SUCCESS && ready_;
}

SchemeFixture::~SchemeFixture() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kSchemesKey);
    RegDeleteTreeW(HKEY_CURRENT_USER, kMuiCacheKey);
}

std::wstring SchemeFixture::EventPath(const std::wstring& event) {
    const std::wstring apps = std::wstring(kSchemesKey) + L"\\Apps\\";
    if (event == L"SystemAsterisk") return apps + L".Default\\SystemAsterisk";
    if (event == L"Navigating") return apps + L"Explorer\\Navigating";
    // Events other than the two named sit one level deeper, under Mail\Client.
    return apps + L"Mail\\Client\\" + event;
}

std::wstring SchemeFixture::CurrentKey() {
    RegKey key;
    std::wstring value;
    if (key.Open(HKEY_CURRENT_USER, kSchemesKey) == ERROR_SUCCESS) key.QueryString(L"", value);
    return value;
}

std::wstring SchemeFixture::CurrentSound(const std::wstring& event, DWORD* type) {
    RegKey key;
    // Marker strings keep a missing key apart from a missing value in test failures.
    if (key.Open(HKEY_CURRENT_USER, EventPath(event) + L"\\.Current") != ERROR_SUCCESS) return L"(no key)";
    std::wstring value;
    if (type) {
        *type = REG_NONE;
        // Asks only for the type; a failed query leaves REG_NONE.
        RegQueryValueExW(key.Get(), L"", nullptr, type, nullptr, nullptr);
    }
    if (key.QueryString(L"", value) != ERROR_SUCCESS) return L"(no value)";
    return value;
}

}  // namespace vx::testing
