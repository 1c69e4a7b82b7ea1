#pragma once
// CStaticIcon: a static control, subclassed, that shows one icon at its
// top-left corner on the dialog's face colour. It owns the icon it shows.
#include <windows.h>

#include "wtl/gdi.h"
#include "wtl/window_impl.h"

namespace vx {

class CStaticIcon : public vx::win::WindowImpl {
public:
    // Shows the icon (none: the face colour alone), destroying the one before.
    void SetIcon(HICON icon);
    HICON GetIcon() const { return icon_.Get(); }

    bool ProcessWindowMessage(vx::win::Message& m) override;

private:
    void DoPaint(HDC dc) const;

    vx::win::Icon icon_;
};

}  // namespace vx
