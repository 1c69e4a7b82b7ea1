#pragma once
// An ordered array of records of one type that hands records in and out by
// value. Misuse and lack of memory are raised as ArrayError: an index at or
// beyond the count gives E_INVALIDARG, storage that cannot grow gives
// E_OUTOFMEMORY; either way the array is left as it was.
#include <windows.h>

#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vx::win {

class ArrayError : public std::exception {
public:
    explicit ArrayError(HRESULT code) : code_(code) {}
    HRESULT Code() const { return code_; }
    const char* what() const noexcept override {
        return code_ == E_OUTOFMEMORY ? "array: out of memory" : "array: invalid argument";
    }

private:
    HRESULT code_;
};

template <class T, class Allocator = std::allocator<T>>
class Array {
public:
    size_t GetCount() const { return records_.size(); }

    T GetAt(size_t index) const {
        CheckIndex(index);
        return records_[index];
    }
    void SetAt(size_t index, T record) {
        CheckIndex(index);
        records_[index] = std::move(record);
    }
    // Answers the index of the appended record.
    size_t Add(T record) {
        try {
            records_.push_back(std::move(record));
        } catch (const std::bad_alloc&) {
            throw ArrayError(E_OUTOFMEMORY);
        } catch (const std::length_error&) {
            throw ArrayError(E_OUTOFMEMORY);
        }
        return records_.size() - 1;
    }
    // The later records move down by one.
    void RemoveAt(size_t index) {
        CheckIndex(index);
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Destroys every record and releases the storage.
    void RemoveAll() { std::vector<T, Allocator>().swap(records_); }

private:
    void CheckIndex(size_t index) const {
        if (index >= records_.size()) throw ArrayError(E_INVALIDARG);
    }

    std::vector<T, Allocator> records_;
};

}  // namespace vx::win
