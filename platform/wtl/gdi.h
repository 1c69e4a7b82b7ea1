#pragma once
// Owners of drawing objects: each deletes its handle when it goes away.
#include <windows.h>

#include <utility>

#include "module.h"

namespace vx::win {

// A GDI object (font, bitmap, brush, pen) owned by this object.
template <class Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {}
    ~GdiObject() { Reset(); }
    GdiObject(GdiObject&& other) noexcept : handle_(other.Detach()) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    Handle Detach() { return std::exchange(handle_, nullptr); }
    void Reset(Handle handle = nullptr) {
        if (handle_ != nullptr) ::DeleteObject(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

using Brush = GdiObject<HBRUSH>;

class Font : public GdiObject<HFONT> {
public:
    using GdiObject::GdiObject;
    bool CreateIndirect(const LOGFONTW& description);
    // The description of any font; false when the handle is not a font.
    static bool Describe(HFONT font, LOGFONTW& description);
};

class Bitmap : public GdiObject<HBITMAP> {
public:
    using GdiObject::GdiObject;
    bool Load(UINT resourceId, HINSTANCE module = ThisModule());
    // A bitmap of the given size in the format of the device context.
    bool CreateCompatible(HDC dc, int width, int height);
    // Its size in pixels; zero when there is no bitmap.
    SIZE Size() const;
};

// An icon owned by this object (DestroyIcon).
class Icon {
public:
    Icon() = default;
    explicit Icon(HICON handle) : handle_(handle) {}
    ~Icon() { Reset(); }
    Icon(Icon&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Icon& operator=(Icon&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;

    HICON Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Reset(HICON handle = nullptr) {
        if (handle_ != nullptr) ::DestroyIcon(handle_);
        handle_ = handle;
    }

private:
    HICON handle_ = nullptr;
};

// The device context of a window's client area (the screen's for a null
// window), released when this object goes away.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ~WindowDC() {
        if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// A memory device context compatible with the given one (the screen's when
// null). Objects selected into it are selected out again before it is deleted.
class MemoryDC {
public:
    explicit MemoryDC(HDC compatible = nullptr) : dc_(::CreateCompatibleDC(compatible)) {}
    ~MemoryDC();
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }
    // Selects a bitmap, brush, pen or font; the first object of each kind that
    // it replaces is put back at the end.
    bool Select(HGDIOBJ object);

private:
    HDC dc_;
    HGDIOBJ originalBitmap_ = nullptr;
    HGDIOBJ originalBrush_ = nullptr;
    HGDIOBJ originalPen_ = nullptr;
    HGDIOBJ originalFont_ = nullptr;
};

}  // namespace vx::win
