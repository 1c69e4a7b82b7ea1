#pragma once
// The map drive plug-in's test build (vx_map_drive.dll with MapDriveFixtureUse)
// driven through its eight exports, working on a FakeDrives table.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fake_drives.h"
#include "fixture_library.h"
#include "map_drive_settings.h"
#include "plugin_library.h"

namespace vx {
void PrintTo(const DRIVE_MAPPINGS& mapping, std::ostream* out);

namespace testing {

class MapDrivePluginTest : public ::testing::Test {
public:
    MapDrivePluginTest();

protected:
    void SetUp() override;
    void TearDown() override;

    PluginLibrary plugin_;
    FakeDrives drives_;
};

// A connection record as a test writes it.
DRIVE_MAPPINGS Mapping(const wchar_t* letter, const wchar_t* path, int mode = kFixedLetter, int enabled = 1,
                       int mount = 1);
// The flag and the mappings of a configuration XML (an apply result's backup included).
struct MappingsConfig {
    int unmap = -1;
    MappingList mappings;
};
MappingsConfig Config(const std::optional<std::wstring>& xml);

}  // namespace testing
}  // namespace vx
