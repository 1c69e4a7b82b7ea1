/*
 * Ties each window to a page. A View owns the document, its layout, fonts, images, a cache of
 * pictures and an off-screen bitmap, and the views are kept in a map by window handle. The
 * document asks the view for resources, and the view turns each request into a synchronous call to
 * the host's callback, which answers through DataReady. CurrentLayout restyles the document and
 * then either patches the existing layout with the elements the document reports as resized,
 * removed or inserted, or builds it whole. A whole build happens when the generation or the window
 * size has changed, or when a patch cannot be made.
 */
#include "html/html_view.h"

#include "html/html_url.h"

namespace vx::html {
namespace {

// Made on first use; a window keeps its entry until ReleaseView erases it.
std::map<HWND, std::shared_ptr<View>>& Views() {
    static std::map<HWND, std::shared_ptr<View>> views;
    return views;
}

// Expandable elements start collapsed; answers whether any was set.
bool CollapseNewExpandables(Element& root) {
    bool changed = false;
    for (Element* e = &root; e; e = e->NextElementInTree(&root)) {
        // Only elements that have neither state get one, so an element already expanded or
        // collapsed keeps its state across layouts.
        if (e->CurrentStyle().behavior == Behavior::Expandable && !(e->State() & (kStateExpanded | kStateCollapsed))) {
            e->SetState(kStateCollapsed, 0);
            changed = true;
        }
    }
    return changed;
}

}  // namespace

View::View(HWND hwnd)
    : hwnd_(hwnd), images_([this](const std::wstring& url) { return ImageAt(url); }), layout_(fonts_, images_) {
    document_.SetHost(this);
}

View::~View() = default;

bool View::DataReady(std::wstring_view uri, std::string_view data) {
    // Only the request waiting inside LoadResource, and only for exactly this address, takes the
    // data; at any other time DataReady refuses it.
    if (!request_ || *request_->uri != uri) return false;
    request_->data->assign(data);
    request_->answered = true;
    return true;
}

bool View::LoadResource(const std::wstring& url, std::string& bytes) {
    // The request lives on this stack frame and is reachable through request_ only while the
    // callback runs, so the host must call DataReady from inside it. A nested load while one is
    // pending is refused.
    if (!callback_ || request_) return false;
    Request request{&url, &bytes, false};
    request_ = &request;
    HTMLHostCallback callback = callback_;  // the host may replace it while it answers
    callback({hwnd_, url});
    request_ = nullptr;
    return request.answered;
}

std::shared_ptr<Image> View::ImageAt(const std::wstring& url) {
    const std::wstring resolved = ResolveUrl(document_.BaseUrl(), url);
    auto found = pictures_.find(resolved);
    if (found != pictures_.end()) return found->second;
    std::string bytes;
    // A failed load is cached as null too, so a missing picture is asked for only once per
    // resolved address.
    std::shared_ptr<Image> image = document_.LoadResource(resolved, bytes) ? Image::Decode(bytes) : nullptr;
    pictures_[resolved] = image;
    return image;
}

namespace {

// An element restyled that has left the page since, or that joined it with
// an element laid out whole as it is placed: nothing to lay out for it alone.
bool GoneOrInserted(Element& element, const std::vector<NodeRef<Element>>& inserted) {
    // An inserted element that is this element or one of its ancestors is placed by InsertInPlace,
    // which lays it out whole.
    if (!element.OwnerDocument()) return true;
    for (Element* e = &element; e; e = e->Parent())
        for (const NodeRef<Element>& each : inserted)
            if (each.get() == e) return true;
    return false;
}

}  // namespace

Layout& View::CurrentLayout() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const SIZE size{client.right, client.bottom};
    Element* root = document_.Root();
    root->Style();  // brings every style up to date
    bool whole = layoutGeneration_ != document_.Generation() || size.cx != layoutSize_.cx || size.cy != layoutSize_.cy;
    // Collapsing sets states that can change styles, so the styles are brought up to date again.
    if (whole && CollapseNewExpandables(*root)) root->Style();
    // All three lists are taken on every call, even when a whole build follows, so old changes are
    // never replayed later.
    std::vector<NodeRef<Element>> resized = document_.TakeResized();
    std::vector<NodeRef<Element>> removed = document_.TakeRemoved();
    std::vector<NodeRef<Element>> inserted = document_.TakeInserted();
    // Patching stops at the first change the layout cannot make in place; whole is then set and
    // Build redoes everything.
    for (size_t i = 0; i < resized.size() && !whole; ++i)
        if (!GoneOrInserted(*resized[i], inserted)) whole = !layout_.Reflow(*resized[i]);
    for (size_t i = 0; i < removed.size() && !whole; ++i) whole = !layout_.RemoveInPlace(*removed[i]);
    for (size_t i = 0; i < inserted.size() && !whole; ++i) whole = !layout_.InsertInPlace(*inserted[i]);
    if (whole) {
        layout_.Build(*root, static_cast<float>(size.cx), static_cast<float>(size.cy));
        // The generation and size are recorded only after a whole build; the next call compares
        // against them.
        layoutGeneration_ = document_.Generation();
        layoutSize_ = size;
    }
    return layout_;
}

