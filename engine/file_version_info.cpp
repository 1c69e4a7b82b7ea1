/*
 * Reads a file's version resource into the fixed block and twelve text values. The fixed block is
 * copied when its size matches, and the translation table picks one language and code page. Each
 * text value is then looked up under that pair's StringFileInfo path. Every read starts from
 * Reset, so a failed or partial read leaves no values from an earlier file.
 */
#include "file_version_info.h"

#include <cwchar>
#include <string>

#include "file/module_path.h"

namespace vx {
namespace {

struct Translation {
    WORD language;
    WORD codePage;
};

// The user's own language, then the same primary language, then neutral,
// then English, then the first table.
const Translation* ChooseTranslation(const Translation* pairs, size_t count) {
    if (count == 0) return nullptr;
    const WORD user = GetUserDefaultLangID();
    auto find = [&](auto&& matches) -> const Translation* {
        for (size_t i = 0; i < count; ++i)
            if (matches(pairs[i].language)) return &pairs[i];
        return nullptr;
    };
    auto exactOrPrimary = [&](WORD wanted) {
        const Translation* exact = find([&](WORD id) { return id == wanted; });
        return exact ? exact : find([&](WORD id) { return (id & 0xFF) == (wanted & 0xFF); });
    };
    if (const Translation* t = find([&](WORD id) { return id == user; })) return t;
    // Only the low byte is compared here, so 0x0807 matches 0x0407.
    if (const Translation* t = find([&](WORD id) { return (id & 0xFF) == (user & 0xFF); })) return t;
    // Each fallback prefers an exact id and only then any id with the same low byte.
    if (const Translation* t = exactOrPrimary(0)) return t;
    if (const Translation* t = exactOrPrimary(9)) return t;
    // With none of these present, the table's first entry is used; an empty table yields null, and
    // no text values are read.
    return &pairs[0];
}

std::wstring ReplaceCommaSpaces(std::wstring text) {
    for (size_t at; (at = text.find(L", ")) != std::wstring::npos;) text.replace(at, 2, L".");
    return text;
}

}  // namespace

void CFileVersionInfo::Reset() {
    fixedInfo_ = VS_FIXEDFILEINFO{};
    for (std::wstring* text : {&companyName_, &fileDescription_, &fileVersion_, &internalName_, &legalCopyright_,
                               &originalFileName_, &productName_, &productVersion_, &comments_,
                               &legalTrademarks_, &privateBuild_, &specialBuild_})
        text->clear();
}

int CFileVersionInfo::Create(HMODULE module) { return CreateFromFile(ModuleFileName(module)); }

int CFileVersionInfo::CreateFromFile(const std::wstring& path) {
    Reset();
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    // A size of 0 means the file has no version resource or could not be read.
    if (size == 0) return 0;
    std::string data(size, '\0');
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return 0;

    void* block = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", &block, &length) && length == sizeof fixedInfo_)
        fixedInfo_ = *static_cast<VS_FIXEDFILEINFO*>(block);

    const Translation* translation = nullptr;
    if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &block, &length))
        translation = ChooseTranslation(static_cast<const Translation*>(block), length / sizeof(Translation));
    if (translation) {
        wchar_t prefix[64];
        // Language 0x0407 with code page 0x04E4 gives the prefix \StringFileInfo\040704E4\.
        _snwprintf(prefix, 64, L"\\StringFileInfo\\%04X%04X\\", translation->language, translation->codePage);
        const std::pair<const wchar_t*, std::wstring*> keys[] = {
            {L"CompanyName", &companyName_},       {L"FileDescription", &fileDescription_},
            {L"FileVersion", &fileVersion_},       {L"InternalName", &internalName_},
            {L"LegalCopyright", &legalCopyright_}, {L"OriginalFileName", &originalFileName_},
            {L"ProductName", &productName_},       {L"ProductVersion", &productVersion_},
            {L"Comments", &comments_},              {L"LegalTrademarks", &legalTrademarks_},
            {L"PrivateBuild", &privateBuild_},     {L"SpecialBuild", &specialBuild_}};
        for (const auto& [key, value] : keys) {
            if (VerQueryValueW(data.data(), (std::wstring(prefix) + key).c_str(), &block, &length) && length > 0)
                *value = static_cast<const wchar_t*>(block);
        }
    }
    fileVersion_ = ReplaceCommaSpaces(fileVersion_);
    // Returns 1 once the resource itself was read, even when no translation or text value was
    // found.
    return 1;
}

}  // namespace vx
