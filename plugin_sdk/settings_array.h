#pragma once
// CSettingsArray<T>: the settings of a plug-in whose configuration is a list of
// like records (adapters, drives, routes, hosts entries, ...), kept in list
// order, the order of the configuration XML and of the apply. Records are read
// and changed in place (GetAt, a range-for over the array) or replaced whole
// (SetAt, Assign); a copy taken from GetAt stays a copy until SetAt.
// An index at or beyond the count throws std::out_of_range and changes nothing.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vx {

template <class T>
class CSettingsArray {
public:
    size_t GetCount() const { return records_.size(); }

    const T& GetAt(size_t index) const { return records_.at(index); }
    T& GetAt(size_t index) { return records_.at(index); }
    void SetAt(size_t index, T record) { records_.at(index) = std::move(record); }

    // The index of the appended record.
    size_t Add(T record) {
        records_.push_back(std::move(record));
        return records_.size() - 1;
    }

    // The later records move down by one.
    void RemoveAt(size_t index) {
        if (index >= records_.size()) throw std::out_of_range("CSettingsArray::RemoveAt");
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    void RemoveAll() {
        records_.clear();
        records_.shrink_to_fit();
    }

    // All records at once, as the configuration XML's reader gives them and
    // its writer takes them.
    void Assign(std::vector<T> records) { records_ = std::move(records); }
    const std::vector<T>& Records() const { return records_; }

    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    std::vector<T> records_;
};

}  // namespace vx
