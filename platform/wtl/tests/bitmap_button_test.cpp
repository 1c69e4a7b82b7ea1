// The bitmap button base: owner drawing reflected from the dialog, the image
// of each state, hot tracking, clicks and double clicks, the tool tip, the
// image list's ownership, and no GDI object left behind.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "test_resources.h"
#include "ui_probe.h"
#include "wtl/bitmap_button.h"
#include "wtl/dialog_impl.h"
#include "wtl/gdi.h"
#include "wtl/image_list.h"
#include "wtl/reflection.h"

using namespace vx::win;
using namespace vx::testing;

namespace {

// The pictures of images.bmp: a square of one colour on magenta.
constexpr int kBlue = 0;
constexpr int kRed = 1;
constexpr int kGreen = 2;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

class ButtonsDialog : public DialogImpl {
public:
    ButtonsDialog() : DialogImpl(IDD_BUTTONS) {}
    int clicks = 0;

    bool ProcessWindowMessage(Message& m) override {
        if (m.IsCommand(IDC_FLAT) && m.CommandCode() == BN_CLICKED) {
            ++clicks;
            return m.Handled();
        }
        return ReflectNotifications(m);
    }
};

// Paints its current image at the top left on white and remembers each paint.
class ImageButton : public BitmapButton {
public:
    using BitmapButton::BitmapButton;

    struct Paint {
        int image;
        bool pressed;
        bool hot;
    };
    std::vector<Paint> paints;

protected:
    void DoPaint(HDC dc) override {
        paints.push_back({CurrentImage(), IsPressed(), IsHot()});
        RECT client = ClientRect();
        ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ImageList_Draw(GetImageList(), CurrentImage(), dc, 0, 0, ILD_NORMAL);
    }
};

ImageList LoadImages() {
    ImageList images;
    Bitmap bitmap;
    if (!bitmap.Load(IDB_IMAGES) || !images.Create(16, 16, ILC_COLOR16 | ILC_MASK, 3, 1)) return images;
    images.AddMasked(bitmap.Get(), kMagenta);
    return images;
}

COLORREF PixelAt(HWND window, int x, int y) {
    HDC dc = ::GetDC(window);
    COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

int Repaint(ImageButton& button) {
    button.Invalidate();
    button.Update();
    return button.paints.empty() ? -1 : button.paints.back().image;
}

void ExerciseButton() {
    UseCommonControls();
    ButtonsDialog dialog;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    dialog.Show(SW_SHOW);

    ImageButton button(BitmapButton::kHover);
    ImageList images = LoadImages();
    ASSERT_EQ(images.Count(), 3);
    button.SetImageList(images.Detach());
    button.SetImages(kBlue, kRed, kGreen);
    button.SetToolTipText(L"Change order");
    ASSERT_TRUE(button.SubclassWindow(dialog.Item(IDC_FLAT)));
    EXPECT_EQ(button.Style() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));

    // Each state paints its own image, through the dialog's reflection.
    EXPECT_EQ(Repaint(button), kBlue);
    EXPECT_EQ(PixelAt(button, 8, 8), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(button, 1, 1), RGB(255, 255, 255));  // magenta is transparent
    button.Send(WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    EXPECT_EQ(Repaint(button), kGreen);
    EXPECT_TRUE(button.paints.back().hot);
    EXPECT_EQ(PixelAt(button, 8, 8), RGB(0, 255, 0));
    button.Send(WM_MOUSELEAVE);
    EXPECT_EQ(Repaint(button), kBlue);
    button.Send(BM_SETSTATE, TRUE);
    EXPECT_EQ(Repaint(button), kRed);
    EXPECT_TRUE(button.paints.back().pressed);
    button.Send(BM_SETSTATE, FALSE);
    button.Enable(false);
    EXPECT_EQ(Repaint(button), kBlue);  // no disabled image: the normal one
    button.SetImages(kBlue, kRed, kGreen, kRed);
    EXPECT_EQ(Repaint(button), kRed);
    button.Enable(true);

    // A click, and a quick second click, each reach the dialog as a click.
    button.Send(BM_CLICK);
    EXPECT_EQ(dialog.clicks, 1);
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        button.Send(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(4, 4));
    EXPECT_EQ(dialog.clicks, 3);

    // The tool tip carries the text for the button, and goes with it.
    HWND tip = FindThreadWindow(::GetCurrentThreadId(), TOOLTIPS_CLASSW, false);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    wchar_t text[64] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = dialog.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(button.Handle());
    tool.lpszText = text;
    ::SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"Change order");

    ::DestroyWindow(dialog);
    EXPECT_EQ(button.Handle(), nullptr);
    EXPECT_EQ(FindThreadWindow(::GetCurrentThreadId(), TOOLTIPS_CLASSW, false), nullptr);
    PumpMessages();
}

}  // namespace

TEST(BitmapButton, PaintsTheImageOfEachStateAndClicksLikeAButton) { ExerciseButton(); }

TEST(BitmapButton, ASharedImageListOutlivesTheButton) {
    ImageList images = LoadImages();
    {
        ButtonsDialog dialog;
        ASSERT_NE(dialog.Create(nullptr), nullptr);
        ImageButton button(BitmapButton::kShareImageList);
        button.SetImageList(images.Get());
        ASSERT_TRUE(button.SubclassWindow(dialog.Item(IDC_FLAT)));
    }
    EXPECT_EQ(images.Count(), 3);
    EXPECT_EQ(images.ImageSize().cx, 16);
}

TEST(BitmapButton, LeavesNoGdiObjectBehind) {
    ExerciseButton();
    int gdiObjects = CountGdiObjects();
    ExerciseButton();
    EXPECT_EQ(CountGdiObjects(), gdiObjects);
}
