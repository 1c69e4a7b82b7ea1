/*
 * Saves screen or window pixels as PNG files beside the test program. Each public function picks a
 * device context and a rectangle: the screen DC with a screen rectangle, or the window's DC with
 * its client rectangle. SaveArea then copies those pixels into a memory bitmap and saves it
 * through GDI+. It also releases the DC it was handed.
 */
#include "screenshot.h"

#include <objidl.h>
// GDI+ wants min and max from the Windows headers, which NOMINMAX hides.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

namespace vx::testing {
namespace {

// GDI+'s PNG encoder.
constexpr CLSID kPngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

std::wstring BesideTestProgram(const wchar_t* fileName) {
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring path(program);
    // Keeps everything up to the last slash or backslash, so C:\t\run.exe and shot.png give
    // C:\t\shot.png.
    return path.substr(0, path.find_last_of(L"\\/") + 1) + fileName;
}

bool SaveAsPng(HBITMAP bitmap, const std::wstring& path) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    // GDI+ is started and shut down around each save, so callers need no GDI+ setup of their own.
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    bool saved = false;
    Gdiplus::GpBitmap* image = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) == Gdiplus::Ok) {
        saved = Gdiplus::DllExports::GdipSaveImageToFile(image, path.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
        Gdiplus::DllExports::GdipDisposeImage(image);
    }
    Gdiplus::GdiplusShutdown(token);
    return saved;
}

// Copies a rectangle of the device context into a PNG file.
bool SaveArea(HWND window, HDC source, const RECT& rect, const wchar_t* fileName) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, rect.left, rect.top, SRCCOPY);
    // The bitmap is selected out of the memory DC again before GDI+ reads it.
    SelectObject(memory, old);
    const bool saved = SaveAsPng(bitmap, BesideTestProgram(fileName));
    DeleteObject(bitmap);
    DeleteDC(memory);
    // The window argument must be the one the DC was obtained for, nullptr for the screen DC.
    ReleaseDC(window, source);
    return saved;
}

}  // namespace

bool SaveScreenshot(HWND window, const wchar_t* fileName) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // Window rectangles are in screen coordinates, so the screen DC is read, and any windows
    // covering this one are included.
    return SaveArea(nullptr, GetDC(nullptr), rect, fileName);
}

bool SaveScreenArea(const RECT& area, const wchar_t* fileName) { return SaveArea(nullptr, GetDC(nullptr), area, fileName); }

bool SaveWindowPicture(HWND window, const wchar_t* fileName) {
    RECT rect{};
    GetClientRect(window, &rect);
    return SaveArea(window, GetDC(window), rect, fileName);
}

}  // namespace vx::testing
