#pragma once
// The main program's settings, kept in settings.xml and addressed by paths of
// element names ("general/window/close/hide"); each value is the first CDATA
// section of its element.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "damaged_file_guard.h"
#include "xml/xml_node.h"

namespace vx {

class CSettingsStore {
public:
    CSettingsStore() = default;
    // Writes the file when something changed since it was loaded or saved.
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    int Load(const std::wstring& path);
    // 1 when the file holds every change (nothing to write counts), 0 when the write failed.
    int Save();
    const std::wstring& GetFilePath() const { return path_; }
    // After a load that found the file but could not read it: the file set
    // aside now, so that the user can be told where it went (see
    // DamagedFileGuard::SetAsideNow).
    std::optional<DamagedFile> SetDamagedFileAside();
    // The file a save set aside since this was last asked (see
    // DamagedFileGuard::TakeSetAsideBySave).
    std::optional<DamagedFile> TakeFileSetAsideBySave() { return guard_.TakeSetAsideBySave(); }

    int GetInt(std::wstring_view key, int defaultValue) const;
    std::wstring GetString(std::wstring_view key, const std::wstring& defaultValue) const;
    int GetNumber(std::wstring_view key, int defaultValue) const;

    void SetString(std::wstring_view key, const std::wstring& text);
    void SetInt(std::wstring_view key, int value);
    void SetULong(std::wstring_view key, unsigned long value);

private:
    const std::wstring_view* FindValue(std::wstring_view key) const;

    std::unique_ptr<xml::Node> document_;
    xml::Node* root_ = nullptr;
    std::wstring path_;
    bool changed_ = false;
    DamagedFileGuard guard_;
};

}  // namespace vx
