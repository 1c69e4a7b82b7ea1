#pragma once
// A text that a plug-in export hands out. The pointer stays valid until the
// next Set or Clear of the same buffer, or until the library is unloaded; the
// caller copies the text at once and never frees it.
#include <string>

namespace vx {

class ReturnedText {
public:
    const wchar_t* Set(std::wstring text) {
        text_ = std::move(text);
        set_ = true;
        return text_.c_str();
    }
    void Clear() {
        text_.clear();
        set_ = false;
    }
    // Null while no text is set.
    const wchar_t* Get() const { return set_ ? text_.c_str() : nullptr; }

private:
    std::wstring text_;
    bool set_ = false;
};

}  // namespace vx
