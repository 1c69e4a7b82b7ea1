/*
 * Builds an element tree from HTML text in one pass. TreeBuilder moves pos_ through the text and
 * keeps a stack of open elements whose bottom is the element it builds into: text goes to the top
 * element, start tags create elements, append them and push them, end tags pop up to the matching
 * one, and some start tags first close open elements as ClosesOnOpen says. Elements that would
 * make the tree too deep to hold content are kept only as names on a phantom stack above the real
 * one; their content goes to the current real element and end tags match them first.
 * ParseDocument, ParseFragment, SetInnerHtml and SetOuterHtml run a TreeBuilder, and
 * DecodePageText turns page bytes into its input.
 */
#include "html/html_parser.h"

#include <unordered_map>
#include <vector>

#include "html/html_entities.h"
#include "html/html_tags.h"
#include "html/html_text.h"
#include "text/text_encoding.h"

namespace vx::html {
namespace {

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// Exact, case-sensitive comparison; the tags passed here are already lower case.
bool IsOneOf(std::wstring_view tag, std::initializer_list<std::wstring_view> names) {
    for (std::wstring_view name : names)
        if (tag == name) return true;
    return false;
}

// Whether opening newTag ends the open element openTag, as the content
// models of paragraphs, lists, options and tables imply.
bool ClosesOnOpen(std::wstring_view newTag, std::wstring_view openTag) {
    // An open p is closed by any of these block start tags; every other rule depends on the new
    // tag.
    if (openTag == L"p")
        return IsOneOf(newTag, {L"address", L"article", L"aside", L"blockquote", L"div", L"dl", L"fieldset",
                                L"footer", L"form", L"h1", L"h2", L"h3", L"h4", L"h5", L"h6", L"header", L"hr",
                                L"menu", L"nav", L"ol", L"p", L"pre", L"section", L"table", L"ul"});
    if (newTag == L"li") return openTag == L"li";
    if (newTag == L"option") return openTag == L"option";
    if (newTag == L"optgroup") return IsOneOf(openTag, {L"option", L"optgroup"});
    if (newTag == L"dt" || newTag == L"dd") return IsOneOf(openTag, {L"dt", L"dd"});
    if (newTag == L"tr") return IsOneOf(openTag, {L"td", L"th", L"tr"});
    if (newTag == L"td" || newTag == L"th") return IsOneOf(openTag, {L"td", L"th"});
    return false;
}

}  // namespace

class TreeBuilder {
public:
    TreeBuilder(std::wstring_view text, Element& base, size_t baseDepth, bool wholePage)
        : text_(text), baseDepth_(baseDepth), wholePage_(wholePage) {
        open_.push_back(&base);
    }

    // Each branch moves pos_ forward, so the loop always ends. "<!--" is tested before "<!" so a
    // comment runs to "-->" rather than to the first '>'.
    void Run() {
        while (pos_ < text_.size()) {
            if (text_[pos_] != L'<') {
                ReadText();
                continue;
            }
            // At the end of the text next is '\0', which falls through to the literal "<" branch.
            wchar_t next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : L'\0';
            if (text_.substr(pos_, 4) == L"<!--") {
                SkipPast(L"-->", pos_ + 4);
            } else if (next == L'!' || next == L'?') {
                SkipPast(L">", pos_ + 2);
            } else if (next == L'/') {
                ReadEndTag();
            } else if (IsAsciiLetter(next)) {
                ReadStartTag();
            } else {
                Current()->AppendText(L"<");
                ++pos_;
            }
        }
    }

private:
    Element* Current() const { return open_.back(); }

    // An unterminated comment or declaration takes the rest of the text.
    void SkipPast(std::wstring_view terminator, size_t from) {
        size_t end = text_.find(terminator, from);
        pos_ = end == std::wstring_view::npos ? text_.size() : end + terminator.size();
    }

    void ReadText() {
        size_t end = text_.find(L'<', pos_);
        if (end == std::wstring_view::npos) end = text_.size();
        // A literal "<" appended just before joins this text in one text node.
        Current()->AppendText(DecodeCharacterReferences(text_.substr(pos_, end - pos_)));
        pos_ = end;
    }

    void SkipSpace() {
        while (pos_ < text_.size() && IsHtmlSpace(text_[pos_])) ++pos_;
    }

    // The name ends at white space, '/', '>' or the end of the text, and is lower-cased as ASCII.
    std::wstring ReadTagName() {
        size_t start = pos_;
        while (pos_ < text_.size() && !IsHtmlSpace(text_[pos_]) && text_[pos_] != L'/' && text_[pos_] != L'>') ++pos_;
        return AsciiLowerCopy(text_.substr(start, pos_ - start));
    }

