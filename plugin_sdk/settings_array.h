#pragma once
// CSettingsArray<T>: the settings of a plug-in whose configuration is a list of
// like records (adapters, drives, routes, hosts entries, ...), kept in list
// order, the order of the configuration XML and of the apply. Records go in
// and out by value: pages and the apply work on copies and write them back.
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

    T GetAt(size_t index) const { return records_.at(index); }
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

private:
    std::vector<T> records_;
};

}  // namespace vx
