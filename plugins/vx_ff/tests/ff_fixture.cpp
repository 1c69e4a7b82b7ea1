#include "ff_fixture.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>

#include "temp_dir.h"

namespace vx::testing {
namespace {

std::wstring AppDataFolder() {
    wchar_t folder[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    return folder;
}

// A JSON text checker: one value, white space around it.
class JsonChecker {
public:
    explicit JsonChecker(std::wstring_view text) : text_(text) {}
    bool Check() { return Value() && (Space(), pos_ == text_.size()); }

private:
    void Space() {
        while (pos_ < text_.size() && (text_[pos_] == L' ' || text_[pos_] == L'\t' || text_[pos_] == L'\r' ||
                                       text_[pos_] == L'\n'))
            ++pos_;
    }
    bool Take(wchar_t c) {
        Space();
        if (pos_ < text_.size() && text_[pos_] == c) return ++pos_, true;
        return false;
    }
    bool Word(std::wstring_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    bool String() {
        if (!Take(L'"')) return false;
        while (pos_ < text_.size()) {
            wchar_t c = text_[pos_++];
            if (c == L'"') return true;
            if (c < 0x20) return false;
            if (c != L'\\') continue;
            if (pos_ >= text_.size()) return false;
            c = text_[pos_++];
            if (c == L'u') {
                for (int i = 0; i < 4; ++i)
                    if (pos_ >= text_.size() || !iswxdigit(text_[pos_++])) return false;
            } else if (std::wstring_view(L"\"\\/bfnrt").find(c) == std::wstring_view::npos) {
                return false;
            }
        }
        return false;
    }
    bool Number() {
        size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == L'-') ++pos_;
        while (pos_ < text_.size() && (iswdigit(text_[pos_]) || text_[pos_] == L'.' || text_[pos_] == L'e' ||
                                       text_[pos_] == L'E' || text_[pos_] == L'+' || text_[pos_] == L'-'))
            ++pos_;
        return pos_ > start && iswdigit(text_[pos_ - 1]);
    }
    bool Value() {
        Space();
        if (pos_ >= text_.size()) return false;
        switch (text_[pos_]) {
        case L'{':
            ++pos_;
            if (Take(L'}')) return true;
            do {
                if (!String() || !Take(L':') || !Value()) return false;
            } while (Take(L','));
            return Take(L'}');
        case L'[':
            ++pos_;
            if (Take(L']')) return true;
            do {
                if (!Value()) return false;
            } while (Take(L','));
            return Take(L']');
        case L'"': return String();
        case L't': return Word(L"true");
        case L'f': return Word(L"false");
        case L'n': return Word(L"null");
        default: return Number();
        }
    }

    std::wstring_view text_;
    size_t pos_ = 0;
};

}  // namespace

FirefoxProfileFolder::FirefoxProfileFolder() {
    static std::atomic<unsigned> counter{0};
    const std::wstring profiles = ProfilesFolder();
    SHCreateDirectoryExW(nullptr, profiles.c_str(), nullptr);
    do {
        path_ = profiles + L"\\vxtest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(counter++) + L".default";
    } while (!CreateDirectoryW(path_.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
}

FirefoxProfileFolder::~FirefoxProfileFolder() {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring file = path_ + L"\\" + found.cFileName;
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(file.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path_.c_str());
    // The folders above go only when nothing else is in them.
    std::wstring folder = ProfilesFolder();
    for (int up = 0; up < 3 && RemoveDirectoryW(folder.c_str()); ++up) folder.resize(folder.find_last_of(L'\\'));
}

std::wstring FirefoxProfileFolder::ProfilesFolder() { return AppDataFolder() + L"\\Mozilla\\Firefox\\Profiles"; }

bool FirefoxProfileFolder::WritePrefs(std::string_view bytes) const { return WriteBytes(PrefsPath(), bytes); }

std::string FirefoxProfileFolder::ReadPrefs() const { return ReadBytes(PrefsPath()); }

std::string RealisticPrefsJs(std::string_view lineEnd) {
    std::vector<std::string> prefs = {
        R"(user_pref("app.normandy.first_run", false);)",
        R"(user_pref("app.update.lastUpdateTime.addon-background-update-timer", 1700000000);)",
        R"(user_pref("browser.bookmarks.restore_default_bookmarks", false);)",
        R"(user_pref("browser.download.lastDir", "C:\\Users\\Андрей\\Загрузки");)",
        R"(user_pref("browser.newtabpage.pinned", "[{\"url\":\"https://example.org/?q=\\\"x\\\"\",\"label\":\"Пример \\\"один\\\" (1)\"},null]");)",
        R"(user_pref("browser.startup.homepage", "https://start.example.org/");)",
        R"(user_pref("browser.startup.page", 1);)",
        R"(user_pref("browser.urlbar.placeholderName", "Поиск");)",
        R"(user_pref("dom.push.userAgentID", "6f2a0c1e5d4b4a3f9e8d7c6b5a493827");)",
        R"(user_pref("network.cookie.cookieBehavior", 5);)",
        R"(user_pref("network.proxy.ftp", "ftp.example.org");)",
        R"(user_pref("network.proxy.ftp_port", 2121);)",
        R"(user_pref("network.proxy.no_proxies_on", "localhost, 127.0.0.1");)",
        R"(user_pref("network.proxy.type", 1);)",
        R"(user_pref("print.printer_Microsoft_Print_to_PDF.print_paper_height", " 11,00");)",
        R"(user_pref("privacy.sanitize.pending", "[{\"id\":\"newtab-container\",\"itemsToClear\":[],\"options\":{}}]");)",
        R"(user_pref("signon.importedFromSqlite", true);)",
    };
    // The toolbar layout, a JSON value longer than any line a 64 KB read holds.
    std::string placements;
    for (int i = 0; i < 6000; ++i) placements += (i ? ",\\\"" : "\\\"") + std::string("widget-") + std::to_string(i) + "\\\"";
    prefs.push_back(R"(user_pref("browser.uiCustomization.state", "{\"placements\":{\"nav-bar\":[)" + placements +
                    R"(]},\"currentVersion\":20}");)");
    for (int i = 0; i < 280; ++i) {
        char line[160];
        const char* name = "extensions.generated.pref";
        switch (i % 4) {
        case 0: wsprintfA(line, "user_pref(\"%s%03d\", %d);", name, i, i * 37 - 500); break;
        case 1: wsprintfA(line, "user_pref(\"%s%03d\", %s);", name, i, i % 8 == 1 ? "true" : "false"); break;
        case 2: wsprintfA(line, "user_pref(\"%s%03d\", \"C:\\\\Path\\\\%d\\\\\");", name, i, i); break;
        default: wsprintfA(line, "user_pref(\"%s%03d\", \"{\\\"a\\\":%d,\\\"b\\\":\\\"x)y\\\"}\");", name, i, i);
        }
        prefs.push_back(line);
    }
    std::sort(prefs.begin(), prefs.end());

    std::string eol(lineEnd);
    std::string text = "// Mozilla User Preferences" + eol + eol + "// DO NOT EDIT THIS FILE." + eol + "//" + eol +
                       "// If you make changes to this file while the application is running," + eol +
                       "// the changes will be overwritten when the application exits." + eol + "//" + eol +
                       "// To change a preference value, you can either:" + eol +
                       "// - modify it via the UI (e.g. via about:config in the browser); or" + eol +
                       "// - set it within a user.js file in your profile." + eol + eol;
    for (const std::string& pref : prefs) text += pref + eol;
    text += R"(// user_pref("network.proxy.http", "old.proxy.example.org");)" + eol;
    text += R"(pref("general.config.obscure_value", 0);)" + eol;
    text += R"(user_pref("broken.pref", "no closing quote);)" + eol;
    return text;
}

std::vector<std::string> Lines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        size_t feed = bytes.find('\n');
        std::string_view line = bytes.substr(0, feed);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (feed == std::string_view::npos) break;
        bytes.remove_prefix(feed + 1);
    }
    return lines;
}

std::string LineOf(std::string_view bytes, std::string_view name) {
    const std::string call = "user_pref(\"" + std::string(name) + "\",";
    for (const std::string& line : Lines(bytes))
        if (line.rfind(call, 0) == 0) return line;
    return {};
}

std::string Utf16(std::wstring_view text, bool bigEndian) {
    std::string bytes;
    for (wchar_t c : text) {
        const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

bool IsJson(std::wstring_view text) { return JsonChecker(text).Check(); }

}  // namespace vx::testing
