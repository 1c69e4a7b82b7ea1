#pragma once
// Language files of a plug-in written beside the host program, that is beside
// this test program (lang\<LCID>\<name>.xml), and removed again afterwards.
// Each test process uses names of its own, so that runs may overlap.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "plugin_sdk/plugin_language.h"
#include "temp_dir.h"

namespace vx::testing {

class HostLanguageFiles {
public:
    explicit HostLanguageFiles(std::wstring_view prefix)
        : name_(std::wstring(prefix) + L"_" + std::to_wstring(GetCurrentProcessId())) {}
    ~HostLanguageFiles() {
        for (DWORD id : {kLanguageEnglish, kLanguageRussian}) {
            DeleteFileW(Path(id).c_str());
            RemoveDirectoryW(Folder(id).c_str());
        }
        RemoveDirectoryW(GetLangFolder().c_str());
    }
    HostLanguageFiles(const HostLanguageFiles&) = delete;
    HostLanguageFiles& operator=(const HostLanguageFiles&) = delete;

    // The plug-in's library name these files belong to.
    const std::wstring& Name() const { return name_; }

    // Writes the file, or removes it when the content is null.
    bool Set(DWORD id, const char* content) {
        if (!content) {
            DeleteFileW(Path(id).c_str());
            return true;
        }
        // Another test process that ends removes the folders it finds empty,
        // maybe just after they were made here: then they are made again.
        for (int attempt = 0; attempt < 10; ++attempt) {
            CreateDirectoryW(GetLangFolder().c_str(), nullptr);
            CreateDirectoryW(Folder(id).c_str(), nullptr);
            if (WriteBytes(Path(id), content)) return true;
        }
        return false;
    }

private:
    std::wstring Folder(DWORD id) const { return GetLangFolder() + std::to_wstring(id); }
    std::wstring Path(DWORD id) const { return Folder(id) + L"\\" + name_ + L".xml"; }

    std::wstring name_;
};

// A language file giving the two texts of the information.
inline std::string LanguageFile(const std::string& configName, const std::string& description) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language>\n\t<item id=\"CONFIG_NAME\">" + configName +
           "</item>\n\t<item id=\"config_description\">" + description + "</item>\n</language>\n";
}

}  // namespace vx::testing
