/*
 * Points the loaded test build of the plug-in at each test's FakeDrives through its
 * MapDriveFixtureUse export, and gives the tests their record builder and XML reader.
 */
#include "map_drive_fixture.h"

#include <ostream>

namespace vx {

void PrintTo(const DRIVE_MAPPINGS& m, std::ostream* out) {
    // Each wide character is cut to a char, so only ASCII prints as written; the password is left
    // out of the printed record.
    auto narrow = [](const std::wstring& text) { return std::string(text.begin(), text.end()); };
    *out << "{" << narrow(m.letter) << " " << narrow(m.path) << " mode " << m.letter_choose_mode << " enabled "
         << m.enabled << " mount " << m.mount << " login " << m.use_login << " " << narrow(m.login) << "}";
}

namespace testing {
namespace {

std::wstring FixturePath() { return WindowsPathOfBuilt(VX_MAP_DRIVE_FIXTURE_FILE); }

void Use(NetworkDrives* drives) {
    CallFixtureExport<void (*)(NetworkDrives*)>(FixturePath(), "MapDriveFixtureUse", drives);
}

}  // namespace

MapDrivePluginTest::MapDrivePluginTest() : plugin_(FixturePath()) {}

void MapDrivePluginTest::SetUp() {
    ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError();
    // Reached only once the library has loaded, because the assertion above returns from SetUp
    // first.
    Use(&drives_);
}

// Null goes in before drives_ is destroyed with the test, so the library falls back to the
// system's drives.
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
    // Without XML, unmap stays at -1 and the list stays empty.
    if (xml) ReadSettingsXml(xml->c_str(), config.unmap, config.mappings);
    return config;
}

}  // namespace testing
}  // namespace vx
