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
    if (const Translation* t = find([&](WORD id) { return (id & 0xFF) == (user & 0xFF); })) return t;
    if (const Translation* t = exactOrPrimary(0)) return t;
    if (const Translation* t = exactOrPrimary(9)) return t;
    return &pairs[0];
}

std::wstring ReplaceCommaSpaces(std::wstring text) {
    for (size_t at; (at = text.find(L", ")) != std::wstring::npos;) text.replace(at, 2, L".");
    return text;
}

}  // namespace

void CFileVersionInfo::Reset() {
    fixed_info_ = VS_FIXEDFILEINFO{};
    for (std::wstring* text : {&company_name_, &file_description_, &file_version_, &internal_name_, &legal_copyright_,
                               &original_file_name_, &product_name_, &product_version_, &comments_,
                               &legal_trademarks_, &private_build_, &special_build_})
        text->clear();
}

int CFileVersionInfo::Create(HMODULE module) { return CreateFromFile(ModuleFileName(module)); }

int CFileVersionInfo::CreateFromFile(const std::wstring& path) {
    Reset();
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return 0;
    std::string data(size, '\0');
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return 0;

    void* block = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", &block, &length) && length == sizeof fixed_info_)
        fixed_info_ = *static_cast<VS_FIXEDFILEINFO*>(block);

    const Translation* translation = nullptr;
    if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &block, &length))
        translation = ChooseTranslation(static_cast<const Translation*>(block), length / sizeof(Translation));
    if (translation) {
        wchar_t prefix[64];
        _snwprintf(prefix, 64, L"\\StringFileInfo\\%04X%04X\\", translation->language, translation->codePage);
        const std::pair<const wchar_t*, std::wstring*> keys[] = {
            {L"CompanyName", &company_name_},       {L"FileDescription", &file_description_},
            {L"FileVersion", &file_version_},       {L"InternalName", &internal_name_},
            {L"LegalCopyright", &legal_copyright_}, {L"OriginalFileName", &original_file_name_},
            {L"ProductName", &product_name_},       {L"ProductVersion", &product_version_},
            {L"Comments", &comments_},              {L"LegalTrademarks", &legal_trademarks_},
            {L"PrivateBuild", &private_build_},     {L"SpecialBuild", &special_build_}};
        for (const auto& [key, value] : keys) {
            if (VerQueryValueW(data.data(), (std::wstring(prefix) + key).c_str(), &block, &length) && length > 0)
                *value = static_cast<const wchar_t*>(block);
        }
    }
    file_version_ = ReplaceCommaSpaces(file_version_);
    return 1;
}

}  // namespace vx
