#pragma once
// The version resource of a program file: the fixed block and the standard
// text values of the language that suits the user best.
#include <windows.h>

#include <string>

namespace vx {

class CFileVersionInfo {
public:
    CFileVersionInfo() { Reset(); }
    virtual ~CFileVersionInfo() = default;

    virtual void Reset();
    int Create(HMODULE module);
    int CreateFromFile(const std::wstring& path);
    // "1.2.3.4" for a version written "1, 2, 3, 4".
    std::wstring GetFileVersion() const { return file_version_; }

private:
    VS_FIXEDFILEINFO fixed_info_;
    std::wstring company_name_;
    std::wstring file_description_;
    std::wstring file_version_;
    std::wstring internal_name_;
    std::wstring legal_copyright_;
    std::wstring original_file_name_;
    std::wstring product_name_;
    std::wstring product_version_;
    std::wstring comments_;
    std::wstring legal_trademarks_;
    std::wstring private_build_;
    std::wstring special_build_;
};

}  // namespace vx
