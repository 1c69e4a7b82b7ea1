#pragma once
// An image list owned by this object (destroyed with it unless detached).
#include <windows.h>
#include <commctrl.h>

#include "gdi.h"

namespace vx::win {

class ImageList {
public:
    ImageList() = default;
    explicit ImageList(HIMAGELIST handle) : handle_(handle) {}
    ~ImageList() { Reset(); }
    ImageList(ImageList&& other) noexcept : handle_(other.Detach()) {}
    ImageList& operator=(ImageList&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    HIMAGELIST Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    HIMAGELIST Detach() { return std::exchange(handle_, nullptr); }
    void Reset(HIMAGELIST handle = nullptr);

    // flags: ILC_COLOR16 | ILC_MASK and the like.
    bool Create(int width, int height, UINT flags, int initial, int grow);
    // Adds the bitmap's images (as many as fit its width), with the pixels of
    // the mask colour transparent; answers the first new index or -1.
    int AddMasked(HBITMAP bitmap, COLORREF maskColour);
    // Adds a copy of the icon; answers its index or -1.
    int AddIcon(HICON icon);
    // A new icon made from an image; empty on failure.
    Icon GetIcon(int index, UINT drawFlags = ILD_NORMAL) const;
    int Count() const { return ImageList_GetImageCount(handle_); }
    SIZE ImageSize() const;
    bool Draw(HDC dc, int index, int x, int y, UINT drawFlags = ILD_NORMAL) const {
        return ImageList_Draw(handle_, index, dc, x, y, drawFlags) != FALSE;
    }

private:
    HIMAGELIST handle_ = nullptr;
};

}  // namespace vx::win
