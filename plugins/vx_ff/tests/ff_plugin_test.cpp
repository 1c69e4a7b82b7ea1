// The built Firefox plug-in driven through its exports on profile folders of
// the test's own under the user's application data folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "browser_plugin_fixture.h"
#include "ff_fixture.h"
#include "ff_prefs.h"
#include "ff_settings.h"
#include "temp_dir.h"
#include "text/text_encoding.h"
#include "value_forms.h"

namespace vx::testing {
namespace {

using Values = CConfigStore::ValueMap;

// Every path detect reports, as it reports them for a profile without any
// proxy or home page, with the given changes.
Values Detected(const std::wstring& folder, const Values& changes = {}) {
    Values values = {
        {L"general/profiles_path", folder}, {L"general/home_page", L""},  {L"general/set_home_page", L"0"},
        {L"connection/type", L"0"},         {L"proxy/use_same", L"0"},    {L"proxy/exceptions/list", L""},
        {L"proxy/configuration_script", L""},
    };
    for (const wchar_t* protocol : {L"http", L"https", L"ftp", L"socks", L"gopher"}) {
        values[std::wstring(L"proxy/") + protocol + L"/server"] = L"";
        values[std::wstring(L"proxy/") + protocol + L"/port"] = L"";
    }
    for (const auto& [path, value] : changes) values[path] = value;
    return values;
}

// A small prefs.js of a manual FTP proxy and a home page.
constexpr char kHeader[] = "// Mozilla User Preferences\r\n\r\n";
constexpr char kHomePage[] = "user_pref(\"browser.startup.homepage\", \"https://start.example.org/\");\r\n";
constexpr char kStartupPage[] = "user_pref(\"browser.startup.page\", 1);\r\n";
constexpr char kFtp[] = "user_pref(\"network.proxy.ftp\", \"ftp.example.org\");\r\n";
constexpr char kFtpPort[] = "user_pref(\"network.proxy.ftp_port\", 2121);\r\n";
constexpr char kType[] = "user_pref(\"network.proxy.type\", 1);\r\n";
constexpr char kOther[] = "user_pref(\"z.other\", true);\r\n";
// The preferences an apply always writes, appended when the file lacks them.
constexpr char kShareOff[] = "user_pref(\"network.proxy.share_proxy_settings\", false);\r\n";
constexpr char kNoExceptions[] = "user_pref(\"network.proxy.no_proxies_on\", \"\");\r\n";
constexpr char kNoScript[] = "user_pref(\"network.proxy.autoconfig_url\", \"\");\r\n";

std::string SmallPrefs() { return std::string(kHeader) + kHomePage + kStartupPage + kFtp + kFtpPort + kType + kOther; }

Values SmallPrefsState(const std::wstring& folder, const Values& changes = {}) {
    Values values = Detected(folder, {{L"connection/type", L"1"},
                                      {L"proxy/ftp/server", L"ftp.example.org"},
                                      {L"proxy/ftp/port", L"2121"},
                                      {L"general/set_home_page", L"1"},
                                      {L"general/home_page", L"https://start.example.org/"}});
    for (const auto& [path, value] : changes) values[path] = value;
    return values;
}

class FirefoxPlugin : public BrowserPluginTest<FirefoxProfileFolder> {
protected:
    PrefList Prefs() const {
        PrefList prefs;
        EXPECT_EQ(LoadPrefs(prefs, profile.PrefsPath()), 1);
        return prefs;
    }
};

TEST_F(FirefoxPlugin, DetectReadsTheProxyAndHomePageOfTheProfile) {
    ASSERT_TRUE(profile.WritePrefs(RealisticPrefsJs()));
    std::optional<std::wstring> detected = Detect();
    ASSERT_TRUE(detected);
    EXPECT_EQ(ValuesOf(*detected), SmallPrefsState(profile.Path(), {{L"proxy/exceptions/list", L"localhost;127.0.0.1"}}));
    EXPECT_EQ(plugin.GetConfig(), detected) << "the settings become what detect found";
}

TEST_F(FirefoxPlugin, DetectTellsTheHomePageTheBrowserStartsWith) {
    struct Case {
        const char* prefs;
        const wchar_t* set;
        const wchar_t* page;
    } cases[] = {
        {"user_pref(\"browser.startup.homepage\", \"https://a.example/|https://b.example/\");\n", L"1",
         L"https://a.example/|https://b.example/"},
        {"user_pref(\"browser.startup.homepage\", \"https://a.example/\");\nuser_pref(\"browser.startup.page\", 3);\n",
         L"1", L"https://a.example/"},
        {"user_pref(\"browser.startup.homepage\", \"https://a.example/\");\nuser_pref(\"browser.startup.page\", 0);\n",
         L"1", L"about:blank"},
        {"user_pref(\"browser.startup.page\", 0);\n", L"1", L"about:blank"},
        {"user_pref(\"network.proxy.no_proxies_on\", \"intranet, localhost\");\n", L"0", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefs);
        ASSERT_TRUE(profile.WritePrefs(c.prefs));
        std::optional<std::wstring> detected = Detect();
        ASSERT_TRUE(detected);
        Values values = ValuesOf(*detected);
        EXPECT_EQ(values[L"general/set_home_page"], c.set);
        EXPECT_EQ(values[L"general/home_page"], c.page);
    }
    EXPECT_EQ(ValuesOf(*Detect())[L"proxy/exceptions/list"], L"intranet;localhost");
}

TEST_F(FirefoxPlugin, DetectWithoutAFolderTakesTheUsersFirstProfile) {
    ASSERT_TRUE(profile.WritePrefs("user_pref(\"network.proxy.type\", 4);\n"));
    EXPECT_TRUE(plugin.SetConfig(L""));
    std::optional<std::wstring> detected = plugin.DetectConfig();
    ASSERT_TRUE(detected);
    EXPECT_EQ(ValuesOf(*detected), Detected(profile.Path(), {{L"connection/type", L"4"}}));

    // A folder without prefs.js, or none at all, detects nothing.
    ASSERT_TRUE(DeleteFileW(profile.PrefsPath().c_str()));
    EXPECT_FALSE(plugin.DetectConfig());
    EXPECT_FALSE(Detect());
}

TEST_F(FirefoxPlugin, ApplyWritesThePreferencesOfTheTarget) {
    const std::string smallPrefs = SmallPrefs();
    struct Case {
        const char* name;
        std::string prefs;
        Values changes;  // to the state of the file
        std::string written;
    } cases[] = {
        {"an empty FTP proxy removes both its preferences", smallPrefs,
         {{L"proxy/ftp/server", L""}, {L"proxy/ftp/port", L""}},
         std::string(kHeader) + kHomePage + kStartupPage + kType + kOther + kShareOff + kNoExceptions + kNoScript},
        {"exceptions typed on two lines", smallPrefs, {{L"proxy/exceptions/list", L"intranet\r\nlocalhost"}},
         smallPrefs + kShareOff + "user_pref(\"network.proxy.no_proxies_on\", \"intranet,localhost\");\r\n" + kNoScript},
        {"exceptions separated by a semicolon", smallPrefs, {{L"proxy/exceptions/list", L"intranet; localhost;"}},
         smallPrefs + kShareOff + "user_pref(\"network.proxy.no_proxies_on\", \"intranet,localhost\");\r\n" + kNoScript},
        {"exceptions switched off", smallPrefs,
         {{L"proxy/exceptions/list", L"intranet"}, {L"proxy/exceptions/enable", L"0"}},
         smallPrefs + kShareOff + kNoExceptions + kNoScript},
        {"a blank home page in capitals", smallPrefs, {{L"general/home_page", L"ABOUT:BLANK"}},
         std::string(kHeader) + "user_pref(\"browser.startup.page\", 0);\r\n" + kFtp + kFtpPort + kType + kOther +
             kShareOff + kNoExceptions + kNoScript},
        {"a home page that is not to be set", smallPrefs,
         {{L"general/home_page", L"https://other.example/"}, {L"general/set_home_page", L"0"},
          {L"connection/type", L"0"}},
         std::string(kHeader) + kHomePage + kStartupPage + kFtp + kFtpPort +
             "user_pref(\"network.proxy.type\", 0);\r\n" + kOther + kShareOff + kNoExceptions + kNoScript},
        {"a home page over a blank start page", std::string(kHeader) + "user_pref(\"browser.startup.page\", 0);\r\n" + kOther,
         {{L"general/home_page", L"https://home.example/"}},
         std::string(kHeader) + kOther + "user_pref(\"network.proxy.type\", 0);\r\n" + kShareOff + kNoExceptions +
             kNoScript + "user_pref(\"browser.startup.homepage\", \"https://home.example/\");\r\n"},
        {"ports that are no port are removed", smallPrefs,
         {{L"proxy/http/server", L"h"}, {L"proxy/http/port", L"0"}, {L"proxy/ftp/port", L" 08080 "},
          {L"proxy/https/server", L"s"}, {L"proxy/https/port", L"70000"}, {L"proxy/socks/port", L"1080x"}},
         std::string(kHeader) + kHomePage + kStartupPage + kFtp + "user_pref(\"network.proxy.ftp_port\", 8080);\r\n" +
             kType + kOther + kShareOff + "user_pref(\"network.proxy.http\", \"h\");\r\n" +
             "user_pref(\"network.proxy.ssl\", \"s\");\r\n" + kNoExceptions + kNoScript},
        {"new preferences follow in order", std::string(kHeader) + kOther,
         {{L"connection/type", L"1"},
          {L"proxy/use_same", L"1"},
          {L"proxy/http/server", L"h.example"},
          {L"proxy/http/port", L"8080"},
          {L"proxy/ftp/server", L"f.example"},
          {L"proxy/ftp/port", L"21"},
          {L"proxy/https/server", L"s.example"},
          {L"proxy/https/port", L"443"},
          {L"proxy/socks/server", L"k.example"},
          {L"proxy/socks/port", L"1080"},
          {L"proxy/gopher/server", L"g.example"},
          {L"proxy/gopher/port", L"70"},
          {L"proxy/exceptions/list", L"a;b"},
          {L"proxy/configuration_script", L"http://wpad/proxy.pac"},
          {L"general/set_home_page", L"1"},
          {L"general/home_page", L"https://home.example/"}},
         std::string(kHeader) + kOther +
             "user_pref(\"network.proxy.type\", 1);\r\n"
             "user_pref(\"network.proxy.share_proxy_settings\", true);\r\n"
             "user_pref(\"network.proxy.http\", \"h.example\");\r\n"
             "user_pref(\"network.proxy.http_port\", 8080);\r\n"
             "user_pref(\"network.proxy.ftp\", \"f.example\");\r\n"
             "user_pref(\"network.proxy.ftp_port\", 21);\r\n"
             "user_pref(\"network.proxy.ssl\", \"s.example\");\r\n"
             "user_pref(\"network.proxy.ssl_port\", 443);\r\n"
             "user_pref(\"network.proxy.socks\", \"k.example\");\r\n"
             "user_pref(\"network.proxy.socks_port\", 1080);\r\n"
             "user_pref(\"network.proxy.gopher\", \"g.example\");\r\n"
             "user_pref(\"network.proxy.gopher_port\", 70);\r\n"
             "user_pref(\"network.proxy.no_proxies_on\", \"a,b\");\r\n"
             "user_pref(\"network.proxy.autoconfig_url\", \"http://wpad/proxy.pac\");\r\n"
             "user_pref(\"browser.startup.homepage\", \"https://home.example/\");\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectApplyWrites(c.prefs, c.changes, c.written);
    }
}

// Another program or a hand edit may write the values as element text in place
// of CDATA: the profile is applied the same, and so is its backup.
TEST_F(FirefoxPlugin, AProfileAppliesAlikeWithItsValuesAsElementTextOrCData) {
    const std::string written = SmallPrefs() + kShareOff + "user_pref(\"network.proxy.http\", \"h.example\");\r\n" +
                                "user_pref(\"network.proxy.http_port\", 8080);\r\n" + kNoExceptions + kNoScript;
    Values target = SmallPrefsState(profile.Path(), {{L"proxy/http/server", L"h.example"}, {L"proxy/http/port", L"8080"}});
    for (ValueForm form : {ValueForm::kCData, ValueForm::kText}) {
        SCOPED_TRACE(FormName(form));
        ASSERT_TRUE(profile.WritePrefs(SmallPrefs()));
        std::optional<std::wstring> result =
            plugin.ApplyConfig(WithValuesAs(form, ConfigXml({target.begin(), target.end()})));
        ASSERT_TRUE(result);
        EXPECT_EQ(profile.ReadPrefs(), written);
        EXPECT_TRUE(plugin.ApplyConfig(WithValuesAs(form, BackupOf(*result))));
        EXPECT_EQ(profile.ReadPrefs(), SmallPrefs()) << "the backup gives the file back";
    }
}

TEST_F(FirefoxPlugin, ATargetThatIsTheStateFoundWritesNothing) {
    const std::string realistic = RealisticPrefsJs();
    ASSERT_TRUE(profile.WritePrefs(realistic));
    std::optional<std::wstring> detected = Detect();
    ASSERT_TRUE(detected);
    EXPECT_FALSE(plugin.ApplyConfig(*detected));
    // The same, with the settings as a profile carries them.
    EXPECT_FALSE(plugin.ApplyConfig(L"<plugin><pid>{BFE0F865-C9B3-4fef-AE1A-A2F9F0F3398D}</pid><enabled>1</enabled>" +
                                    detected->substr(std::wstring(L"<plugin>").size())));
    EXPECT_TRUE(profile.ReadPrefs() == realistic);

    // A list that differs only in how its entries are separated changes no byte.
    const std::string listed =
        SmallPrefs() + kShareOff + "user_pref(\"network.proxy.no_proxies_on\", \"a,b\");\r\n" + kNoScript;
    ASSERT_TRUE(profile.WritePrefs(listed));
    EXPECT_FALSE(Apply(SmallPrefsState(profile.Path(), {{L"proxy/exceptions/list", L"a\r\nb"}})));
    EXPECT_TRUE(profile.ReadPrefs() == listed);
    EXPECT_EQ(FindFiles(profile.Path() + L"\\*").size(), 1u) << "no temporary file is left";
}

TEST_F(FirefoxPlugin, AnApplyLeavesEveryLineItDoesNotChangeByteForByte) {
    const std::string before = RealisticPrefsJs();
    ASSERT_TRUE(profile.WritePrefs(before));
    std::optional<std::wstring> detected = Detect();
    ASSERT_TRUE(detected);
    Values target = ValuesOf(*detected);
    target[L"proxy/http/server"] = L"proxy.example.org";
    target[L"proxy/http/port"] = L"3128";
    target[L"general/home_page"] = L"https://новый.example/?q=\"x\"";
    ASSERT_TRUE(Apply(target));

    const std::string after = profile.ReadPrefs();
    const std::vector<std::string> expectedChanges = {
        "user_pref(\"browser.startup.homepage\", \"https://\xD0\xBD\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9.example/?q=\\\"x\\\"\");",
        "user_pref(\"network.proxy.share_proxy_settings\", false);",
        "user_pref(\"network.proxy.http\", \"proxy.example.org\");",
        "user_pref(\"network.proxy.http_port\", 3128);",
        "user_pref(\"network.proxy.autoconfig_url\", \"\");",
    };
    std::vector<std::string> expected = Lines(before);
    std::replace(expected.begin(), expected.end(), LineOf(before, "browser.startup.homepage"), expectedChanges[0]);
    expected.insert(expected.end(), expectedChanges.begin() + 1, expectedChanges.end());
    EXPECT_TRUE(Lines(after) == expected);
    for (size_t feed = after.find('\n'); feed != std::string::npos; feed = after.find('\n', feed + 1))
        ASSERT_EQ(after[feed - 1], '\r') << "every line ends as the browser ends it";

    PrefList prefs = Prefs();
    std::wstring json;
    ASSERT_EQ(GetPrefString(Utf8ToWide(kJsonPref), prefs, json), 1);
    EXPECT_TRUE(IsJson(json)) << WideToUtf8(json);
    EXPECT_EQ(LineOf(after, kJsonPref), LineOf(before, kJsonPref));
}

// A backup stored by an earlier version holds the settings alone: the restore
// writes them as an apply would.
TEST_F(FirefoxPlugin, ABackupWithoutItsKeptLinesRestoresTheSettings) {
    const std::string before = RealisticPrefsJs();
    ASSERT_TRUE(profile.WritePrefs(before));
    std::optional<std::wstring> detected = Detect();
    ASSERT_TRUE(detected);
    std::optional<std::wstring> result =
        Apply({{L"connection/type", L"2"},
               {L"proxy/configuration_script", L"http://wpad.example/proxy.pac"},
               {L"proxy/http/server", L"proxy.example.org"},
               {L"proxy/http/port", L"3128"},
               {L"proxy/use_same", L"1"},
               {L"proxy/exceptions/list", L"intranet"},
               {L"general/set_home_page", L"1"},
               {L"general/home_page", L"about:blank"}});
    ASSERT_TRUE(result);
    ASSERT_NE(profile.ReadPrefs(), before);

    const Values settings = SettingsOf(BackupOf(*result));
    ASSERT_LT(settings.size(), ValuesOf(BackupOf(*result)).size()) << "the backup keeps the lines it replaced";
    ASSERT_TRUE(plugin.ApplyConfig(ConfigXml({settings.begin(), settings.end()})));
    const std::string restored = profile.ReadPrefs();
    for (const char* name :
         {"network.proxy.type", "network.proxy.ftp", "network.proxy.ftp_port", "browser.startup.homepage"})
        EXPECT_EQ(LineOf(restored, name), LineOf(before, name)) << name;
    for (const char* name : {"network.proxy.http", "network.proxy.http_port", "browser.startup.page"})
        EXPECT_EQ(LineOf(restored, name), "") << name;
    // The exceptions come back in the plug-in's spelling, and the start page
    // as the browser's default (the home page).
    EXPECT_EQ(LineOf(restored, "network.proxy.no_proxies_on"),
              R"(user_pref("network.proxy.no_proxies_on", "localhost,127.0.0.1");)");
    EXPECT_EQ(ValuesOf(*Detect()), ValuesOf(*detected));
}

// Files of every shape, each applied with targets that set, clear and leave
// the home page and the proxies, then the backup applied: the file comes back
// byte for byte, and the apply changed no line but those of the preferences
// it sets.
TEST_F(FirefoxPlugin, ApplyAndRestoreGiveEveryFileBackByteForByte) {
    const std::string homePage = "user_pref(\"browser.startup.homepage\", \"https://old.example/?q=%41-b\");\n";
    std::vector<std::pair<std::string, std::string>> files = {
        {"the browser's own", RealisticPrefsJs()},
        {"nothing of ours", std::string(kHeader) + kOther},
        {"a last line without an end", std::string(kHeader) + "user_pref(\"z.other\", true);"},
        {"empty", ""},
        {"lines ended by a lone CR", "// c\ruser_pref(\"network.proxy.type\", 1);\ruser_pref(\"z\", 1);\r"},
        {"UTF-16", "\xFF\xFE" + Utf16(Utf8ToWide(SmallPrefs()))},
        {"UTF-16 big-endian without its mark", Utf16(Utf8ToWide(std::string(kHeader) + kType + kOther), true)},
        {"preferences inside comments and set twice",
         "/*\nuser_pref(\"network.proxy.type\", 2);\nuser_pref(\"browser.startup.page\", 0);\n*/\n"
         "user_pref(\"network.proxy.type\", 4);\n" + homePage + "user_pref(\"network.proxy.type\", 1); /* last */\n" +
             "user_pref(\"browser.startup.homepage\", \"https://later.example/\");\n// user_pref(\"network.proxy.http\", \"x\");\n"},
        {"spelled otherwise, the last line without an end",
         "user_pref('network.proxy.type',1) ;// mine\r\nuser_pref(\"network.proxy.share_proxy_settings\", TRUE);\r\n"
         "user_pref(\"network.proxy.no_proxies_on\", \"a, b\");\r\nuser_pref(\"network.proxy.http\", 'h\\x41');\r\n"
         "user_pref(\"network.proxy.http_port\", 0080);"},
    };
    // The start page and the home page in every pairing: missing, a number, a
    // string, commented out.
    const std::string startPages[] = {"", "user_pref(\"browser.startup.page\", 0);\n",
                                      "user_pref(\"browser.startup.page\", 1);\n", "user_pref(\"browser.startup.page\", 3);\n"};
    const std::string homePages[] = {"", homePage, "user_pref(\"browser.startup.homepage\", 5);\n",
                                     "// user_pref(\"browser.startup.homepage\", \"https://c.example/\");\n"};
    for (const std::string& start : startPages)
        for (const std::string& home : homePages)
            files.push_back({"start page " + start + ", home page " + home, home + kOther + start});

    const Values targets[] = {
        {{L"connection/type", L"1"}, {L"proxy/use_same", L"1"}, {L"proxy/http/server", L"proxy.example.org"},
         {L"proxy/http/port", L"3128"}, {L"proxy/exceptions/list", L"intranet;localhost"},
         {L"proxy/configuration_script", L"http://wpad/"}, {L"general/set_home_page", L"1"},
         {L"general/home_page", L"https://new.example/"}},
        {{L"connection/type", L"0"}, {L"general/set_home_page", L"1"}, {L"general/home_page", L"about:blank"}},
        {{L"connection/type", L"4"}, {L"general/set_home_page", L"0"}, {L"general/home_page", L"https://unused.example/"}},
    };
    const std::vector<std::wstring> applied = AppliedPrefNames();
    auto otherLines = [&](const PrefList& prefs) {
        std::vector<std::string> lines;
        for (const PREF_ITEM& item : prefs.items)
            if (std::none_of(applied.begin(), applied.end(), [&](const std::wstring& name) { return IsPrefNamed(item, name); }))
                lines.push_back(item.line);
        return lines;
    };
    for (const auto& [what, before] : files) {
        for (size_t t = 0; t < std::size(targets); ++t) {
            SCOPED_TRACE(what + ", target " + std::to_string(t));
            ASSERT_TRUE(profile.WritePrefs(before));
            const PrefList original = Prefs();
            std::optional<std::wstring> result = Apply(Detected(profile.Path(), targets[t]));
            if (!result) {
                // The file says what the target says already (a blank start page, no proxy).
                EXPECT_EQ(ValuesOf(*Detect()), Detected(profile.Path(), targets[t]));
                EXPECT_TRUE(profile.ReadPrefs() == before);
                continue;
            }
            EXPECT_EQ(otherLines(Prefs()), otherLines(original));
            ASSERT_TRUE(plugin.ApplyConfig(BackupOf(*result)));
            EXPECT_TRUE(profile.ReadPrefs() == before);
        }
    }
}

TEST_F(FirefoxPlugin, AProfileCannotAddAPreferenceOfItsOwn) {
    const std::wstring hostile = LR"(x"); user_pref("evil", 1); //)";
    ASSERT_TRUE(profile.WritePrefs(SmallPrefs()));
    ASSERT_TRUE(Apply(SmallPrefsState(profile.Path(), {{L"general/home_page", hostile}})));
    std::string written = profile.ReadPrefs();
    EXPECT_EQ(LineOf(written, "browser.startup.homepage"),
              R"(user_pref("browser.startup.homepage", "x\"); user_pref(\"evil\", 1); //");)");
    PrefList prefs = Prefs();
    EXPECT_EQ(FindPref(prefs, L"evil"), -1);
    std::wstring page;
    GetPrefString(L"browser.startup.homepage", prefs, page);
    EXPECT_EQ(page, hostile);

