#pragma once
// Pictures a page shows (PNG, BMP, GIF, JPEG), decoded through GDI+ and drawn
// with their alpha channel.
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "wtl/gdi.h"

namespace Gdiplus {
class Bitmap;
}

namespace vx::html {

class Image {
public:
    // Null when the bytes are no picture GDI+ can read.
    static std::shared_ptr<Image> Decode(std::string_view bytes);
    ~Image();
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Draws the picture scaled to the rectangle, clipped to the DC's clip region.
    void Draw(HDC dc, int x, int y, int width, int height) const;
    // Fills the rectangle with copies of the picture at its own size along
    // the repeated axes, one of them at (originX, originY).
    void Tile(HDC dc, const RECT& area, int originX, int originY, bool repeatX, bool repeatY) const;

private:
    // Copies of the picture side by side along the repeated axes, a few
    // hundred pixels long, drawn a few times over a wide area.
    struct Strip {
        vx::win::Bitmap bitmap;
        vx::win::MemoryDC dc;
        int width = 0, height = 0;
        bool opaque = false;
    };
    const Strip* StripFor(bool repeatX, bool repeatY) const;

    Image() = default;
    std::unique_ptr<Gdiplus::Bitmap> bitmap_;
    int width_ = 0;
    int height_ = 0;
    mutable std::unique_ptr<Strip> strips_[3];  // across, down, both
};

}  // namespace vx::html
