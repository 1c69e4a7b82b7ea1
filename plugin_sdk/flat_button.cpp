/*
 * Draws the flat picture button. SetBitmap builds a two-image list from a bitmap resource, holding
 * the picture and a grey copy made by MakeGrayIcon, and hands that list to the button. On each
 * paint, DoPaint fills the client area with a brush cut from the parent's own rendering
 * (GetParentBackgroundBrush) and draws a raised or sunken frame for the hot or pressed state. It
 * then centres the image, lifted over a one-colour shadow while hot and enabled. DoPaint centres
 * with the image size that SetBitmap records, so until SetBitmap succeeds no picture is drawn.
 */
#include "flat_button.h"

#include <commctrl.h>

#include <vector>

#include "wtl/gdi.h"
#include "wtl/image_list.h"

namespace vx {
namespace {

// The mask colour passed to AddMasked: pixels of exactly this colour in the bitmap become
// transparent.
constexpr COLORREF kTransparent = RGB(255, 0, 255);

BITMAPINFO TopDownBits(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 of the pixel vector is the top row; 32
    // bits with BI_RGB gives one RGBQUAD per pixel.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void GreyPixels(std::vector<RGBQUAD>& pixels) {
    for (RGBQUAD& pixel : pixels) {
        // Black pixels stay black; any other pixel takes its weighted grey, e.g. (R 200, G 100, B
        // 50) gives 59.8 + 58.7 + 5.7 = 124.2, truncated to 124 in all three channels.
        if (pixel.rgbRed == 0 && pixel.rgbGreen == 0 && pixel.rgbBlue == 0) continue;
        int grey = static_cast<int>(0.299 * pixel.rgbRed + 0.587 * pixel.rgbGreen + 0.114 * pixel.rgbBlue);
        grey = grey < 0 ? 0 : grey > 255 ? 255 : grey;
        pixel.rgbRed = pixel.rgbGreen = pixel.rgbBlue = static_cast<BYTE>(grey);
    }
}

// A one-pixel frame: `topLeft` along the top and left edges, `bottomRight`
// along the bottom and right ones.
void DrawFrame(HDC dc, const RECT& rect, int topLeft, int bottomRight) {
    HBRUSH first = ::GetSysColorBrush(topLeft);
    HBRUSH second = ::GetSysColorBrush(bottomRight);
    RECT top{rect.left, rect.top, rect.right, rect.top + 1};
    RECT left{rect.left, rect.top, rect.left + 1, rect.bottom};
    RECT bottom{rect.left, rect.bottom - 1, rect.right, rect.bottom};
    RECT right{rect.right - 1, rect.top, rect.right, rect.bottom};
    ::FillRect(dc, &top, first);
    ::FillRect(dc, &left, first);
    ::FillRect(dc, &bottom, second);
    ::FillRect(dc, &right, second);
}

}  // namespace

HICON MakeGrayIcon(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !::GetIconInfo(icon, &info)) return nullptr;
    vx::win::Bitmap colour(info.hbmColor);
    vx::win::Bitmap mask(info.hbmMask);
    SIZE size = colour.Size();
    vx::win::WindowDC screen(nullptr);
    if (!colour || size.cx <= 0 || size.cy <= 0 || !screen) return nullptr;

    BITMAPINFO bits = TopDownBits(size.cx, size.cy);
    std::vector<RGBQUAD> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    // Reads the colour bitmap as 32-bit pixels; a result of 0 lines read means failure, and no
    // icon is made.
    if (::GetDIBits(screen.Get(), colour.Get(), 0, static_cast<UINT>(size.cy), pixels.data(), &bits,
                    DIB_RGB_COLORS) == 0)
        return nullptr;
    GreyPixels(pixels);
    vx::win::Bitmap grey;
    if (!grey.CreateCompatible(screen.Get(), size.cx, size.cy) ||
        ::SetDIBits(screen.Get(), grey.Get(), 0, static_cast<UINT>(size.cy), pixels.data(), &bits,
                    DIB_RGB_COLORS) == 0)
        return nullptr;

    // TRUE makes an icon rather than a cursor, so the hotspot fields are unused; the source icon's
    // mask keeps the same transparent outline around the grey pixels.
    ICONINFO made{TRUE, 0, 0, mask.Get(), grey.Get()};
    return ::CreateIconIndirect(&made);
}

