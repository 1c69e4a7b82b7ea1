#pragma once
// One number for what a piece of the window shows (FNV-1a over 64 bits), so
// that whether it changed is known without keeping a copy of it.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vx {

class FnvHash {
public:
    void Add(const void* data, size_t bytes) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) value_ = (value_ ^ at[i]) * 0x100000001B3ull;
    }
    // With its length first, so that "ab" + "c" and "a" + "bc" differ.
    void Add(std::wstring_view text) {
        const size_t length = text.size();
        Add(&length, sizeof length);
        Add(text.data(), text.size() * sizeof(wchar_t));
    }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0xCBF29CE484222325ull;
};

}  // namespace vx
