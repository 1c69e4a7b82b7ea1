#include "html/shared_name.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <unordered_set>

namespace vx::html {
namespace {

using Text = std::shared_ptr<const std::wstring>;

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>()(text); }
    size_t operator()(const Text& text) const { return (*this)(std::wstring_view(*text)); }
};

struct TextEqual {
    using is_transparent = void;
    static std::wstring_view View(std::wstring_view text) { return text; }
    static std::wstring_view View(const Text& text) { return *text; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        return View(a) == View(b);
    }
};

// Pages are read on more than one thread (the main window, the progress
// window of an apply).
class NameTable {
public:
    Text Share(std::wstring_view name) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = names_.find(name);
        if (found != names_.end()) return *found;
        if (names_.size() >= pruneAt_) {
            // Names no element holds any more go: hostile pages full of
            // made-up names do not pile up.
            std::erase_if(names_, [](const Text& text) { return text.use_count() == 1; });
            pruneAt_ = std::max(kFirstPrune, names_.size() * 2);
        }
        return *names_.insert(std::make_shared<const std::wstring>(name)).first;
    }
    size_t Count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return names_.size();
    }

private:
    static constexpr size_t kFirstPrune = 1024;
    std::mutex mutex_;
    std::unordered_set<Text, TextHash, TextEqual> names_;
    size_t pruneAt_ = kFirstPrune;
};

NameTable& Names() {
    static NameTable* table = new NameTable;  // outlives every element, also those freed at exit
    return *table;
}

}  // namespace

SharedName::SharedName(std::wstring_view name) : text_(Names().Share(name)) {}

size_t SharedNameCount() { return Names().Count(); }

}  // namespace vx::html
