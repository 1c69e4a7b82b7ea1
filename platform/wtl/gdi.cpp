/*
 * Implements the font and bitmap loaders and the memory context's bookkeeping. Each Create or Load
 * hands its new handle to Reset, which deletes any handle held before, and reports whether a
 * handle is now held. Select records what it displaces, and the destructor puts those objects back
 * before deleting the context.
 */
#include "gdi.h"

namespace vx::win {

bool Font::CreateIndirect(const LOGFONTW& description) {
    Reset(::CreateFontIndirectW(&description));
    return Get() != nullptr;
}

bool Font::Describe(HFONT font, LOGFONTW& description) {
    // GetObjectW answers the bytes it wrote, and anything short of a full LOGFONTW means the
    // handle is not a font.
    return font != nullptr && ::GetObjectW(font, sizeof(description), &description) == sizeof(description);
}

bool Bitmap::Load(UINT resourceId, HINSTANCE module) {
    Reset(static_cast<HBITMAP>(
        ::LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    return Get() != nullptr;
}

bool Bitmap::CreateCompatible(HDC dc, int width, int height) {
    Reset(::CreateCompatibleBitmap(dc, width, height));
    return Get() != nullptr;
}

SIZE Bitmap::Size() const {
    BITMAP info{};
    if (Get() == nullptr || ::GetObjectW(Get(), sizeof(info), &info) == 0) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

MemoryDC::~MemoryDC() {
    if (dc_ == nullptr) return;
    // Putting the originals back leaves the objects selected through Select no longer selected, so
    // their owners can delete them.
    for (HGDIOBJ original : {originalBitmap_, originalBrush_, originalPen_, originalFont_}) {
        if (original != nullptr) ::SelectObject(dc_, original);
    }
    ::DeleteDC(dc_);
}

bool MemoryDC::Select(HGDIOBJ object) {
    if (dc_ == nullptr || object == nullptr) return false;
    HGDIOBJ replaced = ::SelectObject(dc_, object);
    if (replaced == nullptr || replaced == HGDI_ERROR) return false;
    HGDIOBJ* original = nullptr;
    switch (::GetObjectType(object)) {
    case OBJ_BITMAP: original = &originalBitmap_; break;
    case OBJ_BRUSH: original = &originalBrush_; break;
    case OBJ_PEN: original = &originalPen_; break;
    case OBJ_FONT: original = &originalFont_; break;
    default: return true;
    }
    // Only the first replacement is kept: after selecting brush A and then brush B, the saved
    // original is still the context's first brush, not A.
    if (*original == nullptr) *original = replaced;
    return true;
}

}  // namespace vx::win
