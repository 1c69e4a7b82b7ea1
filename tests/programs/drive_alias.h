#pragma once
// A second drive letter for a folder, as SUBST makes one, so that one file
// can be named by two paths. Under Wine, where a drive defined so reaches no
// files, the letter is a link in the prefix's dosdevices folder instead.
#include <string>

namespace vx::testing {

class DriveAlias {
public:
    explicit DriveAlias(const std::wstring& folder);
    ~DriveAlias();
    DriveAlias(const DriveAlias&) = delete;
    DriveAlias& operator=(const DriveAlias&) = delete;

    // "V:\" standing for the folder; empty when no letter could be made.
    const std::wstring& Root() const { return root_; }

private:
    std::wstring root_;
    std::wstring link_;  // the dosdevices link under Wine
};

}  // namespace vx::testing