// Always collapses new expandables, unlike CurrentLayout, which does so only before a whole build.
Element& View::PreparedRoot() {
    Element* root = document_.Root();
    root->Style();
    if (CollapseNewExpandables(*root)) root->Style();
    return *root;
}

float View::MinWidth() {
    // A separate Layout does the measuring, so the shown layout and its boxes are left untouched.
    Layout measure(fonts_, images_);
    return measure.MinWidth(PreparedRoot());
}

float View::HeightFor(float width) {
    Layout measure(fonts_, images_);
    return measure.HeightFor(PreparedRoot(), width);
}

bool View::Load(std::string_view html, std::wstring_view baseUrl) {
    if (!document_.Load(html, baseUrl)) return false;
    layout_.Clear();
    // The cleared layout is marked with this generation, so the next CurrentLayout finds it
    // differing from the document's and builds whole.
    layoutGeneration_ = ~0u;
    interaction_.Reset();
    InvalidateRect(hwnd_, nullptr, FALSE);
    return true;
}

HDC View::BackBuffer(HDC compatible, SIZE size) {
    // The bitmap only grows: a smaller request reuses the larger one. When making a new one fails,
    // the old buffer is already gone and null is returned, so the next call tries again.
    if (!backDc_ || size.cx > backSize_.cx || size.cy > backSize_.cy) {
        backDc_.reset();
        backBitmap_.Reset();
        auto dc = std::make_unique<vx::win::MemoryDC>(compatible);
        if (!*dc || !backBitmap_.CreateCompatible(compatible, size.cx, size.cy) || !dc->Select(backBitmap_.Get()))
            return nullptr;
        backDc_ = std::move(dc);
        backSize_ = size;
    }
    return backDc_->Get();
}

bool View::ElementRect(const Element* element, RECT& rect) {
    return element && CurrentLayout().ElementRect(element, rect);
}

Element* View::ElementAt(POINT client) { return CurrentLayout().HitTest(client); }

std::shared_ptr<View> FindView(HWND hwnd) {
    auto found = Views().find(hwnd);
    return found == Views().end() ? nullptr : found->second;
}

std::shared_ptr<View> ViewOf(HWND hwnd) {
    if (std::shared_ptr<View> view = FindView(hwnd)) return view;
    // A view is made only for a live window; FindView alone never makes one.
    if (!hwnd || !IsWindow(hwnd)) return nullptr;
    auto view = std::make_shared<View>(hwnd);
    Views()[hwnd] = view;
    return view;
}

std::shared_ptr<View> ViewShowing(const Document* document) {
    if (!document) return nullptr;
    for (auto& [hwnd, view] : Views())  // one per window that shows a page: few
        if (&view->GetDocument() == document) return view;
    return nullptr;
}

// Erasing drops the map's reference; the view lives on while any caller still holds a shared_ptr
// to it.
void ReleaseView(HWND hwnd) { Views().erase(hwnd); }

}  // namespace vx::html
