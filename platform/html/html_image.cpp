/*
 * Decodes picture bytes with GDI+ and paints the result, either scaled or tiled. Decode keeps a
 * premultiplied copy of the picture, and Draw scales that copy into a rectangle. Tile repeats the
 * picture over an area from strips that StripFor builds on first use and keeps.
 */
#include "html/html_image.h"

#include <objidl.h>
// GDI+ wants min and max from the Windows headers, which NOMINMAX hides.
#include <algorithm>
#include <cstdint>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "os/com_ptr.h"

namespace vx::html {
namespace {

// GDI+ runs from the first picture until the process ends.
bool StartGdiplus() {
    // The static starts GDI+ once. A failed start is remembered, so every later Decode returns
    // null without trying again.
    static const bool started = [] {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

}  // namespace

Image::~Image() = default;

std::shared_ptr<Image> Image::Decode(std::string_view bytes) {
    if (bytes.empty() || !StartGdiplus()) return nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) return nullptr;
    void* data = GlobalLock(memory);
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(data));
    GlobalUnlock(memory);
    vx::win::ComPtr<IStream> stream;
    // With TRUE the stream frees the memory when it is released, so the memory is freed by hand
    // here only when no stream was made.
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, stream.Put()))) {
        GlobalFree(memory);
        return nullptr;
    }
    std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream.Get()));
    if (!decoded || decoded->GetLastStatus() != Gdiplus::Ok) return nullptr;
    // A copy in premultiplied form frees the stream and draws fastest.
    const int width = static_cast<int>(decoded->GetWidth());
    const int height = static_cast<int>(decoded->GetHeight());
    // Both sizes stay positive from here on, which the divisions in StripFor and Tile rely on.
    if (width <= 0 || height <= 0) return nullptr;
    auto copy = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(copy.get());
        graphics.DrawImage(decoded.get(), 0, 0, width, height);
    }
    std::shared_ptr<Image> image(new Image());
    image->bitmap_ = std::move(copy);
    image->width_ = width;
    image->height_ = height;
    return image;
}

void Image::Draw(HDC dc, int x, int y, int width, int height) const {
    Gdiplus::Graphics graphics(dc);
    // Nearest neighbour keeps each picture pixel a hard block when scaled. The half-pixel offset
    // keeps those blocks from shifting.
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.DrawImage(bitmap_.get(), x, y, width, height);
}

const Image::Strip* Image::StripFor(bool repeatX, bool repeatY) const {
    // Slot 2 holds the strip repeated both ways, slot 0 the one repeated across only, and slot 1
    // the others.
    std::unique_ptr<Strip>& cached = strips_[repeatX && repeatY ? 2 : repeatX ? 0 : 1];
    if (cached) return cached.get();
    constexpr int kLength = 256;
    // Copies fill up to 256 pixels. A picture 10 pixels wide, repeated across, makes a strip of 25
    // copies, 250 pixels wide. A picture 300 pixels wide stays a single copy.
    const int copiesX = repeatX ? std::max(1, kLength / width_) : 1;
    const int copiesY = repeatY ? std::max(1, kLength / height_) : 1;
    auto strip = std::make_unique<Strip>();
    strip->width = width_ * copiesX;
    strip->height = height_ * copiesY;
    Gdiplus::BitmapData data{};
    Gdiplus::Rect whole(0, 0, width_, height_);
    if (bitmap_->LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = strip->width;
    info.bmiHeader.biHeight = -strip->height;  // top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    strip->bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!strip->bitmap || !strip->dc) {
        bitmap_->UnlockBits(&data);
        return nullptr;
    }
    auto* out = static_cast<uint32_t*>(bits);
    bool opaque = true;
    for (int y = 0; y < strip->height; ++y) {
        // Stride is in bytes. Taking y and x modulo the picture's size is what lays the copies
        // side by side and down.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data.Scan0) + (y % height_) * data.Stride);
        for (int x = 0; x < strip->width; ++x) {
            const uint32_t pixel = row[x % width_];
            // The strip is opaque only if every pixel's alpha is 0xFF, which lets Tile use a plain
            // BitBlt. Otherwise AlphaBlend uses the premultiplied values as they are.
            opaque = opaque && (pixel >> 24) == 0xFF;
            out[y * strip->width + x] = pixel;
        }
    }
    bitmap_->UnlockBits(&data);
    strip->opaque = opaque;
    strip->dc.Select(strip->bitmap.Get());
    cached = std::move(strip);
    return cached.get();
}

void Image::Tile(HDC dc, const RECT& area, int originX, int originY, bool repeatX, bool repeatY) const {
    const Strip* strip = StripFor(repeatX, repeatY);
    if (!strip) return;
    // The first copy at or before the area's corner, on the picture's grid.
    auto firstAt = [](int origin, LONG start, int size) {
        const int before = static_cast<int>(start) - origin;
        return origin + (before >= 0 ? before / size : -((-before + size - 1) / size)) * size;
    };
    const int x0 = repeatX ? firstAt(originX, area.left, width_) : originX;
    const int y0 = repeatY ? firstAt(originY, area.top, height_) : originY;
    const int saved = SaveDC(dc);
    // Strips run past the area's edges, so the clip trims them, and RestoreDC undoes the clip
    // afterwards.
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (int y = y0; y < area.bottom; y += strip->height) {
        for (int x = x0; x < area.right; x += strip->width) {
            if (strip->opaque) BitBlt(dc, x, y, strip->width, strip->height, strip->dc.Get(), 0, 0, SRCCOPY);
            else AlphaBlend(dc, x, y, strip->width, strip->height, strip->dc.Get(), 0, 0, strip->width, strip->height, blend);
            // Along an axis that does not repeat, only one copy is drawn, at the origin.
            if (!repeatX) break;
        }
        if (!repeatY) break;
    }
    RestoreDC(dc, saved);
}

}  // namespace vx::html