    // A line break would end the string's line: such values are not written.
    ASSERT_TRUE(profile.WritePrefs(SmallPrefs()));
    ASSERT_TRUE(Apply(SmallPrefsState(profile.Path(), {{L"general/home_page", L"https://a/\r\nuser_pref(\"evil\", 1);"},
                                                       {L"proxy/http/server", L"h\nuser_pref(\"evil\", 2);"},
                                                       {L"proxy/configuration_script", L"http://wpad/"}})));
    written = profile.ReadPrefs();
    EXPECT_EQ(written.find("evil"), std::string::npos) << written;
    EXPECT_EQ(LineOf(written, "browser.startup.homepage") + "\r\n", kHomePage);
    EXPECT_EQ(LineOf(written, "browser.startup.page") + "\r\n", kStartupPage);
    EXPECT_EQ(LineOf(written, "network.proxy.autoconfig_url"), R"(user_pref("network.proxy.autoconfig_url", "http://wpad/");)");
}

TEST_F(FirefoxPlugin, WithoutAPreferenceFileTheApplyChangesNothingAndSaysSo) {
    EXPECT_FALSE(plugin.ApplyConfig(L""));
    EXPECT_FALSE(plugin.ApplyConfig(ConfigXml({{L"connection/type", L"1"}}))) << "no folder";
    ASSERT_TRUE(plugin.GetInfo(1049));
    std::optional<std::wstring> result = Apply({{L"connection/type", L"1"}});
    EXPECT_EQ(ErrorsOf(result), L"Не удаётся прочитать файл настроек «" + profile.PrefsPath() +
                                    L"»: настройки Firefox не применены");
    EXPECT_TRUE(ValuesOf(BackupOf(result)).empty()) << "nothing to restore";
    EXPECT_FALSE(FileExists(profile.PrefsPath()));
}

// A file another program holds, or one the user made read-only, is left as
// it was, and the result names it.
TEST_F(FirefoxPlugin, AnApplyThatCannotWriteTheFileSaysSo) {
    const std::string prefs = SmallPrefs();
    ASSERT_TRUE(profile.WritePrefs(prefs));
    ASSERT_TRUE(plugin.GetInfo(0));
    const std::wstring error = L"The preference file \"" + profile.PrefsPath() +
                               L"\" cannot be written (it is read-only or another program holds it): "
                               L"the Firefox settings were not applied";
    const Values target = SmallPrefsState(profile.Path(), {{L"connection/type", L"0"}});
    HANDLE holder = CreateFileW(profile.PrefsPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    std::optional<std::wstring> result = Apply(target);
    CloseHandle(holder);
    EXPECT_EQ(ErrorsOf(result), error);
    EXPECT_TRUE(ValuesOf(BackupOf(result)).empty());

    ASSERT_TRUE(SetFileAttributesW(profile.PrefsPath().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(ErrorsOf(Apply(target)), error);
    SetFileAttributesW(profile.PrefsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(profile.ReadPrefs(), prefs);
    EXPECT_EQ(FindFiles(profile.Path() + L"\\*").size(), 1u) << "no temporary file is left";
}

TEST_F(FirefoxPlugin, AUnicodeHomePageIsWrittenAsUtf8WhateverTheLocale) {
    ASSERT_TRUE(profile.WritePrefs(SmallPrefs()));
    const std::wstring page = L"https://пример.рф/日本/ü";
    ASSERT_TRUE(Apply(SmallPrefsState(profile.Path(), {{L"general/home_page", page}})));
    EXPECT_EQ(LineOf(profile.ReadPrefs(), "browser.startup.homepage"),
              "user_pref(\"browser.startup.homepage\", \"" + WideToUtf8(page) + "\");");
    EXPECT_EQ(ValuesOf(*Detect())[L"general/home_page"], page);
}

TEST_F(FirefoxPlugin, TheSummaryShowsTheHomePageAndTheProxyEscaped) {
    std::optional<std::wstring> summary = plugin.GetConfigInfo(ConfigXml({
        {L"general/home_page", L"https://a.example/?x=1&y=<2>"},
        {L"proxy/http/server", L"proxy\"one\""},
        {L"proxy/http/port", L"3128"},
        {L"proxy/exceptions/list", L";intranet;<local>\r\nlocalhost;"},
    }));
    ASSERT_TRUE(summary);
    EXPECT_EQ(*summary,
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th colspan='2'>General</th></tr>"
              L"<tr><td>Home page</td><td>https://a.example/?x=1&amp;y=&lt;2&gt;</td></tr></table><br/><br/>"
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th colspan='2'>Connection</th></tr>"
              L"<tr><td>Automatic proxy configuration URL:</td><td>No</td></tr>"
              L"<tr><td>Use proxy server</td><td>Yes</td></tr>"
              L"<tr><td>Server:</td><td>proxy&quot;one&quot;</td></tr><tr><td>Port:</td><td>3128</td></tr>"
              L"<tr><td>Do not use proxy server for addresses beginning with:</td>"
              L"<td>intranet<br/>&lt;local&gt;<br/>localhost</td></tr></table>");

    summary = plugin.GetConfigInfo(ConfigXml({{L"proxy/configuration_script", L"http://wpad/proxy.pac"}, {L"proxy/http/server", L""}}), 1049);
    ASSERT_TRUE(summary);
    EXPECT_NE(summary->find(L"<tr><td>URL автоматической настройки прокси:</td><td>http://wpad/proxy.pac</td></tr>"
                            L"<tr><td>Использовать прокси-сервер</td><td>Нет</td></tr></table>"),
              std::wstring::npos)
        << WideToUtf8(*summary);
}

}  // namespace
}  // namespace vx::testing
