#pragma once
// What the Opera plug-in's tests share: an Opera profile folder of the test's
// own under the user's application data folder and preference files shaped
// like the ones the browser writes.
#include <string>
#include <string_view>

#include "config_store_text.h"

namespace vx::testing {

// A profile folder made for the test and removed with what it holds when the
// object goes: <application data>\Opera\vxtest-<process>-<n>, or with
// kDefaultFolder the user's default one, <application data>\Opera\Opera
// (tests that use it take turns through a ctest lock). Folders above it are
// removed only when they are empty then.
class OperaProfileFolder {
public:
    enum Kind { kOwnFolder, kDefaultFolder };
    explicit OperaProfileFolder(Kind kind = kOwnFolder);
    ~OperaProfileFolder();
    OperaProfileFolder(const OperaProfileFolder&) = delete;
    OperaProfileFolder& operator=(const OperaProfileFolder&) = delete;

    // The folder, without a trailing backslash.
    const std::wstring& Path() const { return path_; }
    // operaprefs.ini in it, and profile\opera6.ini of older installs.
    std::wstring PrefsPath() const { return path_ + L"\\operaprefs.ini"; }
    std::wstring OldPrefsPath() const { return path_ + L"\\profile\\opera6.ini"; }

    bool WritePrefs(std::string_view bytes) const;
    bool WriteOldPrefs(std::string_view bytes) const;
    std::string ReadPrefs() const;
    // Removes both preference files.
    void RemovePrefs() const;

private:
    std::wstring path_;
};

// The lines of every key the plug-in maps in [Proxy], with an FTP proxy
// ftp.example.org:2121 in use, the other protocols off, the exceptions
// "localhost;intranet" in use and no script.
extern const char kOperaProxyKeys[];

// An operaprefs.ini as the browser writes it (UTF-8 with its byte-order mark,
// CR LF): its version preamble with a blank line, sections with many entries,
// a [User Prefs] section with the home page "https://start.example.org/",
// a [Proxy] section with kOperaProxyKeys and a key of the browser's own, and lines that only the browser reads and that must stay as
// they are: a lower-case [proxy] section after the first, "Use HTTP = 1" with
// blanks around '=', "A=b=c", a bare "Flag", a comment, Cyrillic text and bytes
// above 127 that are no UTF-8, a blank line inside a section and a line of
// 10,000 characters.
std::string RealisticOperaPrefs();

// The first line of the bytes that begins with the key, exactly as written,
// and '=' (without its line end); empty when there is none.
std::string LineOf(std::string_view bytes, std::string_view key);

}  // namespace vx::testing