    void ReadEndTag() {
        pos_ += 2;
        // "</" not followed by a letter, as in "</ >", is skipped up to the next '>'.
        if (pos_ >= text_.size() || !IsAsciiLetter(text_[pos_])) {
            SkipPast(L">", pos_);
            return;
        }
        std::wstring name = ReadTagName();
        // Anything after the name inside the end tag is skipped along with it.
        size_t end = text_.find(L'>', pos_);
        if (end == std::wstring_view::npos) {  // an unfinished tag at the end of the text is dropped
            pos_ = text_.size();
            return;
        }
        pos_ = end + 1;
        Close(name);
    }

    // Phantoms come first: if one of that name is open, phantoms are popped down to and including
    // the latest of that name, and nothing real closes. Otherwise the name must be a really open
    // element, or the end tag is ignored; then all phantoms go and the stack is popped through the
    // nearest match, never below the base. With base, div, p, span open, "</div>" pops span, p and
    // div.
    void Close(const std::wstring& name) {
        if (name == L"html" || name == L"body") return;  // content after them still belongs in them
        auto phantom = phantomCount_.find(name);
        if (phantom != phantomCount_.end() && phantom->second > 0) {
            for (;;) {
                bool found = phantoms_.back() == name;
                PopPhantom();
                if (found) return;
            }
        }
        auto count = openCount_.find(name);
        if (count == openCount_.end() || count->second == 0) return;
        while (!phantoms_.empty()) PopPhantom();
        while (open_.size() > 1) {
            bool found = Current()->Tag() == name;
            Pop();
            if (found) break;
        }
    }

    // openCount_ keys are the lower-case tags that Close receives, so a stray end tag is rejected
    // without scanning the stack.
    void Push(Element* element) {
        open_.push_back(element);
        ++openCount_[element->Tag()];
    }

    void Pop() {
        --openCount_[Current()->Tag()];
        open_.pop_back();
    }

    void PopPhantom() {
        --phantomCount_[phantoms_.back()];
        phantoms_.pop_back();
    }

    // Attribute value: quoted, or up to white space or '>'. False when the
    // text ends inside the tag.
    bool ReadAttributeValue(std::wstring& value) {
        SkipSpace();
        if (pos_ >= text_.size()) return false;
        wchar_t quote = text_[pos_];
        if (quote == L'"' || quote == L'\'') {
            size_t end = text_.find(quote, pos_ + 1);
            if (end == std::wstring_view::npos) return false;
            value = DecodeCharacterReferences(text_.substr(pos_ + 1, end - pos_ - 1));
            pos_ = end + 1;
            return true;
        }
        size_t start = pos_;
        while (pos_ < text_.size() && !IsHtmlSpace(text_[pos_]) && text_[pos_] != L'>') ++pos_;
        value = DecodeCharacterReferences(text_.substr(start, pos_ - start));
        return true;
    }

    void ReadStartTag() {
        ++pos_;
        NodeRef<Element> element = Element::Create(ReadTagName());
        // If the text ends inside the tag, the early returns leave the element to be freed with
        // its NodeRef.
        bool selfClosing = false;
        for (;;) {
            SkipSpace();
            if (pos_ >= text_.size()) return;  // unfinished tag: dropped
            wchar_t c = text_[pos_];
            if (c == L'>') {
                ++pos_;
                break;
            }
            // A '/' not followed by '>' is skipped, so <br/ > is not self-closing.
            if (c == L'/') {
                ++pos_;
                if (pos_ < text_.size() && text_[pos_] == L'>') {
                    ++pos_;
                    selfClosing = true;
                    break;
                }
                continue;
            }
            // The first character is always taken, so even a stray '=' starts a name and the loop
            // moves on.
            size_t nameStart = pos_++;
            while (pos_ < text_.size() && !IsHtmlSpace(text_[pos_]) && text_[pos_] != L'/' && text_[pos_] != L'>' &&
                   text_[pos_] != L'=')
                ++pos_;
            std::wstring_view name = text_.substr(nameStart, pos_ - nameStart);
            SkipSpace();
            std::wstring value;
            // An attribute without '=' gets an empty value.
            if (pos_ < text_.size() && text_[pos_] == L'=') {
                ++pos_;
                if (!ReadAttributeValue(value)) {
                    pos_ = text_.size();
                    return;
                }
            }
            element->AddAttributeIfMissing(name, std::move(value));
        }
        Open(element.get(), selfClosing);
    }

