/*
 * Test support for the share folders plug-in. The test class loads the fixture library and, in
 * SetUp, points it at its FakeShares; TearDown points it back at the system's shares. Helpers
 * build share records and read a configuration XML into its flag and shares, and PrintTo lets
 * gtest show share records.
 */
#include "share_folders_fixture.h"

#include <ostream>

namespace vx {

void PrintTo(const SHARED_RESOURCE& share, std::ostream* out) {
    // Each wide character is converted to char one at a time, so only ASCII text prints as
    // written.
    auto narrow = [](const std::wstring& text) { return std::string(text.begin(), text.end()); };
    *out << "{" << narrow(share.name) << " " << narrow(share.path) << " (" << narrow(share.descr) << ") add "
         << share.add << " enabled " << share.enabled;
    for (const SHARE_PERMISSION& p : share.permissions)
        *out << " [" << narrow(p.user) << " " << p.flags << (p.enabled ? "" : " off") << "]";
    *out << "}";
}

namespace testing {
namespace {

std::wstring FixturePath() { return WindowsPathOfBuilt(VX_SHARE_FOLDERS_FIXTURE_FILE); }

void Use(ShareSystem* shares) {
    CallFixtureExport<void (*)(ShareSystem*)>(FixturePath(), "ShareFoldersFixtureUse", shares);
}

}  // namespace

ShareFoldersPluginTest::ShareFoldersPluginTest() : plugin_(FixturePath()) {}

void ShareFoldersPluginTest::SetUp() {
    // The assertion stops SetUp before Use when the library did not load.
    ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError();
    Use(&shares_);
}

// Null gives the plug-in back the system's shares, so it stops referring to FakeShares once the
// test destroys it.
void ShareFoldersPluginTest::TearDown() { Use(nullptr); }

SHARED_RESOURCE Share(const wchar_t* name, const wchar_t* path, std::vector<SHARE_PERMISSION> permissions, int enabled,
                      const wchar_t* descr) {
    SHARED_RESOURCE share;
    share.name = name;
    share.path = path;
    share.descr = descr;
    share.enabled = enabled;
    share.permissions = std::move(permissions);
    return share;
}

SharesConfig Config(const std::optional<std::wstring>& xml) {
    SharesConfig config;
    // Without XML, and without a stop_sharing_other element, `stop` stays at -1.
    if (xml) ReadSettingsXml(xml->c_str(), config.stop, config.shares);
    return config;
}

}  // namespace testing
}  // namespace vx
