#pragma once
// The document behind one window, the host callback through which the
// window's owner answers the document's requests for resources, and what the
// window shows of the document: its layout, pictures and event handlers.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "html/html_document.h"
#include "html/html_fonts.h"
#include "html/html_image.h"
#include "html/html_interaction.h"
#include "html/html_layout.h"
#include "html/htmlayout.h"
#include "wtl/gdi.h"

namespace vx::html {

class View final : public ResourceHost {
public:
    explicit View(HWND hwnd);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    HWND Window() const { return hwnd_; }
    Document& GetDocument() { return document_; }
    void SetCallback(HTMLHostCallback callback) { callback_ = std::move(callback); }
    // Answers the request being asked of the host; false when no request for
    // that address is being asked.
    bool DataReady(std::wstring_view uri, std::string_view data);

    bool LoadResource(const std::wstring& url, std::string& bytes) override;

    // The layout for the window's client area, brought up to date with the
    // document first.
    Layout& CurrentLayout();
    // The narrowest the page can be shown without overflowing, and its
    // height when shown that wide (or any other width): measured apart from
    // the window's layout, which is made when the window next shows the
    // page, at its size then.
    float MinWidth();
    float HeightFor(float width);
    // Asks for a new layout at the next use.
    void Invalidate() { layoutGeneration_ = ~0u; }
    // Whether the layout was made for the document as it is now.
    bool LaidOut() const { return layoutGeneration_ == document_.Generation(); }
    // Loads a page into the document; what was shown of the old page goes.
    bool Load(std::string_view html, std::wstring_view baseUrl);
    // The picture at an address (relative to the page's base), read once.
    std::shared_ptr<Image> ImageAt(const std::wstring& url);
    FontSource& Fonts() { return fonts_; }
    const ImageSource& Images() const { return images_; }

    // The element's place in client coordinates; false when it has none.
    bool ElementRect(const Element* element, RECT& rect);
    // The element at a point of the client area.
    Element* ElementAt(POINT client);
    // Client coordinates are document coordinates: the page itself does not
    // scroll; its blocks do.

    // The memory DC the window is painted in before it is shown, at least
    // the given size; kept between paints. Null when it cannot be made.
    HDC BackBuffer(HDC compatible, SIZE size);

    std::vector<HTMLEventHandler*>& Handlers() { return handlers_; }
    Interaction& Input() { return interaction_; }

private:
    // The root with every style up to date and new expandables collapsed,
    // ready to be laid out.
    Element& PreparedRoot();

    struct Request {
        const std::wstring* uri;
        std::string* data;
        bool answered;
    };

    HWND hwnd_;
    Document document_;
    HTMLHostCallback callback_;
    Request* request_ = nullptr;

    FontCache fonts_;
    ImageSource images_;
    Layout layout_;
    unsigned layoutGeneration_ = ~0u;
    SIZE layoutSize_{-1, -1};
    std::map<std::wstring, std::shared_ptr<Image>> pictures_;
    std::vector<HTMLEventHandler*> handlers_;
    vx::win::Bitmap backBitmap_;
    std::unique_ptr<vx::win::MemoryDC> backDc_;  // after the bitmap it holds, so that it goes first
    SIZE backSize_{0, 0};
    Interaction interaction_{*this};
};

// The window's view; null when it has none.
std::shared_ptr<View> FindView(HWND hwnd);
// The window's view, made when it has none yet; null when hwnd is no window.
std::shared_ptr<View> ViewOf(HWND hwnd);
// The view that shows the document; null when none does.
std::shared_ptr<View> ViewShowing(const Document* document);
// Drops the window's view with its document, as when the window goes away.
void ReleaseView(HWND hwnd);

}  // namespace vx::html
