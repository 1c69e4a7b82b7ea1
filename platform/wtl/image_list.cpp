/*
 * Creates and fills an owned image list. When no list is held, each member here answers -1, an
 * empty icon or a zero size instead of calling the system.
 */
#include "image_list.h"

namespace vx::win {

void ImageList::Reset(HIMAGELIST handle) {
    if (handle_ != nullptr) ImageList_Destroy(handle_);
    handle_ = handle;
}

// Reset destroys any list held before, even when the new creation fails.
bool ImageList::Create(int width, int height, UINT flags, int initial, int grow) {
    Reset(ImageList_Create(width, height, flags, initial, grow));
    return handle_ != nullptr;
}

int ImageList::AddMasked(HBITMAP bitmap, COLORREF maskColour) {
    return handle_ == nullptr ? -1 : ImageList_AddMasked(handle_, bitmap, maskColour);
}

int ImageList::AddIcon(HICON icon) { return handle_ == nullptr ? -1 : ImageList_AddIcon(handle_, icon); }

Icon ImageList::GetIcon(int index, UINT drawFlags) const {
    return Icon(handle_ == nullptr ? nullptr : ImageList_GetIcon(handle_, index, drawFlags));
}

SIZE ImageList::ImageSize() const {
    int width = 0;
    int height = 0;
    if (handle_ == nullptr || !ImageList_GetIconSize(handle_, &width, &height)) return {0, 0};
    return {width, height};
}

}  // namespace vx::win
