#pragma once
// Values kept by element for the length of one pass over a page, in one
// block of memory: a page of a million elements costs a million slots, not a
// million allocations.
#include <cstdint>
#include <vector>

namespace vx::html {

class Element;

template <typename Value>
class ElementTable {
public:
    // The value kept for the element; null when there is none.
    const Value* Find(const Element* element) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = SlotOf(element);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].element == element) return &slots_[i].value;
            if (!slots_[i].element) return nullptr;
        }
    }
    void Set(const Element* element, const Value& value) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        for (size_t i = SlotOf(element);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].element == element) {
                slots_[i].value = value;
                return;
            }
            if (!slots_[i].element) {
                slots_[i] = {element, value};
                ++count_;
                return;
            }
        }
    }
    // Forgets every value and lets go of the memory.
    void Clear() {
        std::vector<Slot>().swap(slots_);
        count_ = 0;
        bits_ = 0;
    }
    size_t Size() const { return count_; }

private:
    struct Slot {
        const Element* element = nullptr;
        Value value{};
    };

    // Fibonacci hashing: the high bits of the product spread aligned addresses.
    size_t SlotOf(const Element* element) const {
        const uint32_t key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(element));
        return static_cast<size_t>((key * 2654435769u) >> (32 - bits_));
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        bits_ = old.empty() ? 4 : bits_ + 1;
        slots_.resize(size_t{1} << bits_);
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.element) Set(slot.element, slot.value);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
    unsigned bits_ = 0;  // slots_ holds 2^bits_ slots
};

}  // namespace vx::html
