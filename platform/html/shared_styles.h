#pragma once
// Computed styles shared between the elements that have the same one. The
// elements of a long list come from a few templates and end with a few
// different styles, so each element holds a reference to one of those
// instead of a copy of its own.
#include <memory>
#include <unordered_set>

#include "html/computed_style.h"

namespace vx::html {

using SharedStyle = std::shared_ptr<const ComputedStyle>;

// The style of an element nobody computed yet.
const SharedStyle& InitialStyle();

class SharedStyles {
public:
    // The kept style equal to this one, kept first when there is none yet.
    SharedStyle Share(const ComputedStyle& style);
    // Forgets every kept style; the elements keep theirs.
    void Clear();
    size_t Size() const { return styles_.size(); }

private:
    struct Hash {
        size_t operator()(const SharedStyle& style) const;
    };
    struct Equal {
        bool operator()(const SharedStyle& a, const SharedStyle& b) const { return *a == *b; }
    };

    // Lets go of the styles no element holds any longer.
    void DropUnused();

    std::unordered_set<SharedStyle, Hash, Equal> styles_;
    size_t pruneAt_ = kFirstPrune;
    static constexpr size_t kFirstPrune = 256;
};

}  // namespace vx::html
