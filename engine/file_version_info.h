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
    std::wstring GetFileVersion() const { return fileVersion_; }

private:
    VS_FIXEDFILEINFO fixedInfo_;
    std::wstring companyName_;
    std::wstring fileDescription_;
    std::wstring fileVersion_;
    std::wstring internalName_;
    std::wstring legalCopyright_;
    std::wstring originalFileName_;
    std::wstring productName_;
    std::wstring productVersion_;
    std::wstring comments_;
    std::wstring legalTrademarks_;
    std::wstring privateBuild_;
    std::wstring specialBuild_;
};

}  // namespace vx
