// The built Opera plug-in driven through its exports on profile folders of the
// test's own under the user's application data folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "browser_plugin_fixture.h"
#include "opera_fixture.h"
#include "opera_settings.h"
#include "temp_dir.h"
#include "text/text_encoding.h"

namespace vx::testing {
namespace {

using Values = CConfigStore::ValueMap;

// What detect reports for a file without any proxy or home page, with the
// given changes.
Values Detected(const std::wstring& folder, const Values& changes = {}) {
    // Holds only what detect reports for such a file. set_home_page and each protocol's server and
    // port are left out, since detect reports them only when the file has a home page or a server
    // value.
    Values values = {
        {L"general/profiles_path", folder},   {L"general/home_page", L""},
        {L"proxy/use_for_local", L"0"},       {L"proxy/exceptions/enable", L"0"},
        {L"proxy/exceptions/list", L""},      {L"proxy/script/enable", L"0"},
        {L"proxy/script/url", L""},
    };
    // Every protocol's flag is reported, as 0 when its key is missing.
    for (const wchar_t* protocol : {L"http", L"https", L"ftp", L"gopher", L"wais"})
        values[std::wstring(L"proxy/") + protocol + L"/enable"] = L"0";
    // A change replaces a value or adds a key. An empty string added here stands for a key
    // reported as empty, not a missing one.
    for (const auto& [path, value] : changes) values[path] = value;
    return values;
}

// What detect reports for RealisticOperaPrefs().
Values RealisticState(const std::wstring& folder) {
    // "FTP server=ftp.example.org:2121" splits at ':' into server and port, and the file's home
    // page brings set_home_page 1.
    return Detected(folder, {{L"general/home_page", L"https://start.example.org/"},
                             {L"general/set_home_page", L"1"},
                             {L"proxy/ftp/enable", L"1"},
                             {L"proxy/ftp/server", L"ftp.example.org"},
                             {L"proxy/ftp/port", L"2121"},
                             {L"proxy/exceptions/enable", L"1"},
                             {L"proxy/exceptions/list", L"localhost;intranet"}});
}

// A small file with every key the plug-in maps.
std::string SmallPrefs() {
    // Its home page and [Proxy] keys match RealisticState, so a detect of this file reports the
    // same values as one of RealisticOperaPrefs().
    return std::string("Opera Preferences version 2.1\r\n"
                       "\r\n"
                       "[User Prefs]\r\n"
                       "Home URL=https://start.example.org/\r\n"
                       "\r\n"
                       "[Proxy]\r\n") +
           kOperaProxyKeys + "\r\n";
}

// The bytes with each line `from` (whole, without its line end) put as `to`.
std::string Replaced(std::string bytes, const std::vector<std::pair<std::string, std::string>>& lines) {
    for (const auto& [from, to] : lines) {
        // Searches for LF, the whole line and CR LF together. So "HTTP server=" matches only a
        // line that is exactly that, never "HTTP server=h:1". A line at the very start of the
        // bytes or without CR LF is not found, and only the first match changes.
        const size_t at = bytes.find("\n" + from + "\r\n");
        EXPECT_NE(at, std::string::npos) << from;
        // Replacing from at + 1 keeps the LF before the line and the CR LF after it.
        if (at != std::string::npos) bytes.replace(at + 1, from.size(), to);
    }
    return bytes;
}

// Every key an apply writes, in the order it adds them to a section that lacks
// them, as they read for a target without any proxy.
const std::string kProxyKeysOff =
    "Use HTTP=0\r\nHTTP server=\r\nUse HTTPS=0\r\nHTTPS server=\r\nUse FTP=0\r\nFTP server=\r\n"
    "Use GOPHER=0\r\nGOPHER server=\r\nUse WAIS=0\r\nWAIS server=\r\n"
    "Use Proxy On Local Names Check=0\r\nNo Proxy Servers Check=0\r\nNo Proxy Servers=\r\n"
    "Use Automatic Proxy Configuration=0\r\nAutomatic Proxy Configuration URL=\r\n";

// The lines of a text ended by CR LF, ended by `lineEnd` instead.
std::string LinesEndedBy(std::string text, const std::string& lineEnd) {
    // After each replacement the search resumes past the new line end, so a lineEnd that itself
    // contains CR LF is not replaced again.
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += lineEnd.size())
        text.replace(at, 2, lineEnd);
    return text;
}

class OperaPlugin : public BrowserPluginTest<OperaProfileFolder> {};

TEST_F(OperaPlugin, DetectReadsTheProxyAndHomePageOfTheFile) {
    ASSERT_TRUE(profile.WritePrefs(RealisticOperaPrefs()));
    std::optional<std::wstring> detected = Detect();
    ASSERT_TRUE(detected);
    EXPECT_EQ(ValuesOf(*detected), RealisticState(profile.Path()));
    EXPECT_EQ(plugin.GetConfig(), detected) << "the settings become what detect found";

    // A flag is set when the number read is 1: "1x" reads as 1 and counts, while 2 and -1 do not,
    // and " 1" counts once the blank is dropped. Keys match regardless of case or indent. ":80"
    // reports an empty server with port 80. In "h : 80" the blanks inside stay with the parts,
    // giving "h " and " 80"; only the blanks around the whole value go.
    const struct {
        const char* proxy;  // the [Proxy] section's lines
        Values changes;
    } cases[] = {
        {"HTTP server=h\r\n", {{L"proxy/http/server", L"h"}}},
        {"Use HTTP=1\r\nHTTP server=h:8080\r\n",
         {{L"proxy/http/enable", L"1"}, {L"proxy/http/server", L"h"}, {L"proxy/http/port", L"8080"}}},
        {"HTTP server=:80\r\n", {{L"proxy/http/server", L""}, {L"proxy/http/port", L"80"}}},
        {"Use HTTP=2\r\nUse HTTPS= 1\r\nUse FTP=-1\r\nUse WAIS=1x\r\n",
         {{L"proxy/https/enable", L"1"}, {L"proxy/wais/enable", L"1"}}},
        {"  use gopher=1\r\nuse proxy on local names check=1\r\nNo Proxy Servers Check=1\r\n"
         "Use Automatic Proxy Configuration=1\r\nAutomatic Proxy Configuration URL=http://wpad/proxy.pac\r\n",
         {{L"proxy/gopher/enable", L"1"}, {L"proxy/use_for_local", L"1"}, {L"proxy/exceptions/enable", L"1"},
          {L"proxy/script/enable", L"1"}, {L"proxy/script/url", L"http://wpad/proxy.pac"}}},
        {"Use HTTP = 1\r\nHTTP server =\th : 80 \r\n",
         {{L"proxy/http/enable", L"1"}, {L"proxy/http/server", L"h "}, {L"proxy/http/port", L" 80"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proxy);
        // Each file has an empty Home URL, so home_page stays empty and set_home_page is not
        // reported.
        ASSERT_TRUE(profile.WritePrefs(std::string("[User Prefs]\r\nHome URL=\r\n[Proxy]\r\n") + c.proxy));
        detected = Detect();
        ASSERT_TRUE(detected);
        EXPECT_EQ(ValuesOf(*detected), Detected(profile.Path(), c.changes));
    }
}

TEST_F(OperaPlugin, DetectFindsEitherFileInTheFolderHoweverItEnds) {
    const std::string proxy = "[Proxy]\r\nUse HTTP=1\r\n";
    for (bool old : {false, true}) {
        for (const std::wstring& folder : {profile.Path(), profile.Path() + L"\\"}) {
            SCOPED_TRACE(WideToUtf8(folder) + (old ? " opera6.ini" : " operaprefs.ini"));
            // Both files are removed first, so a file left from an earlier round is not found
            // instead of the one just written.
            profile.RemovePrefs();
            ASSERT_TRUE(old ? profile.WriteOldPrefs(proxy) : profile.WritePrefs(proxy));
            std::optional<std::wstring> detected = Detect(folder);
            ASSERT_TRUE(detected);
            // profiles_path reports the folder as it was given, with or without its trailing
            // backslash.
            EXPECT_EQ(ValuesOf(*detected), Detected(folder, {{L"proxy/http/enable", L"1"}}));
        }
    }
    // operaprefs.ini comes first.
    ASSERT_TRUE(profile.WritePrefs("[Proxy]\r\nUse FTP=1\r\n"));
    EXPECT_EQ(ValuesOf(*Detect())[L"proxy/ftp/enable"], L"1");

    profile.RemovePrefs();
    EXPECT_FALSE(Detect());
    // With a folder but no file, the apply returns an error text; without a folder it returns
    // nothing at all. Neither creates a file.
    EXPECT_NE(ErrorsOf(plugin.ApplyConfig(ConfigXml({{L"general/profiles_path", profile.Path()}, {L"proxy/http/enable", L"1"}}))),
              L"");
    EXPECT_FALSE(plugin.ApplyConfig(ConfigXml({{L"proxy/http/enable", L"1"}}))) << "no folder: no default either";
    EXPECT_FALSE(FileExists(profile.PrefsPath()));
}

TEST_F(OperaPlugin, DetectWithoutAFolderTakesTheDefaultFolder) {
    OperaProfileFolder defaultFolder(OperaProfileFolder::kDefaultFolder);
    ASSERT_TRUE(defaultFolder.WritePrefs("[Proxy]\r\nUse WAIS=1\r\n"));
    // An empty configuration leaves no folder, so detect turns to the default one.
    EXPECT_TRUE(plugin.SetConfig(L""));
    std::optional<std::wstring> detected = plugin.DetectConfig();
    ASSERT_TRUE(detected);
    // The default folder comes back with a trailing backslash, unlike the fixture's Path().
    EXPECT_EQ(ValuesOf(*detected), Detected(defaultFolder.Path() + L"\\", {{L"proxy/wais/enable", L"1"}}));

    defaultFolder.RemovePrefs();
    EXPECT_TRUE(plugin.SetConfig(L""));
    EXPECT_FALSE(plugin.DetectConfig());
}

TEST_F(OperaPlugin, ApplyWritesTheTargetIntoTheFile) {
    const std::string small = SmallPrefs();
    // Starts at the [Proxy] header, dropping the version preamble and [User Prefs].
    const std::string noUserPrefs = small.substr(small.find("[Proxy]"));
    // Each case's changes are made to the state its file holds, and the file must then hold
    // exactly the written bytes. A flag given as 2 is written as 1. An empty server drops the port
    // that is still set. "a.example\r\n\r\nb.example;;c\r\n" becomes "a.example;b.example;c".
    // set_home_page 0 leaves Home URL alone. A missing section goes at the end of the file with
    // every key in kProxyKeysOff order. Missing keys go after a section's last entry, above its
    // blank line. Added lines end with LF alone where the file used LF.
    const struct {
        const char* name;
        std::string prefs;
        Values changes;  // to the state of the file
        std::string written;
    } cases[] = {
        {"an HTTP proxy", small,
         {{L"proxy/http/enable", L"1"}, {L"proxy/http/server", L"proxy"}, {L"proxy/http/port", L"3128"}},
         Replaced(small, {{"Use HTTP=0", "Use HTTP=1"}, {"HTTP server=", "HTTP server=proxy:3128"}})},
        {"an empty server, whatever the port", small, {{L"proxy/ftp/server", L""}},
         Replaced(small, {{"FTP server=ftp.example.org:2121", "FTP server="}})},
        {"a server without a port", small, {{L"proxy/wais/server", L"w.example"}, {L"proxy/wais/enable", L"1"}},
         Replaced(small, {{"Use WAIS=0", "Use WAIS=1"}, {"WAIS server=", "WAIS server=w.example"}})},
        {"exceptions typed on several lines", small,
         {{L"proxy/exceptions/list", L"a.example\r\n\r\nb.example;;c\r\n"}, {L"proxy/use_for_local", L"2"}},
         Replaced(small, {{"No Proxy Servers=localhost;intranet", "No Proxy Servers=a.example;b.example;c"},
                          {"Use Proxy On Local Names Check=0", "Use Proxy On Local Names Check=1"}})},
        {"a home page that is not to be set", small,
         {{L"general/home_page", L"https://other.example/"}, {L"general/set_home_page", L"0"},
          {L"proxy/script/enable", L"1"}, {L"proxy/script/url", L"http://wpad/p.pac"}},
         Replaced(small, {{"Use Automatic Proxy Configuration=0", "Use Automatic Proxy Configuration=1"},
                          {"Automatic Proxy Configuration URL=", "Automatic Proxy Configuration URL=http://wpad/p.pac"}})},
        {"a home page in Unicode", small, {{L"general/home_page", L"https://пример.рф/"}},
         Replaced(small, {{"Home URL=https://start.example.org/",
                           "Home URL=https://\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84/"}})},
        {"no [User Prefs] section: it is added", noUserPrefs,
         {{L"general/set_home_page", L"1"}, {L"general/home_page", L"https://home.example/"},
          {L"proxy/https/enable", L"1"}},
         Replaced(noUserPrefs, {{"Use HTTPS=0", "Use HTTPS=1"}}) + "[User Prefs]\r\nHome URL=https://home.example/\r\n"},
        {"no [Proxy] section: it is added", "Opera Preferences version 2.1\r\n\r\n[User Prefs]\r\nHome URL=h\r\n\r\n",
         {{L"proxy/http/enable", L"1"}, {L"proxy/http/server", L"proxy"}, {L"proxy/http/port", L"3128"}},
         Replaced("Opera Preferences version 2.1\r\n\r\n[User Prefs]\r\nHome URL=h\r\n\r\n[Proxy]\r\n" + kProxyKeysOff,
                  {{"Use HTTP=0", "Use HTTP=1"}, {"HTTP server=", "HTTP server=proxy:3128"}})},
        {"no [Proxy] section after a last line without its end", "[User Prefs]\nHome URL=h",
         {{L"proxy/ftp/enable", L"1"}, {L"proxy/ftp/server", L"f"}},
         LinesEndedBy(Replaced("[User Prefs]\r\nHome URL=h\r\n[Proxy]\r\n" + kProxyKeysOff,
                               {{"Use FTP=0", "Use FTP=1"}, {"FTP server=", "FTP server=f"}}),
                      "\n")},
        {"[ Proxy ] is the [Proxy] section", "[User Prefs]\r\nHome URL=h\r\n[ proxy ]\r\nUse HTTP=0\r\n",
         {{L"proxy/http/enable", L"1"}, {L"proxy/http/server", L"proxy"}},
         Replaced("[User Prefs]\r\nHome URL=h\r\n[ proxy ]\r\n" + kProxyKeysOff,
                  {{"Use HTTP=0", "Use HTTP=1"}, {"HTTP server=", "HTTP server=proxy"}})},
        {"missing keys follow in order", "[User Prefs]\r\n\r\n[Proxy]\r\nEnable HTTP 1.1 for proxy=1\r\n\r\n[Fonts]\r\n",
         {{L"general/set_home_page", L"1"}, {L"general/home_page", L"https://home.example/"},
          {L"proxy/http/enable", L"1"}, {L"proxy/http/server", L"h"}, {L"proxy/http/port", L"80"}},
         Replaced("[User Prefs]\r\nHome URL=https://home.example/\r\n\r\n"
                  "[Proxy]\r\nEnable HTTP 1.1 for proxy=1\r\n" + kProxyKeysOff + "\r\n[Fonts]\r\n",
                  {{"Use HTTP=0", "Use HTTP=1"}, {"HTTP server=", "HTTP server=h:80"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectApplyWrites(c.prefs, c.changes, c.written);
    }
}

TEST_F(OperaPlugin, TheBackupOfAnApplyBringsTheFileBackByteForByte) {
    const std::string before = RealisticOperaPrefs();
    ASSERT_TRUE(profile.WritePrefs(before));
    // Keys missing from this target count as off or empty, so the file's FTP proxy is turned off
    // and its server cleared as well.
    std::optional<std::wstring> result = Apply({{L"general/set_home_page", L"1"},
                                                {L"general/home_page", L"https://новый.example/"},
                                                {L"proxy/http/enable", L"1"},
                                                {L"proxy/http/server", L"proxy.example.org"},
                                                {L"proxy/http/port", L"3128"},
                                                {L"proxy/exceptions/enable", L"1"},
                                                {L"proxy/exceptions/list", L"intranet\r\nlocalhost"},
                                                {L"proxy/script/enable", L"1"},
                                                {L"proxy/script/url", L"http://wpad/proxy.pac"}});
    ASSERT_TRUE(result);
    const std::string applied = profile.ReadPrefs();
    // The exceptions typed on two lines are written joined by ';', in the order they were typed.
    EXPECT_EQ(applied, Replaced(before, {{"Home URL=https://start.example.org/",
                                          "Home URL=https://\xD0\xBD\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9.example/"},
                                         {"Use HTTP=0", "Use HTTP=1"},
                                         {"HTTP server=", "HTTP server=proxy.example.org:3128"},
                                         {"Use FTP=1", "Use FTP=0"},
                                         {"FTP server=ftp.example.org:2121", "FTP server="},
                                         {"No Proxy Servers=localhost;intranet", "No Proxy Servers=intranet;localhost"},
                                         {"Use Automatic Proxy Configuration=0", "Use Automatic Proxy Configuration=1"},
                                         {"Automatic Proxy Configuration URL=",
                                          "Automatic Proxy Configuration URL=http://wpad/proxy.pac"}}));

    // BackupOf takes the configuration the apply returned for undoing it. Applying it puts back
    // every byte, including those that are not UTF-8.
    ASSERT_TRUE(plugin.ApplyConfig(BackupOf(*result)));
    EXPECT_TRUE(profile.ReadPrefs() == before);
    EXPECT_EQ(FindFiles(profile.Path() + L"\\*").size(), 1u) << "no temporary file is left";
}

// Files of every shape, each applied with targets that set, clear and leave
// the home page and the proxies, then the backup applied: the file comes back
// byte for byte, and the apply changed no line but those of the keys it writes.
TEST_F(OperaPlugin, ApplyAndRestoreGiveEveryFileBackByteForByte) {
    // The shapes include a lone CR before a header, blanks and tabs around '=', two Proxy
    // sections, a last line without its end, a home page that is not UTF-8, and "[ Proxy\t]".
    const std::string files[] = {
        RealisticOperaPrefs(),
        SmallPrefs(),
        "[User Prefs]\r\nHome URL=https://old.example/\r[Proxy]\r\nUse HTTP=0\r\n",
        "[User Prefs]\r\nHome URL = https://old.example/ \r\n\r\n[Proxy]\r\n\tUse HTTP =\t1\r\nHTTP server = h:1\r\n",
        "[User Prefs]\r\n\r\n[Proxy]\r\nEnable HTTP 1.1 for proxy=1\r\n\r\n[Fonts]\r\n",
        "[Proxy]\nUse HTTP=2\nHTTP server=:80\nNo Proxy Servers=a;;b\nNo Proxy Servers Check=01\nFlag",
        "[Proxy]\r\nUse HTTP=0\r\n\r\n[Proxy]\r\nHTTP server=second:1\r\n[User Prefs]\r\nHome URL=caf\xE9",
        "[User Prefs]\nHome URL=h\n[ Proxy\t]\nUse HTTP=1\nHTTP server=h:1",
    };
    // The targets set a home page and an HTTP proxy with exceptions, set only a home page, and
    // leave the home page unset while turning the script on. Detected fills every other key as
    // off.
    const Values targets[] = {
        {{L"general/set_home_page", L"1"}, {L"general/home_page", L"https://новый.example/"}, {L"proxy/http/enable", L"1"},
         {L"proxy/http/server", L"proxy.example.org"}, {L"proxy/http/port", L"3128"}, {L"proxy/exceptions/enable", L"1"},
         {L"proxy/exceptions/list", L"intranet\r\nlocalhost"}},
        {{L"general/set_home_page", L"1"}, {L"general/home_page", L"about:blank"}},
        {{L"general/set_home_page", L"0"}, {L"proxy/script/enable", L"1"}, {L"proxy/script/url", L"http://wpad/p.pac"}},
    };
    const std::vector<IniKey> written = AppliedIniKeys();
    auto otherLines = [&](const std::string& bytes) {
        CIniFile ini;
        ini.FromBytes(bytes);
        std::vector<std::string> lines;
        for (const CIniLine& line : ini.preamble) lines.push_back(line.line);
        for (const CIniSection& section : ini.sections) {
            std::vector<std::string> others;
            for (const CIniEntry& entry : section.entries)
                if (std::none_of(written.begin(), written.end(), [&](const IniKey& key) {
                        // An entry counts as written only when it is the one FindEntry returns in
                        // the section FindSection returns. So the same key in a second section of
                        // the name is an other line and must survive the apply.
                        return CIniFile::FindEntry(section, key.second) == &entry && ini.FindSection(key.first) == &section;
                    }))
                    others.push_back(entry.line);
            // A section of written keys alone may be one the apply added.
            if (others.empty() && !section.entries.empty()) continue;
            lines.push_back(section.line);
            lines.insert(lines.end(), others.begin(), others.end());
        }
        return lines;
    };
    for (const std::string& before : files) {
        for (size_t t = 0; t < std::size(targets); ++t) {
            SCOPED_TRACE(before.substr(0, 60) + ", target " + std::to_string(t));
            ASSERT_TRUE(profile.WritePrefs(before));
            std::optional<std::wstring> result = Apply(Detected(profile.Path(), targets[t]));
            ASSERT_TRUE(result);
            // Only written keys may differ: the preamble, the headers and every other entry must
            // be the same before and after.
            EXPECT_EQ(otherLines(profile.ReadPrefs()), otherLines(before));
            ASSERT_TRUE(plugin.ApplyConfig(BackupOf(*result)));
            EXPECT_TRUE(profile.ReadPrefs() == before);
        }
    }
}

TEST_F(OperaPlugin, AProfileCannotAddKeysOrSections) {
    ASSERT_TRUE(profile.WritePrefs(SmallPrefs()));
    // The target starts as the state SmallPrefs already holds, so any change to the file comes
    // from the values set below.
    Values target = RealisticState(profile.Path());
    for (const auto& [path, value] : Values{{L"proxy/http/enable", L"1"},
                                            {L"proxy/http/server", L"h\r\n[Evil]\r\nx=1"},
                                            {L"proxy/http/port", L"80"},
                                            {L"general/home_page", L"https://a/\nUse HTTP=0"},
                                            {L"proxy/exceptions/list", L"a\tb"},
                                            {L"proxy/script/url", L"http://wpad/\r"}})
        target[path] = value;
    // The apply still succeeds. The HTTP server is refused as a whole, port and all, so "HTTP
    // server=" stays empty. The list keeps "localhost;intranet" and the script address stays
    // empty.
    ASSERT_TRUE(Apply(target));
    // Only the flag changed; the values that would break their line stay as they were.
    EXPECT_EQ(profile.ReadPrefs(), Replaced(SmallPrefs(), {{"Use HTTP=0", "Use HTTP=1"}}));
}

TEST_F(OperaPlugin, ATargetThatIsTheStateFoundWritesNothing) {
    const std::string before = RealisticOperaPrefs();
    ASSERT_TRUE(profile.WritePrefs(before));
    std::optional<std::wstring> detected = Detect();
    ASSERT_TRUE(detected);
    // A target equal to the state found gives no result, and no write. The profile form below puts
    // pid and enabled elements after <plugin> and keeps the rest of the detected text.
    EXPECT_FALSE(plugin.ApplyConfig(*detected));
    // The same, with the settings as a profile carries them.
    EXPECT_FALSE(plugin.ApplyConfig(L"<plugin><pid>{E2192324-41A9-4db7-854B-7385B24ED3A3}</pid><enabled>1</enabled>" +
                                    detected->substr(std::wstring(L"<plugin>").size())));
    EXPECT_TRUE(profile.ReadPrefs() == before);

    // A home page to set that is empty, and a file without one.
    const std::string noHome = "[User Prefs]\r\n[Proxy]\r\nUse HTTP=1\r\n";
    ASSERT_TRUE(profile.WritePrefs(noHome));
    // set_home_page 1 with an empty home page adds no Home URL to the empty [User Prefs], and HTTP
    // is already on, so nothing is written.
    EXPECT_FALSE(Apply(Detected(profile.Path(), {{L"proxy/http/enable", L"1"}, {L"general/set_home_page", L"1"}})));
    EXPECT_EQ(profile.ReadPrefs(), noHome);

    // A list that differs only in how its entries are separated changes no byte.
    ASSERT_TRUE(profile.WritePrefs(SmallPrefs()));
    Values target = RealisticState(profile.Path());
    // ExceptionsToIni turns this into "localhost;intranet", the value already in the file.
    target[L"proxy/exceptions/list"] = L"localhost\r\nintranet";
    EXPECT_FALSE(Apply(target));
    EXPECT_EQ(profile.ReadPrefs(), SmallPrefs());
    EXPECT_EQ(FindFiles(profile.Path() + L"\\*").size(), 1u) << "no temporary file is left";
}

// A file another program holds, one the user made read-only, or none at all
// is left as it was, and the result names it.
TEST_F(OperaPlugin, AnApplyThatCannotReadOrWriteTheFileSaysSo) {
    ASSERT_TRUE(profile.WritePrefs(SmallPrefs()));
    // GetInfo(0) gives the English texts here; GetInfo(1049) further down gives the Russian ones.
    ASSERT_TRUE(plugin.GetInfo(0));
    const std::wstring error = L"The preference file \"" + profile.PrefsPath() +
                               L"\" cannot be written (it is read-only or another program holds it): "
                               L"the Opera settings were not applied";
    const Values target = Detected(profile.Path(), {{L"proxy/http/enable", L"1"}});
    {
        // Another program has the file open and lets nobody replace it.
        HANDLE holder = CreateFileW(profile.PrefsPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        std::optional<std::wstring> result = Apply(target);
        // Closed before the checks, so a failing expectation leaves no handle on the file.
        CloseHandle(holder);
        EXPECT_EQ(ErrorsOf(result), error);
        // The backup is empty because the file was not changed.
        EXPECT_TRUE(ValuesOf(BackupOf(result)).empty()) << "nothing to restore";
    }
    // The user made the file read-only.
    ASSERT_TRUE(SetFileAttributesW(profile.PrefsPath().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(ErrorsOf(Apply(target)), error);
    // The read-only attribute is cleared again so the file can be compared and later deleted.
    SetFileAttributesW(profile.PrefsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(profile.ReadPrefs(), SmallPrefs());
    EXPECT_EQ(FindFiles(profile.Path() + L"\\*").size(), 1u) << "no temporary file is left";

    ASSERT_TRUE(DeleteFileW(profile.PrefsPath().c_str()));
    ASSERT_TRUE(plugin.GetInfo(1049));
    // With no file at all, the error speaks of reading rather than writing, in the language
    // chosen.
    EXPECT_EQ(ErrorsOf(Apply(target)),
              L"Не удаётся прочитать файл настроек «" + profile.PrefsPath() + L"»: настройки Opera не применены");
    // The apply creates no file where there was none.
    EXPECT_FALSE(FileExists(profile.PrefsPath()));
}

TEST_F(OperaPlugin, TheSummaryShowsTheHomePageAndTheProxyEscaped) {
    // The home page, server and list hold '&', '<', '>' and '"', and the list has empty entries at
    // both ends.
    std::optional<std::wstring> summary = plugin.GetConfigInfo(ConfigXml({
        {L"general/home_page", L"https://a.example/?x=1&y=<2>"},
        {L"proxy/http/enable", L"1"},
        {L"proxy/http/server", L"proxy\"one\""},
        {L"proxy/http/port", L"3128"},
        {L"proxy/exceptions/list", L";intranet;<local>\r\nlocalhost;"},
        {L"proxy/script/url", L"http://wpad/proxy.pac"},
    }));
    ASSERT_TRUE(summary);
    // Each of those characters is escaped. The list is split at ';' and at line breaks, its empty
    // entries are dropped, and the rest are shown one per line with <br/>. HTTP enabled reads Yes.
    // The script row reads No because its flag is not set, though an address is given.
    EXPECT_EQ(*summary,
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th colspan='2'>General</th></tr>"
              L"<tr><td>Home page</td><td>https://a.example/?x=1&amp;y=&lt;2&gt;</td></tr></table><br/><br/>"
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th colspan='2'>Connection</th></tr>"
              L"<tr><td>Automatic proxy configuration</td><td>No</td></tr>"
              L"<tr><td>Use proxy server</td><td>Yes</td></tr>"
              L"<tr><td>Server:</td><td>proxy&quot;one&quot;</td></tr><tr><td>Port:</td><td>3128</td></tr>"
              L"<tr><td>Do not use proxy server for addresses beginning with:</td>"
              L"<td>intranet<br/>&lt;local&gt;<br/>localhost</td></tr></table>");

    summary = plugin.GetConfigInfo(
        ConfigXml({{L"proxy/script/enable", L"1"}, {L"proxy/script/url", L"http://wpad/proxy.pac"},
                   {L"proxy/http/server", L""}}),
        1049);
    ASSERT_TRUE(summary);
    // With the script on, its row shows the address in place of Yes or No. With no protocol
    // enabled, the proxy row reads No and the table ends without server or port rows.
    EXPECT_NE(summary->find(L"<tr><td>Автоматическая настройка прокси</td><td>http://wpad/proxy.pac</td></tr>"
                            L"<tr><td>Использовать прокси-сервер</td><td>Нет</td></tr></table>"),
              std::wstring::npos)
        << WideToUtf8(*summary);
}

}  // namespace
}  // namespace vx::testing
