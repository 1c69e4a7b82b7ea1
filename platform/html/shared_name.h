#pragma once
// Tag and attribute names, each kept once for every element that uses it:
// a list of a hundred thousand options holds one "option", not a hundred
// thousand.
#include <memory>
#include <string>
#include <string_view>

namespace vx::html {

class SharedName {
public:
    // The name as given; callers pass it in lower case.
    explicit SharedName(std::wstring_view name);

    const std::wstring& Text() const { return *text_; }
    operator std::wstring_view() const { return *text_; }
    bool operator==(std::wstring_view other) const { return *text_ == other; }

private:
    std::shared_ptr<const std::wstring> text_;
};

// How many names are kept, for tests.
size_t SharedNameCount();

}  // namespace vx::html
