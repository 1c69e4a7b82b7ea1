#include "html/html_view.h"

#include <map>

namespace vx::html {
namespace {

std::map<HWND, std::shared_ptr<View>>& Views() {
    static std::map<HWND, std::shared_ptr<View>> views;
    return views;
}

}  // namespace

View::View(HWND hwnd) : hwnd_(hwnd) { document_.SetHost(this); }

bool View::DataReady(std::wstring_view uri, std::string_view data) {
    if (!request_ || *request_->uri != uri) return false;
    request_->data->assign(data);
    request_->answered = true;
    return true;
}

bool View::LoadResource(const std::wstring& url, std::string& bytes) {
    if (!callback_ || request_) return false;
    Request request{&url, &bytes, false};
    request_ = &request;
    HtmlHostCallback callback = callback_;  // the host may replace it while it answers
    callback({hwnd_, url});
    request_ = nullptr;
    return request.answered;
}

std::shared_ptr<View> FindView(HWND hwnd) {
    auto found = Views().find(hwnd);
    return found == Views().end() ? nullptr : found->second;
}

std::shared_ptr<View> ViewOf(HWND hwnd) {
    if (std::shared_ptr<View> view = FindView(hwnd)) return view;
    if (!hwnd || !IsWindow(hwnd)) return nullptr;
    auto view = std::make_shared<View>(hwnd);
    Views()[hwnd] = view;
    return view;
}

void ReleaseView(HWND hwnd) { Views().erase(hwnd); }

}  // namespace vx::html
