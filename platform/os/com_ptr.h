#pragma once
// A COM interface pointer that holds one reference: copying adds one,
// destroying or resetting releases it.
#include <windows.h>
#include <objbase.h>

#include <utility>

namespace vx::win {

template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    // Takes a reference of its own to the object.
    explicit ComPtr(Interface* object) : object_(object) {
        if (object_ != nullptr) object_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
    ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ComPtr() { Reset(); }

    Interface* Get() const { return object_; }
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void Reset() {
        if (object_ != nullptr) std::exchange(object_, nullptr)->Release();
    }
    // For calls that hand out a new reference through an Interface** parameter:
    // releases the one held and answers the place to put the new one.
    Interface** Put() {
        Reset();
        return &object_;
    }

    HRESULT CreateInstance(REFCLSID classId, DWORD context = CLSCTX_INPROC_SERVER) {
        Reset();
        return ::CoCreateInstance(classId, nullptr, context, __uuidof(Interface), reinterpret_cast<void**>(&object_));
    }

    // Asks the object for another of its interfaces.
    template <class Other>
    HRESULT As(ComPtr<Other>& other) const {
        if (object_ == nullptr) return E_POINTER;
        return object_->QueryInterface(__uuidof(Other), reinterpret_cast<void**>(other.Put()));
    }

private:
    Interface* object_ = nullptr;
};

}  // namespace vx::win
