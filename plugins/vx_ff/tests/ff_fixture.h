#pragma once
// What the Firefox plug-in's tests share: a Firefox profile folder of the
// test's own under the user's application data folder (where the browser keeps
// its profiles) and a prefs.js shaped like the ones the browser writes.
#include <string>
#include <string_view>
#include <vector>

#include "config_store_text.h"

namespace vx::testing {

// <application data>\Mozilla\Firefox\Profiles\vxtest-<process>-<n>.default,
// made for the test and removed with what it holds when the object goes;
// folders above it are removed only when they are empty then.
class FirefoxProfileFolder {
public:
    FirefoxProfileFolder();
    ~FirefoxProfileFolder();
    FirefoxProfileFolder(const FirefoxProfileFolder&) = delete;
    FirefoxProfileFolder& operator=(const FirefoxProfileFolder&) = delete;

    // The folder, without a trailing backslash, and its prefs.js.
    const std::wstring& Path() const { return path_; }
    std::wstring PrefsPath() const { return path_ + L"\\prefs.js"; }

    bool WritePrefs(std::string_view bytes) const;
    std::string ReadPrefs() const;

    // <application data>\Mozilla\Firefox\Profiles
    static std::wstring ProfilesFolder();

private:
    std::wstring path_;
};

// A prefs.js as the browser writes it on Windows (CR LF, or the given line
// end): its header comment, then about three hundred user_pref lines sorted by
// name: integers, booleans, UTF-8 strings, strings with escaped quotes and
// backslashes, a JSON-valued one (kJsonPref), a line longer than 65534 bytes,
// the proxy preferences of an FTP proxy (ftp.example.org:2121, type 1,
// exceptions "localhost, 127.0.0.1") and the home page
// "https://start.example.org/" with browser.startup.page 1; then lines that
// are no preference of ours and must stay as they are (a commented-out
// preference, a pref() line, a broken line).
std::string RealisticPrefsJs(std::string_view lineEnd = "\r\n");
inline constexpr char kJsonPref[] = "browser.newtabpage.pinned";

// The file's lines (without their line ends).
std::vector<std::string> Lines(std::string_view bytes);
// The line that sets the preference (by its quoted name); empty when none.
std::string LineOf(std::string_view bytes, std::string_view name);

// The text as UTF-16 bytes, little-endian unless asked otherwise, without a byte-order mark.
std::string Utf16(std::wstring_view text, bool bigEndian = false);

// Whether the text is one JSON value (RFC 8259) and nothing else.
bool IsJson(std::wstring_view text);

}  // namespace vx::testing