    void Open(Element* element, bool selfClosing) {
        const std::wstring& tag = element->Tag();
        // An html start tag never becomes an element: for a whole page its attributes join the
        // root, first one wins; in a fragment it is ignored.
        if (tag == L"html") {
            if (!wholePage_) return;
            for (const Attribute& attribute : element->Attributes())
                open_.front()->AddAttributeIfMissing(attribute.name, attribute.value);
            return;
        }
        while (!phantoms_.empty() && ClosesOnOpen(tag, phantoms_.back())) PopPhantom();
        if (phantoms_.empty())
            while (open_.size() > 1 && ClosesOnOpen(tag, Current()->Tag())) Pop();
        // A fragment for an element as deep as may be keeps only its text.
        const bool dropped = baseDepth_ + open_.size() > kMaxTreeDepth;
        if (!dropped) Current()->AppendUnchecked(element);
        const bool hasContent = !selfClosing && !IsVoidElement(tag);
        // Raw-text and escapable-text elements take everything up to their end tag as one text,
        // decoded only for the escapable ones; pos_ stops at that end tag so the main loop reads
        // it and closes the element. Without an end tag the content runs to the end of the text.
        if (hasContent && (IsRawTextElement(tag) || IsEscapableTextElement(tag))) {
            size_t end = FindEndTag(tag);
            std::wstring_view content = text_.substr(pos_, end - pos_);
            if (IsRawTextElement(tag)) element->AppendText(content);
            else element->AppendText(DecodeCharacterReferences(content));
            pos_ = end;
        }
        if (!hasContent) return;
        // Pushed only when its children would still fit: with baseDepth_ 0 and 256 entries open,
        // the element itself sits at depth 256 and is added, but it becomes a phantom.
        if (!dropped && phantoms_.empty() && baseDepth_ + open_.size() < kMaxTreeDepth) {
            Push(element);
        } else {
            // Too deep to hold content: what it would hold goes beside it, and
            // its end tag closes nothing real.
            phantoms_.push_back(tag);
            ++phantomCount_[tag];
        }
    }

    // Where "</tag" (any case) followed by white space, '/' or '>' begins; the
    // end of the text when it never comes.
    size_t FindEndTag(std::wstring_view tag) const {
        for (size_t from = pos_;;) {
            size_t at = text_.find(L"</", from);
            if (at == std::wstring_view::npos) return text_.size();
            size_t after = at + 2 + tag.size();
            // For "script", "</SCRIPT >" and a final "</script" match, "</scripts>" does not.
            if (after <= text_.size() && EqualsIgnoreCase(text_.substr(at + 2, tag.size()), tag) &&
                (after == text_.size() || IsHtmlSpace(text_[after]) || text_[after] == L'/' || text_[after] == L'>'))
                return at;
            from = at + 2;
        }
    }

    std::wstring_view text_;
    size_t pos_ = 0;
    size_t baseDepth_;
    bool wholePage_;
    std::vector<Element*> open_;                          // open_[0] is the base
    std::unordered_map<std::wstring, size_t> openCount_;  // open elements by tag, to ignore stray end tags quickly
    std::vector<std::wstring> phantoms_;                  // elements opened beyond the depth limit
    std::unordered_map<std::wstring, size_t> phantomCount_;
};

std::wstring DecodePageText(std::string_view bytes) {
    // A leading UTF-8 byte order mark is dropped; NUL characters become U+FFFD.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::wstring text = Utf8ToWide(bytes);
    for (wchar_t& c : text)
        if (c == L'\0') c = 0xFFFD;
    return text;
}

NodeRef<Element> ParseDocument(std::wstring_view text) {
    NodeRef<Element> root = Element::Create(L"html");
    // The created root takes the place of the page's html element, which only adds its attributes
    // to it.
    TreeBuilder(text, *root, 0, true).Run();
    return root;
}

// containerDepth is the container's own depth, from which the depth limit is counted.
void ParseFragment(std::wstring_view text, Element& container, size_t containerDepth) {
    TreeBuilder(text, container, containerDepth, false).Run();
}

void SetInnerHtml(Element& element, std::wstring_view text) {
    // The old content goes first; the new content is parsed at the element's own depth.
    element.RemoveAllNodes();
    ParseFragment(text, element, element.Depth());
    element.MarkStyleDirty();
}

bool SetOuterHtml(Element& element, std::wstring_view text) {
    Element* parent = element.Parent();
    if (!parent) return false;
    // keep holds the element while it is being replaced and after it is detached.
    NodeRef<Element> keep(&element);
    NodeRef<Element> holder = Element::Create(L"div");
    // Parsed into a detached div counted at the parent's depth, so the depth limit holds as if the
    // nodes were parsed under the parent.
    ParseFragment(text, *holder, parent->Depth());
    const size_t index = element.Index();
    // From the last node back, each inserted before the ones already placed.
    while (holder->NodeCount() > 0) {
        Node* last = holder->NodeAt(holder->NodeCount() - 1);
        if (!parent->InsertNode(last, index)) holder->RemoveNode(last);
    }
    parent->RemoveNode(&element);
    return true;
}

}  // namespace vx::html