HBRUSH GetParentBackgroundBrush(HWND parent, HWND button) {
    vx::win::Window parentWindow(parent);
    vx::win::Window buttonWindow(button);
    RECT outer = parentWindow.WindowRect();
    RECT place = buttonWindow.RectInParent();
    RECT client = buttonWindow.ClientRect();
    vx::win::WindowDC parentDc(parent);
    if (!parentDc) return nullptr;

    vx::win::MemoryDC whole(parentDc.Get());
    vx::win::Bitmap wholeImage;
    // The memory bitmap has the size of the parent's whole window rectangle, so the parent can
    // erase and print itself into it in full.
    if (!whole || !wholeImage.CreateCompatible(parentDc.Get(), outer.right - outer.left, outer.bottom - outer.top) ||
        !whole.Select(wholeImage.Get()))
        return nullptr;
    // The parent paints its background and then its client and non-client parts into the memory
    // DC, as it would on screen, giving the image of what lies behind the button.
    parentWindow.Send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(whole.Get()));
    parentWindow.Send(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(whole.Get()), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);

    vx::win::MemoryDC part(parentDc.Get());
    vx::win::Bitmap partImage;
    // A second bitmap the size of the button's client area receives the piece of the parent image
    // at the button's place in the parent, and that piece becomes the brush's pattern.
    if (!part || !partImage.CreateCompatible(parentDc.Get(), client.right, client.bottom) ||
        !part.Select(partImage.Get()))
        return nullptr;
    ::BitBlt(part.Get(), 0, 0, client.right, client.bottom, whole.Get(), place.left, place.top, SRCCOPY);
    return ::CreatePatternBrush(partImage.Get());
}

bool CFlatButton::Attach(HWND button, UINT bitmapId, const std::wstring& toolTip) {
    if (!SubclassWindow(button)) return false;
    // The tool tip is set even when the picture cannot be had; the result reports only the
    // picture.
    bool pictured = SetBitmap(bitmapId);
    SetToolTipText(toolTip);
    return pictured;
}

bool CFlatButton::SetBitmap(UINT bitmapId) {
    // The button is left without an image list until the new one is complete, so any failure below
    // leaves it without a picture.
    SetImageList(nullptr);
    vx::win::Bitmap bitmap;
    vx::win::ImageList images;
    if (!bitmap.Load(bitmapId) || !images.Create(16, 16, ILC_COLOR16 | ILC_MASK, 1, 1)) return false;
    if (images.AddMasked(bitmap.Get(), kTransparent) < 0) return false;
    SIZE size = images.ImageSize();
    imageWidth_ = size.cx;
    imageHeight_ = size.cy;

    int disabled = -1;
    vx::win::Icon picture = images.GetIcon(0);
    vx::win::Icon grey(MakeGrayIcon(picture.Get()));
    // When the grey icon cannot be made, disabled stays -1 and the list holds only the picture.
    if (grey) disabled = images.AddIcon(grey.Get());
    // Detach hands the list to the button, so the local wrapper no longer owns it when it goes out
    // of scope.
    SetImageList(images.Detach());
    SetImages(0, -1, -1, disabled);
    return true;
}

void CFlatButton::DoPaint(HDC dc) {
    RECT client = ClientRect();
    // The brush is made anew on every paint and released when background goes out of scope; when
    // it cannot be made, the area is left unfilled.
    if (vx::win::Brush background{GetParentBackgroundBrush(Parent(), Handle())}) {
        ::FillRect(dc, &client, background.Get());
    }

    bool hot = IsHot();
    if (IsPressed()) {
        // Pressed wins over hot: dark top and left edges with light bottom and right ones look
        // sunken, and the reverse looks raised.
        DrawFrame(dc, client, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT);
    } else if (hot) {
        DrawFrame(dc, client, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
    }
    HIMAGELIST images = GetImageList();
    if (images == nullptr) return;

    // Centres the image, e.g. a 24 by 22 client area and a 16 by 16 image give x 4 and y 3.
    int x = (client.right - imageWidth_) / 2;
    int y = (client.bottom - imageHeight_) / 2;
    // While enabled and hot, the picture's shape is drawn in one colour at the centre as a shadow,
    // and the picture itself goes one pixel up and left of it, so it looks lifted.
    if (IsEnabled() && hot) {
        vx::win::Icon shape(ImageList_GetIcon(images, 0, ILD_NORMAL));
        ::DrawStateW(dc, ::GetSysColorBrush(COLOR_BTNFACE), nullptr, reinterpret_cast<LPARAM>(shape.Get()), 0, x, y,
                     imageWidth_, imageHeight_, DST_ICON | DSS_MONO);
        --x;
        --y;
    }
    ImageList_Draw(images, CurrentImage(), dc, x, y, ILD_TRANSPARENT);
    // The keys' place shows as on every other button, once the keyboard is in use.
    if (HasFocus() && !(Send(WM_QUERYUISTATE) & UISF_HIDEFOCUS)) {
        // Inset by 2 pixels so the dotted focus rectangle sits inside the one-pixel frame.
        RECT mark = client;
        ::InflateRect(&mark, -2, -2);
        ::DrawFocusRect(dc, &mark);
    }
}

}  // namespace vx
