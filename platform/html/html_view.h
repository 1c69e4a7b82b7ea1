#pragma once
// The document behind one window, and the host callback through which the
// window's owner answers the document's requests for resources.
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "html/html_document.h"
#include "html/htmlayout.h"

namespace vx::html {

class View final : public ResourceHost {
public:
    explicit View(HWND hwnd);
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Document& GetDocument() { return document_; }
    void SetCallback(HtmlHostCallback callback) { callback_ = std::move(callback); }
    // Answers the request being asked of the host; false when no request for
    // that address is being asked.
    bool DataReady(std::wstring_view uri, std::string_view data);

    bool LoadResource(const std::wstring& url, std::string& bytes) override;

private:
    struct Request {
        const std::wstring* uri;
        std::string* data;
        bool answered;
    };

    HWND hwnd_;
    Document document_;
    HtmlHostCallback callback_;
    Request* request_ = nullptr;
};

// The window's view; null when it has none.
std::shared_ptr<View> FindView(HWND hwnd);
// The window's view, made when it has none yet; null when hwnd is no window.
std::shared_ptr<View> ViewOf(HWND hwnd);
// Drops the window's view with its document, as when the window goes away.
void ReleaseView(HWND hwnd);

}  // namespace vx::html
