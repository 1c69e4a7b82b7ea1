#include "map_drive_fixture.h"

#include <windows.h>

#include <ostream>

namespace vx {

void PrintTo(const DRIVE_MAPPINGS& m, std::ostream* out) {
    auto narrow = [](const std::wstring& text) { return std::string(text.begin(), text.end()); };
    *out << "{" << narrow(m.letter) << " " << narrow(m.path) << " mode " << m.letter_choose_mode << " enabled "
         << m.enabled << " mount " << m.mount << " login " << m.use_login << " " << narrow(m.login) << "}";
}

namespace testing {
namespace {

using UseFn = void (*)(NetworkDrives*);

std::wstring FixturePath() { return WindowsPathOfBuilt(VX_MAP_DRIVE_FIXTURE_FILE); }

void Use(NetworkDrives* drives) {
    HMODULE module = GetModuleHandleW(FixturePath().c_str());
    auto use = module ? reinterpret_cast<UseFn>(reinterpret_cast<void*>(GetProcAddress(module, "MapDriveFixtureUse")))
                      : nullptr;
    ASSERT_NE(use, nullptr);
    use(drives);
}

}  // namespace

MapDrivePluginTest::MapDrivePluginTest() : plugin_(FixturePath()) {}

void MapDrivePluginTest::SetUp() {
    ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError();
    Use(&drives_);
}

void MapDrivePluginTest::TearDown() { Use(nullptr); }

DRIVE_MAPPINGS Mapping(const wchar_t* letter, const wchar_t* path, int mode, int enabled, int mount) {
    DRIVE_MAPPINGS mapping;
    mapping.letter = letter;
    mapping.path = path;
    mapping.letter_choose_mode = mode;
    mapping.enabled = enabled;
    mapping.mount = mount;
    return mapping;
}

MappingsConfig Config(const std::optional<std::wstring>& xml) {
    MappingsConfig config;
    if (xml) ReadMappingsXml(xml->c_str(), config.unmap, config.mappings);
    return config;
}

std::wstring BackupOf(const std::optional<std::wstring>& applyResult) {
    if (!applyResult) return std::wstring();
    size_t start = applyResult->find(L"<backup>");
    size_t end = applyResult->rfind(L"</backup>");
    if (start == std::wstring::npos || end == std::wstring::npos) return std::wstring();
    start += 8;
    return L"<plugin>" + applyResult->substr(start, end - start) + L"</plugin>";
}

}  // namespace testing
}  // namespace vx
