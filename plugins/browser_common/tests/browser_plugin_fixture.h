#pragma once
// What the tests of the browser plug-ins that keep their settings in a
// profile folder's file share: the built plug-in, a profile folder of the
// test's own (ProfileFolder: Path(), WritePrefs(), ReadPrefs()), and apply and
// detect on that folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config_store_text.h"
#include "plugin_library.h"
#include "xml/xml_reader.h"

namespace vx::testing {

template <class ProfileFolder>
class BrowserPluginTest : public ::testing::Test {
protected:
    using Values = CConfigStore::ValueMap;

    void SetUp() override { ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError(); }

    // Applies the target to the test's folder.
    std::optional<std::wstring> Apply(Values target) {
        target.emplace(L"general/profiles_path", profile.Path());
        return plugin.ApplyConfig(ConfigXml({target.begin(), target.end()}));
    }
    std::optional<std::wstring> Detect(const std::wstring& folder) {
        EXPECT_TRUE(plugin.SetConfig(ConfigXml({{L"general/profiles_path", folder}})));
        return plugin.DetectConfig();
    }
    std::optional<std::wstring> Detect() { return Detect(profile.Path()); }

    // Detects the file `prefs` and applies what was found with the changes:
    // the file becomes `written`, the backup's settings are the state found,
    // and the backup applied gives the file back byte for byte.
    void ExpectApplyWrites(const std::string& prefs, const Values& changes, const std::string& written) {
        ASSERT_TRUE(profile.WritePrefs(prefs));
        std::optional<std::wstring> detected = Detect();
        ASSERT_TRUE(detected);
        Values target = ValuesOf(*detected);
        for (const auto& [path, value] : changes) target[path] = value;
        std::optional<std::wstring> result = Apply(target);
        ASSERT_TRUE(result);
        EXPECT_EQ(profile.ReadPrefs(), written);
        EXPECT_EQ(SettingsOf(BackupOf(*result)), ValuesOf(*detected)) << "the backup is the state found";
        ASSERT_TRUE(plugin.ApplyConfig(BackupOf(*result)));
        EXPECT_EQ(profile.ReadPrefs(), prefs) << "the backup gives the file back";
    }

    // The errors of an apply result (its text unescaped); "-" when it has no errors element.
    static std::wstring ErrorsOf(const std::optional<std::wstring>& result) {
        if (!result) return L"-";
        xml::ParseResult parsed = xml::ParseText(*result);
        const xml::Node* root = xml::FindTopElement(parsed, L"plugin");
        const xml::Node* errors = root ? root->Child(L"errors") : nullptr;
        if (errors == nullptr) return L"-";
        const std::wstring_view* text = errors->FirstText();
        return text ? std::wstring(*text) : L"";
    }

    // The settings of a configuration without the lines a backup keeps.
    static Values SettingsOf(const std::wstring& xml) {
        Values values = ValuesOf(xml);
        std::erase_if(values, [](const auto& value) { return value.first.starts_with(L"original/"); });
        return values;
    }

    ProfileFolder profile;
    PluginLibrary plugin{BuiltPluginPath()};
};

}  // namespace vx::testing
