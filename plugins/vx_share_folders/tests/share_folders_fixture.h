#pragma once
// The share folders plug-in's test build (vx_share_folders.dll with
// ShareFoldersFixtureUse) driven through its eight exports, working on FakeShares.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fake_shares.h"
#include "fixture_library.h"
#include "plugin_library.h"
#include "share_folders_settings.h"

namespace vx {
void PrintTo(const SHARED_RESOURCE& share, std::ostream* out);

namespace testing {

class ShareFoldersPluginTest : public ::testing::Test {
public:
    ShareFoldersPluginTest();

protected:
    void SetUp() override;
    void TearDown() override;

    PluginLibrary plugin_;
    FakeShares shares_;
};

// A share as a test writes it.
SHARED_RESOURCE Share(const wchar_t* name, const wchar_t* path, std::vector<SHARE_PERMISSION> permissions = {},
                      int enabled = 1, const wchar_t* descr = L"");
struct SharesConfig {
    int stop = -1;
    ShareList shares;
};
// The flag and the shares of a configuration XML.
SharesConfig Config(const std::optional<std::wstring>& xml);

}  // namespace testing
}  // namespace vx
