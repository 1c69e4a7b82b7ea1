// The Chrome plug-in's test build driven through its exports on a
// FakeInternet and on the default profile's Preferences file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chrome_preferences.h"
#include "chrome_fixture.h"
#include "text/text_encoding.h"

namespace vx::testing {
namespace {

using Values = CConfigStore::ValueMap;
using Log = std::vector<std::wstring>;

// What detect reports for a LAN with the options given and no Preferences.
Values DetectedState(const Values& changes = {}) {
    Values values = {{L"proxy/use_configuration_script", L"0"}, {L"proxy/auto_detect", L"0"},
                     {L"proxy/enable", L"0"},                    {L"proxy/bypass_for_local", L"0"},
                     {L"proxy/exceptions/enable", L"0"},         {L"proxy/exceptions/list", L""}};
    for (const auto& [path, value] : changes) values[path] = value;
    return values;
}

// A whole target, as the pages save one: every key, with the changes given.
Values Target(const Values& changes) {
    Values values = {{L"general/set_home_page", L"0"}, {L"general/home_page", L""}, {L"dial/mode", L"1"},
                     {L"dial/connection", L""}, {L"proxy/auto_detect", L"0"}, {L"proxy/use_configuration_script", L"0"},
                     {L"proxy/configuration_script", L""}, {L"proxy/enable", L"0"}, {L"proxy/bypass_for_local", L"0"},
                     {L"proxy/use_same", L"1"}, {L"proxy/socks", L""}, {L"proxy/socks/port", L""},
                     {L"proxy/exceptions/enable", L"0"}, {L"proxy/exceptions/list", L""}};
    for (const wchar_t* protocol : {L"http", L"https", L"ftp"}) {
        values[std::wstring(L"proxy/") + protocol + L"/server"] = L"";
        values[std::wstring(L"proxy/") + protocol + L"/port"] = L"";
    }
    for (const auto& [path, value] : changes) values[path] = value;
    return values;
}

std::wstring Xml(const Values& values) { return ConfigXml({values.begin(), values.end()}); }

class ChromePlugin : public ChromePluginTest {
protected:
    std::optional<std::wstring> Apply(const Values& target) { return plugin_.ApplyConfig(Xml(target)); }
    std::optional<Values> Detect() {
        std::optional<std::wstring> xml = plugin_.DetectConfig();
        if (!xml) return std::nullopt;
        return ValuesOf(*xml);
    }
};

TEST_F(ChromePlugin, ApplyWritesTheOptionsOfTheTargetInThreeCalls) {
    struct Case {
        const char* what;
        Values target;
        Log calls;
    } cases[] = {
        {"one proxy for all",
         {{L"proxy/enable", L"1"}, {L"proxy/http/server", L"proxy"}, {L"proxy/http/port", L"8080"}},
         {L"set LAN flags=3 bypass=-", L"set LAN server=proxy:8080", L"notify"}},
        {"a proxy per protocol, those without a server left out",
         {{L"proxy/enable", L"1"}, {L"proxy/use_same", L"0"}, {L"proxy/http/server", L"h"}, {L"proxy/http/port", L"1"},
          {L"proxy/https/port", L"443"}, {L"proxy/ftp/server", L"f"}, {L"proxy/ftp/port", L"21"},
          {L"proxy/socks", L"s"}, {L"proxy/socks/port", L"1080"}},
         {L"set LAN flags=3 bypass=-", L"set LAN server=http=h:1;ftp=f:21;socks=s:1080", L"notify"}},
        {"exceptions and local addresses, inner empty entries kept",
         {{L"proxy/exceptions/enable", L"1"}, {L"proxy/exceptions/list", L"a.com;b.com;"},
          {L"proxy/bypass_for_local", L"1"}},
         {L"set LAN flags=1 bypass=a.com;b.com;;<local>", L"notify"}},
        {"exceptions typed on separate lines",
         {{L"proxy/exceptions/enable", L"1"}, {L"proxy/exceptions/list", L";intranet\r\n\r\nlocalhost\n10.*\r\n"}},
         {L"set LAN flags=1 bypass=intranet;localhost;10.*", L"notify"}},
        {"local addresses without the list",
         {{L"proxy/exceptions/enable", L"0"}, {L"proxy/exceptions/list", L"intranet"}, {L"proxy/bypass_for_local", L"1"}},
         {L"set LAN flags=1 bypass=<local>", L"notify"}},
        {"no proxy, a script and detection",
         {{L"proxy/auto_detect", L"1"}, {L"proxy/use_configuration_script", L"1"},
          {L"proxy/configuration_script", L"http://wpad/proxy.pac"}},
         {L"set LAN flags=13 bypass=-", L"set LAN url=http://wpad/proxy.pac", L"notify"}},
        {"a script without its address",
         {{L"proxy/use_configuration_script", L"1"}, {L"proxy/configuration_script", L""}, {L"proxy/enable", L"1"},
          {L"proxy/http/server", L"p"}, {L"proxy/http/port", L"80"}},
         {L"set LAN flags=7 bypass=-", L"set LAN server=p:80", L"notify"}},
        {"dial whenever there is no network, no entry named: the LAN",
         {{L"dial/mode", L"2"}, {L"dial/connection", L""}, {L"proxy/auto_detect", L"1"}},
         {L"set LAN flags=9 bypass=-", L"notify"}},
        {"always dial an entry",
         {{L"dial/mode", L"4"}, {L"dial/connection", L"Office VPN"}, {L"proxy/auto_detect", L"1"}},
         {L"set Office VPN flags=9 bypass=-", L"notify"}},
        {"never dial: the LAN, whatever entry is named",
         {{L"dial/mode", L"1"}, {L"dial/connection", L"Office VPN"}, {L"proxy/auto_detect", L"1"}},
         {L"set LAN flags=9 bypass=-", L"notify"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        internet_.connections.clear();
        EXPECT_TRUE(Apply(Target(c.target)));
        EXPECT_EQ(internet_.TakeLog(), c.calls);
    }
}

TEST_F(ChromePlugin, FailedWritesAreNotNotifiedAndAllFailedGiveNoText) {
    const Values target = {{L"proxy/enable", L"1"}, {L"proxy/http/server", L"proxy"}, {L"proxy/http/port", L"8080"}};
    internet_.failingOption = INTERNET_PER_CONN_PROXY_SERVER;
    EXPECT_TRUE(Apply(target)) << "the flags were written";
    EXPECT_EQ(internet_.TakeLog(), (Log{L"set LAN flags=3 bypass=-", L"set LAN server=proxy:8080"}));

    internet_.failingOption = 0;
    internet_.setFails = true;
    internet_.connections.clear();
    EXPECT_FALSE(Apply(target));
    EXPECT_EQ(internet_.TakeLog().size(), 2u);

    // Options that cannot be read are not written over.
    internet_.setFails = false;
    internet_.queryFails = true;
    EXPECT_FALSE(Apply(target));
    EXPECT_FALSE(Detect());
    EXPECT_TRUE(internet_.TakeLog().empty());
}

TEST_F(ChromePlugin, DetectReadsTheServersFlagsAndBypassList) {
    struct Case {
        DWORD flags;
        std::optional<std::wstring> server, bypass, url;
        Values changes;
    } cases[] = {
        {3, L"host:3128", std::nullopt, std::nullopt,
         {{L"proxy/enable", L"1"}, {L"proxy/use_same", L"1"}, {L"proxy/http/server", L"host"}, {L"proxy/http/port", L"3128"}}},
        {1, L"http=h:1;ftp=f:2", std::nullopt, std::nullopt,
         {{L"proxy/use_same", L"0"}, {L"proxy/http/server", L"h"}, {L"proxy/http/port", L"1"},
          {L"proxy/ftp/server", L"f"}, {L"proxy/ftp/port", L"2"}}},
        {3, L" http = h:1 ; HTTPS=s:443; socks=k:1080;gopher=g:70", std::nullopt, std::nullopt,
         {{L"proxy/enable", L"1"}, {L"proxy/use_same", L"0"}, {L"proxy/http/server", L"h"}, {L"proxy/http/port", L"1"},
          {L"proxy/https/server", L"s"}, {L"proxy/https/port", L"443"}, {L"proxy/socks", L"k"},
          {L"proxy/socks/port", L"1080"}}},
        {3, L"[::1]:80", std::nullopt, std::nullopt, {{L"proxy/enable", L"1"}, {L"proxy/use_same", L"1"}}},
        {3, L"h:1:2", std::nullopt, std::nullopt, {{L"proxy/enable", L"1"}, {L"proxy/use_same", L"1"}}},
        {1, std::nullopt, L"<local>", std::nullopt, {{L"proxy/bypass_for_local", L"1"}}},
        {1, std::nullopt, L"intranet;<local>;10.*;", std::nullopt,
         {{L"proxy/bypass_for_local", L"1"}, {L"proxy/exceptions/enable", L"1"}, {L"proxy/exceptions/list", L"intranet;;10.*"}}},
        {1, std::nullopt, L"intranet;localhost", std::nullopt,
         {{L"proxy/exceptions/enable", L"1"}, {L"proxy/exceptions/list", L"intranet;localhost"}}},
        {13, std::nullopt, std::nullopt, L"http://wpad/proxy.pac",
         {{L"proxy/auto_detect", L"1"}, {L"proxy/use_configuration_script", L"1"},
          {L"proxy/configuration_script", L"http://wpad/proxy.pac"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.server.value_or(c.bypass.value_or(L"-"))));
        internet_.connections[L""] = ConnectionProxyState{c.flags, c.server, c.bypass, c.url};
        std::optional<Values> detected = Detect();
        ASSERT_TRUE(detected);
        EXPECT_EQ(*detected, DetectedState(c.changes));
        EXPECT_EQ(ValuesOf(plugin_.GetConfig().value_or(L"")), *detected) << "the settings become what detect found";
    }
}

TEST_F(ChromePlugin, ATargetThatAgreesWithWhatIsDetectedChangesNothing) {
    internet_.connections[L""] = ConnectionProxyState{3, L"host:3128", L"intranet;<local>", std::nullopt};
    std::optional<Values> detected = Detect();
    ASSERT_TRUE(detected);
    Values target = *detected;
    // Keys that detect does not report make no difference.
    target[L"general/home_page"] = L"https://start.example.org/";
    target[L"dial/mode"] = L"2";
    target[L"proxy/https/server"] = L"other";
    EXPECT_FALSE(Apply(target));
    EXPECT_TRUE(internet_.TakeLog().empty());
}

TEST_F(ChromePlugin, TheBackupRestoresTheDialUpEntryTheApplyChanged) {
    const ConnectionProxyState lan{1, std::nullopt, std::nullopt, std::nullopt};
    const ConnectionProxyState office{3, L"old.example:3128", L"intranet;<local>", std::nullopt};
    internet_.connections[L""] = lan;
    internet_.connections[L"Office VPN"] = office;
    std::optional<std::wstring> result = Apply({{L"dial/mode", L"4"},
                                                {L"dial/connection", L"Office VPN"},
                                                {L"proxy/enable", L"1"},
                                                {L"proxy/http/server", L"new.example"},
                                                {L"proxy/http/port", L"8080"},
                                                {L"proxy/exceptions/enable", L"0"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(internet_.TakeLog(),
              (Log{L"set Office VPN flags=3 bypass=-", L"set Office VPN server=new.example:8080", L"notify"}));
    const std::wstring backup = BackupOf(*result);
    const Values saved = ValuesOf(backup);
    EXPECT_EQ(saved.at(L"dial/mode"), L"4");
    EXPECT_EQ(saved.at(L"dial/connection"), L"Office VPN");

    // Restoring writes the same entry back as it was, its list and local addresses included.
    ASSERT_TRUE(plugin_.ApplyConfig(backup));
    EXPECT_EQ(internet_.TakeLog(), (Log{L"set Office VPN flags=3 bypass=intranet;<local>",
                                        L"set Office VPN server=old.example:3128", L"notify"}));
    EXPECT_EQ(internet_.connections[L"Office VPN"].bypass, office.bypass);
    EXPECT_EQ(internet_.connections[L"Office VPN"].server, office.server);
    EXPECT_EQ(internet_.connections[L""].flags, lan.flags) << "the LAN was never touched";
}

TEST_F(ChromePlugin, TheSummaryShowsTheSettingsEscaped) {
    std::optional<std::wstring> off = plugin_.GetConfigInfo(Xml({{L"general/home_page", L"https://a.example/?x=<1>&y"},
                                                                 {L"proxy/auto_detect", L"1"}}));
    ASSERT_TRUE(off);
    EXPECT_EQ(*off,
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th colspan='2'>General</th></tr>"
              L"<tr><td>Home page</td><td>https://a.example/?x=&lt;1&gt;&amp;y</td></tr></table><br/><br/>"
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th colspan='2'>Connection</th></tr>"
              L"<tr><td>Automatically detect settings</td><td>Yes</td></tr>"
              L"<tr><td>Use automatic configuration script</td><td>No</td></tr>"
              L"<tr><td>Use proxy server</td><td>No</td></tr></table>");
    std::optional<std::wstring> on = plugin_.GetConfigInfo(
        Xml({{L"general/home_page", L""},
             {L"proxy/auto_detect", L"0"},
             {L"proxy/use_configuration_script", L"1"},
             {L"proxy/configuration_script", L"http://wpad/\"a\".pac"},
             {L"proxy/enable", L"1"},
             {L"proxy/http/server", L"<proxy>"},
             {L"proxy/http/port", L"8080"},
             {L"proxy/bypass_for_local", L"1"},
             {L"proxy/exceptions/list", L";a&b\r\n\r\nc;;d;"}}),
        1049);
    ASSERT_TRUE(on);
    EXPECT_NE(on->find(L"<tr><td>Использовать сценарий автоматической настройки</td><td>http://wpad/&quot;a&quot;.pac</td></tr>"
                       L"<tr><td>Использовать прокси-сервер</td><td>Да</td></tr>"
                       L"<tr><td>Сервер:</td><td>&lt;proxy&gt;</td></tr><tr><td>Порт:</td><td>8080</td></tr>"
                       L"<tr><td>Не использовать прокси-сервер для локальных адресов</td><td>Да</td></tr>"
                       L"<tr><td>Не использовать прокси-сервер для адресов, начинающихся с:</td>"
                       L"<td>a&amp;b<br/>c<br/><br/>d</td></tr></table>"),
              std::wstring::npos)
        << WideToUtf8(*on);
}

// A Preferences file shaped like the browser's: one long line, numbers of
// every form, escaped and non-ASCII strings, nested objects and arrays.
std::string BrowserPreferences(std::string_view homePageMember) {
    std::string json =
        R"({"account_tracker_service_last_update":"13349999999999999","alternate_error_pages":{"backup":true},)"
        R"("autofill":{"orphan_rows_removed":true},"browser":{"has_seen_welcome_page":false,"window_placement":)"
        R"({"bottom":1050,"left":-8,"maximized":true,"right":1928,"top":-8,"work_area_bottom":1040}},)"
        R"("countryid_at_install":21843,"default_search_provider_data":{"template_url_data":{"keyword":"ya.ru",)"
        R"("short_name":"\u042f\u043d\u0434\u0435\u043a\u0441","url":"https://ya.ru/search/?text={searchTerms}"}},)"
        R"("domain_diversity":{"last_reporting_timestamp":"13350000000000000"},)"
        R"("download":{"default_directory":"C:\\Users\\Андрей\\Downloads\\","directory_upgrade":true},)"
        R"("extensions":{"last_chrome_version":"120.0.6099.130","settings":{"ahfgeienlihckogmohjhadlkjgocpleb":)"
        R"({"active_permissions":{"api":["management","system.display"],"explicit_host":[],"manifest_permissions":[]},)"
        R"("creation_flags":1,"first_install_time":"13340000000000001","location":5,"was_installed_by_default":false}}},)"
        R"("gaia_cookie":{"changed_time":1702468800.123456,"hash":"2jmj7l5rSw0yVb/vlWAYkK/YBwk="},)"
        R"("intl":{"selected_languages":"ru,en-US,en"},"media":{"engagement":{"schema_version":5}},)"
        R"("partition":{"per_host_zoom_levels":{"x":{"example.org":{"last_modified":"13349000000000000",)"
        R"("zoom_level":-1.5778829311823859}}}},"profile":{"avatar_index":26,"content_settings":{"pref_version":1},)"
        R"("exit_type":"Normal","name":"Пользователь \"1\"","tiny":1.0E-300,"huge":6.02214076e+23,)"
        R"("big_count":18446744073709551615,"negative":-9007199254740993},"session":{"restore_on_startup":4,)"
        R"("startup_urls":["https://mail.example.org/","https://news.example.org/?a=1&b=\"2\""]},)"
        R"("sync":{"requested":false},"translate_site_blacklist_with_time":{},"zerosuggest":{"cachedresults":)"
        R"(")]}'\n[\"\",[\"a\\\\b\"],[],[],{}]"}})";
    if (!homePageMember.empty()) json.insert(1, std::string(homePageMember) + ",");
    return json;
}

// Run again under a Russian code page: the file is UTF-8 whatever the locale.
TEST_F(ChromePlugin, TheHomePageChangesInPlaceAndEveryOtherByteStays) {
    ChromePreferences preferences;
    const std::string before = BrowserPreferences(R"("homepage":"https:\/\/old.example\/\u0434\u043e\u043c")");
    ASSERT_TRUE(preferences.Write(before));
    std::optional<Values> detected = Detect();
    ASSERT_TRUE(detected);
    EXPECT_EQ(detected->at(L"general/set_home_page"), L"1");
    EXPECT_EQ(detected->at(L"general/home_page"), L"https://old.example/дом");

    std::optional<std::wstring> result =
        Apply(DetectedState({{L"general/set_home_page", L"1"}, {L"general/home_page", L"https://start.example.org/новая"}}));
    ASSERT_TRUE(result);
    std::string expected = BrowserPreferences("\"homepage\":\"https://start.example.org/новая\"");
    expected.insert(expected.size() - 1, ",\"homepage_is_newtabpage\":false");
    EXPECT_EQ(preferences.Read(), expected);

    // The browser's file read once more gives the page back.
    detected = Detect();
    ASSERT_TRUE(detected);
    EXPECT_EQ(detected->at(L"general/home_page"), L"https://start.example.org/новая");

    ASSERT_TRUE(plugin_.ApplyConfig(BackupOf(*result)));
    EXPECT_EQ(preferences.Read(), before);
}

TEST_F(ChromePlugin, AHostileHomePageStaysOneString) {
    ChromePreferences preferences;
    ASSERT_TRUE(preferences.Write(R"({"homepage":"https://old.example/","homepage_is_newtabpage":true,"z":1})"));
    const std::wstring hostile = L"x\",\"evil\":{\"a\":1},\"y\":\"";
    ASSERT_TRUE(Apply(DetectedState({{L"general/set_home_page", L"1"}, {L"general/home_page", hostile}})));
    EXPECT_EQ(preferences.Read(),
              R"({"homepage":"x\",\"evil\":{\"a\":1},\"y\":\"","homepage_is_newtabpage":false,"z":1})");
    std::optional<Values> detected = Detect();
    ASSERT_TRUE(detected);
    EXPECT_EQ(detected->at(L"general/home_page"), hostile);
}

// Preferences files of every shape, each given a home page and then the
// backup applied: the file comes back byte for byte, and the apply changed
// nothing but the two members it writes.
TEST_F(ChromePlugin, ApplyAndRestoreGiveEveryFileBackByteForByte) {
    ChromePreferences preferences;
    const std::string files[] = {
        BrowserPreferences(""),
        BrowserPreferences(R"("homepage":"https://old.example/","homepage_is_newtabpage":true)"),
        "\xEF\xBB\xBF{\"homepage_is_newtabpage\":true,\"homepage\":null}",
        R"({"homepage":5,"a":[1,2]})",
        R"({"homepage":{"url":"https://x.example/"},"homepage_is_newtabpage":"yes"})",
        R"({"homepage":"https://first.example/","x":1,"homepage":"https://second.example/","x":2})",
        "{\r\n   \"b\": {\r\n      \"c\": 1\r\n   },\r\n   \"a\": \"x\"\r\n}",
        "{}",
        R"({"homepage":"https://new.example/","homepage_is_newtabpage":true})",
    };
    // The proxy differs too: a file without a home page gives detect nothing to compare it with.
    const Values target = DetectedState(
        {{L"proxy/auto_detect", L"1"}, {L"general/set_home_page", L"1"}, {L"general/home_page", L"https://new.example/"}});
    auto others = [](const std::string& text) {
        PreferencesFile file;
        EXPECT_TRUE(ParsePreferences(text, file));
        RemoveMember(file, "homepage");
        RemoveMember(file, "homepage_is_newtabpage");
        return file.text;
    };
    for (const std::string& before : files) {
        SCOPED_TRACE(before.substr(0, 80));
        internet_.connections.clear();
        ASSERT_TRUE(preferences.Write(before));
        std::optional<std::wstring> result = Apply(target);
        ASSERT_TRUE(result);
        const std::string applied = preferences.Read();
        EXPECT_EQ(others(applied), others(before));
        std::wstring page;
        PreferencesFile file;
        ASSERT_TRUE(LoadPreferences(preferences.Path(), file));
        EXPECT_TRUE(GetHomePage(file.root, page) && page == L"https://new.example/");
        EXPECT_EQ(MemberText(file, "homepage_is_newtabpage"), "false");

        ASSERT_TRUE(plugin_.ApplyConfig(BackupOf(*result)));
        EXPECT_EQ(preferences.Read(), before);
    }
}

// A Preferences file another program holds is left as it was and named in
// the errors; the proxy options are written all the same.
TEST_F(ChromePlugin, AHomePageThatCannotBeWrittenIsNamedInTheErrors) {
    ChromePreferences preferences;
    const std::string before = R"({"homepage":"https://old.example/"})";
    ASSERT_TRUE(preferences.Write(before));
    ASSERT_TRUE(plugin_.GetInfo(0));
    HANDLE holder = CreateFileW(preferences.Path().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    std::optional<std::wstring> result = Apply(DetectedState(
        {{L"proxy/auto_detect", L"1"}, {L"general/set_home_page", L"1"}, {L"general/home_page", L"https://new.example/"}}));
    CloseHandle(holder);
    ASSERT_TRUE(result);
    EXPECT_NE(result->find(L"<errors>The preference file &quot;" + preferences.Path() +
                           L"&quot; cannot be written (it is read-only or another program holds it): "
                           L"the Chrome home page was not set</errors>"),
              std::wstring::npos)
        << WideToUtf8(*result);
    EXPECT_EQ(internet_.TakeLog(), (Log{L"set LAN flags=9 bypass=-", L"notify"}));
    EXPECT_EQ(preferences.Read(), before);
    EXPECT_EQ(ValuesOf(BackupOf(*result)).count(L"original/line1"), 0u) << "no member was changed";
}

TEST_F(ChromePlugin, AFileThatIsNotJsonOrMissingIsLeftAlone) {
    // Detection differs, so the options are written; the file is not.
    const Values target = DetectedState(
        {{L"proxy/auto_detect", L"1"}, {L"general/set_home_page", L"1"}, {L"general/home_page", L"https://start.example.org/"}});
    {
        ChromePreferences preferences;
        const std::string broken = R"({"homepage":"https://old.example/","x":[1,2)";
        ASSERT_TRUE(preferences.Write(broken));
        std::optional<Values> detected = Detect();
        ASSERT_TRUE(detected) << "the proxy options are still detected";
        EXPECT_EQ(detected->count(L"general/home_page"), 0u);
        EXPECT_TRUE(Apply(target));
        EXPECT_EQ(preferences.Read(), broken);
    }
    internet_.connections.clear();
    ChromePreferences missing;
    ASSERT_TRUE(DeleteFileW(missing.Path().c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(Apply(target));
    EXPECT_EQ(GetFileAttributesW(missing.Path().c_str()), INVALID_FILE_ATTRIBUTES) << "no file is made";
}

}  // namespace
}  // namespace vx::testing
