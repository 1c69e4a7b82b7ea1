/*
 * Keeps one copy of each distinct computed style in a hash set, so elements with equal styles hold
 * the same object. The hash mixes only some properties, while equality compares whole styles, so
 * styles that differ only elsewhere land in one bucket and are told apart there. Once the set
 * holds as many styles as its threshold, adding a new style first drops every style that only the
 * set still holds.
 */
#include "html/shared_styles.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace vx::html {
namespace {

// Folds value into seed using shifts of the running seed, so the same values fed in another order
// give another hash.
void Mix(size_t& seed, size_t value) { seed ^= value + 0x9e3779b9u + (seed << 6) + (seed >> 2); }

size_t HashOf(float value) { return std::hash<float>()(value); }

size_t HashOf(const Length& length) { return HashOf(length.value) * 4 + static_cast<size_t>(length.unit); }

size_t HashOf(const Color& color) {
    return static_cast<size_t>(color.r) | static_cast<size_t>(color.g) << 8 | static_cast<size_t>(color.b) << 16 |
           static_cast<size_t>(color.a) << 24;
}

}  // namespace

const SharedStyle& InitialStyle() {
    static const SharedStyle initial = std::make_shared<const ComputedStyle>();
    return initial;
}

// The properties that tell the styles of a page apart the most; equal
// styles hash alike whatever the others hold.
size_t SharedStyles::Hash::operator()(const SharedStyle& style) const {
    const ComputedStyle& s = *style;
    size_t seed = static_cast<size_t>(s.display);
    Mix(seed, HashOf(s.width));
    Mix(seed, HashOf(s.height));
    for (int side = 0; side < 4; ++side) {
        Mix(seed, HashOf(s.margin[side]));
        Mix(seed, HashOf(s.padding[side]));
        Mix(seed, HashOf(s.borderWidth[side]));
    }
    Mix(seed, HashOf(s.color));
    Mix(seed, HashOf(s.backgroundColor));
    Mix(seed, std::hash<std::wstring_view>()(s.backgroundImage));
    Mix(seed, std::hash<const void*>()(s.fontFamily.get()));
    Mix(seed, HashOf(s.fontSize));
    Mix(seed, static_cast<size_t>(s.fontWeight));
    Mix(seed, static_cast<size_t>(s.textAlign) << 8 | static_cast<size_t>(s.verticalAlign));
    Mix(seed, static_cast<size_t>(s.whiteSpace) << 8 | static_cast<size_t>(s.behavior));
    Mix(seed, static_cast<size_t>(s.overflowY) << 8 | static_cast<size_t>(s.floating));
    return seed;
}

SharedStyle SharedStyles::Share(const ComputedStyle& style) {
    // Looked up through a reference that owns nothing; copied only when new.
    const SharedStyle key(SharedStyle(), &style);
    auto found = styles_.find(key);
    if (found != styles_.end()) return *found;
    // The sweep runs before the insert, so the style being added is never a candidate for
    // dropping.
    if (styles_.size() >= pruneAt_) DropUnused();
    return *styles_.insert(std::make_shared<const ComputedStyle>(style)).first;
}

void SharedStyles::DropUnused() {
    std::erase_if(styles_, [](const SharedStyle& style) { return style.use_count() == 1; });
    // Example: with 256 kept and 40 still held by elements, 40 stay and the threshold becomes
    // max(256, 80) = 256.
    pruneAt_ = std::max(kFirstPrune, styles_.size() * 2);
}

void SharedStyles::Clear() {
    styles_.clear();
    pruneAt_ = kFirstPrune;
}

}  // namespace vx::html
