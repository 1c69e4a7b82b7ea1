/*
 * Turns XML text into a Node tree in one forward pass. ParseBytes and ParseFile choose a decoding
 * and hand wide text to ParseText, whose Parser walks the text with pos_, dispatching on each '<'
 * form and appending nodes to the element on top of the open_ stack. The bottom of that stack is
 * the document node and is never popped, so a stack of one means top level. Each start tag pushes,
 * and each matching end tag pops and tidies the element's text. The first failure stores a
 * position and message and stops the pass; Run turns the position into a line and column, which
 * ParseText copies into the result.
 */
#include "xml/xml_reader.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "file/file_io.h"
#include "text/text_encoding.h"
#include "xml/node_store.h"

namespace vx::xml {
namespace {

// Only the four XML white-space characters count; other Unicode spaces are content.
bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

bool IsNameStart(wchar_t c) {
    // Any unit from 0x80 up is accepted, so non-ASCII names pass without further checks.
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c == L':' || c >= 0x80;
}

bool IsNameChar(wchar_t c) {
    return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
}

bool IsAllSpace(std::wstring_view text) {
    for (wchar_t c : text)
        if (!IsSpace(c)) return false;
    return true;
}

// Whether bytes without a byte-order mark may be UTF-8: XML takes them so
// unless a declaration at their very start names another encoding.
bool MayBeUtf8(std::string_view bytes) {
    // Only a declaration at byte 0 is looked at; with none, or one naming no encoding, the bytes
    // may be UTF-8.
    if (bytes.substr(0, 5) != "<?xml") return true;
    const size_t end = bytes.find("?>");
    if (end == std::string_view::npos) return true;
    std::string_view declaration = bytes.substr(5, end - 5);
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return true;
    auto skipSpace = [&] {
        while (at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '\t' ||
                                           declaration[at] == '\r' || declaration[at] == '\n'))
            ++at;
    };
    // Skips the word itself, then optional white space around '='; any malformed shape falls back
    // to true, leaving the strict UTF-8 decode to decide.
    at += 8;
    skipSpace();
    if (at >= declaration.size() || declaration[at] != '=') return true;
    ++at;
    skipSpace();
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return true;
    const size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string_view::npos) return true;
    std::string value(declaration.substr(at + 1, close - at - 1));
    // ASCII-only lowering: encoding='UTF-8' gives "utf-8" and is taken, while
    // encoding="ISO-8859-1" gives false and sends the bytes to the ANSI code page.
    for (char& c : value) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return value == "utf-8" || value == "utf8";
}

// Trims only IsSpace characters at both ends; an all-blank text gives an empty view.
std::wstring_view Trim(std::wstring_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

class Parser {
public:
    explicit Parser(std::wstring_view text) : text_(text) {}

    ParseResult Run() {
        ParseResult result;
        auto document = Node::NewDocument();
        store_ = document->store_;
        // The document node stays at the bottom of open_ for the whole pass with start 0;
        // ParseEndTag never pops it, so open_.size() == 1 means top level.
        open_.push_back({document.get(), 0});
        if (!ParseAll()) {
            result.error = Where(errorPos_) + error_;
            return result;
        }
        // The end of the text was reached with elements still open: the innermost one is named, at
        // its start tag.
        if (open_.size() > 1) {
            result.error = Where(open_.back().start) + L"element <" + open_.back().node->Name() + L"> is not closed";
            return result;
        }
        // Empty text, or text holding only comments, declarations or a doctype, has no element and
        // fails at the end position.
        if (!document->HasChildElements()) {
            result.error = Where(text_.size()) + L"no element found";
            return result;
        }
        // One top-level node together with an element among the children means that node is the
        // element: "<a/>" gives a as root, while "<?xml ...?><a/>" keeps the document with its two
        // nodes.
        if (document->NodeCount() == 1) {
            result.root = document->Detach(document->NodeAt(0));
        } else {
            result.root = std::move(document);
        }
        return result;
    }

    size_t Line() const { return line_; }
    size_t Column() const { return column_; }

private:
    struct OpenElement {
        Node* node;
        // Text position of the element's '<', used for the not-closed message.
        size_t start;
        // White space before the element's first child: its text only when
        // nothing else follows before the end tag.
        std::wstring_view leadingBlank = {};
    };

    // Keeps only the latest failure; every caller returns this false at once, so the first failure
    // is the one reported.
    bool Fail(size_t pos, std::wstring message) {
        errorPos_ = pos;
        error_ = std::move(message);
        return false;
    }

    std::wstring Where(size_t pos) {
        line_ = 1;
        column_ = 1;
        for (size_t i = 0; i < pos && i < text_.size(); ++i) {
            if (text_[i] == L'\n') {
                ++line_;
                column_ = 1;
            } else {
                ++column_;
            }
        }
        return L"line " + std::to_wstring(line_) + L", column " + std::to_wstring(column_) + L": ";
    }

    bool StartsWith(std::wstring_view prefix) const { return text_.substr(pos_, prefix.size()) == prefix; }
    Node* Current() const { return open_.back().node; }

    bool ParseAll() {
        while (pos_ < text_.size()) {
            bool ok;
            // 0 stands for no next character, so a lone '<' at the very end goes to ParseStartTag
            // and fails there for want of a name.
            const wchar_t next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : 0;
            // Anything not starting with '<' is text; "<!" forms other than comment, CDATA and
            // DOCTYPE are refused.
            if (text_[pos_] != L'<') ok = ParseText();
            else if (next == L'/') ok = ParseEndTag();
            else if (next == L'?') ok = ParseDeclaration();
            else if (next != L'!') ok = ParseStartTag();
            else if (StartsWith(L"<!--")) ok = ParseComment();
            else if (StartsWith(L"<![CDATA[")) ok = ParseCData();
            else if (StartsWith(L"<!DOCTYPE")) ok = ParseBareDocType();
            else ok = Fail(pos_, L"document type declarations are not supported");
            if (!ok) return false;
        }
        return true;
    }

    // A document type declaration that only names the root, before it
    // (<!DOCTYPE profiles>), declares nothing: it is kept as it stands, as
    // comments are, and written back. One with declarations or an external
    // part could change what the document means, and is refused.
    bool ParseBareDocType() {
        const size_t start = pos_;
        // Skips "<!DOCTYPE". nameStart is taken before the white space, so at least one space must
        // separate keyword and name: "<!DOCTYPEx>" is refused.
        pos_ += 9;
        const size_t nameStart = pos_;
        SkipSpace();
        std::wstring_view name;
        const bool named = pos_ > nameStart && ReadName(name);
        SkipSpace();
        // Only at top level and only before the first element, since rootSeen_ is set by any start
        // tag; anything between the name and '>' is also refused.
        if (!named || pos_ >= text_.size() || text_[pos_] != L'>' || open_.size() != 1 || rootSeen_)
            return Fail(start, L"document type declarations are not supported, but for <!DOCTYPE name>");
        ++pos_;
        Current()->Append(store_->NewNode(NodeType::DocType, store_->Intern(name)));
        return true;
    }

    // White space between tags is formatting in an element with other
    // children (see TidyText), so it becomes a node only in an element it is
    // all the content of.
    bool ParseText() {
        size_t start = pos_;
        size_t end = pos_;
        while (end < text_.size() && text_[end] != L'<') ++end;
        std::wstring_view raw = text_.substr(start, end - start);
        pos_ = end;
        if (IsAllSpace(raw)) {
            // Blank text is kept aside only while the open element has no child yet; ParseEndTag
            // adds it if the element stays empty, so "<a>  </a>" keeps its two spaces. Blanks at
            // top level are dropped.
            if (open_.size() > 1 && Current()->childCount_ == 0) open_.back().leadingBlank = raw;
            return true;
        }
        std::wstring_view value;
        // Entities are replaced before the top-level check, so a character reference to a space
        // outside any element is dropped, not refused.
        if (!Unescape(raw, start, value)) return false;
        if (open_.size() == 1) {
            if (!IsAllSpace(value)) return Fail(start, L"text outside of any element");
            return true;
        }
        Current()->AddText(value);
        return true;
    }

    bool ParseComment() {
        // Searches from after "<!--"; the text between the markers is kept as it stands, without
        // entity replacement.
        size_t end = text_.find(L"-->", pos_ + 4);
        if (end == std::wstring_view::npos) return Fail(pos_, L"comment is not closed");
        Current()->AddLeaf(NodeType::Comment, text_.substr(pos_ + 4, end - pos_ - 4));
        pos_ = end + 3;
        return true;
    }

    // Neighbouring CDATA sections are one value: the writer splits a value
    // holding "]]>" into two sections. They are gathered first and kept once,
    // so that many of them cost no more than one long one.
    bool ParseCData() {
        size_t end = text_.find(L"]]>", pos_ + 9);
        if (end == std::wstring_view::npos) return Fail(pos_, L"CDATA section is not closed");
        // Checked after the closing marker, so an unclosed section is reported as such even at top
        // level.
        if (open_.size() == 1) return Fail(pos_, L"CDATA section outside of any element");
        const std::wstring_view first = text_.substr(pos_ + 9, end - pos_ - 9);
        pos_ = end + 3;
        // A single section is handed on as a view into text_ itself, with nothing copied into
        // scratch_.
        if (!StartsWith(L"<![CDATA[")) {
            Current()->AddCData(first);
            return true;
        }
        scratch_.assign(first);
        // Only sections that follow with nothing between, not even white space, are joined.
        while (StartsWith(L"<![CDATA[")) {
            end = text_.find(L"]]>", pos_ + 9);
            if (end == std::wstring_view::npos) return Fail(pos_, L"CDATA section is not closed");
            scratch_.append(text_.substr(pos_ + 9, end - pos_ - 9));
            pos_ = end + 3;
        }
        Current()->AddCData(scratch_);
        return true;
    }

    bool ParseDeclaration() {
        size_t end = text_.find(L"?>", pos_ + 2);
        if (end == std::wstring_view::npos) return Fail(pos_, L"declaration is not closed");
        size_t nameEnd = pos_ + 2;
        while (nameEnd < end && IsNameChar(text_[nameEnd])) ++nameEnd;
        // A name is required right after "<?"; the rest up to "?>" becomes the trimmed value, so
        // <?xml version="1.0"?> gives name xml and value version="1.0".
        if (nameEnd == pos_ + 2) return Fail(pos_, L"declaration without a name");
        Node* declaration = store_->NewNode(NodeType::Declaration, store_->Intern(text_.substr(pos_ + 2, nameEnd - pos_ - 2)));
        declaration->value_ = store_->KeepText(Trim(text_.substr(nameEnd, end - nameEnd)));
        Current()->Append(declaration);
        pos_ = end + 2;
        return true;
    }

    bool ReadName(std::wstring_view& name) {
        size_t start = pos_;
        // Fails without moving pos_ when no name starts here.
        if (pos_ >= text_.size() || !IsNameStart(text_[pos_])) return false;
        while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
        name = text_.substr(start, pos_ - start);
        return true;
    }

    void SkipSpace() {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    }

    bool ParseStartTag() {
        size_t start = pos_;
        ++pos_;
        std::wstring_view name;
        if (!ReadName(name)) return Fail(start, L"'<' not followed by an element name");
        // open_ counts the document node too: with 256 elements open its size is 257 and a further
        // start tag is refused, so at most kMaxNestingDepth elements nest.
        if (open_.size() > kMaxNestingDepth) return Fail(start, L"elements nested too deeply");
        // Any start tag, nested or not, marks the root as seen; only ParseBareDocType reads this.
        rootSeen_ = true;
        // The element joins its parent before its attributes are read.
        Node* element = Current()->AddElement(name);
        // The set belongs to this tag only; IsRepeatedAttribute refills it when needed.
        attributeNames_.clear();
        for (;;) {
            size_t before = pos_;
            SkipSpace();
            if (pos_ >= text_.size()) return Fail(start, L"start tag <" + element->Name() + L"> is not closed");
            if (text_[pos_] == L'>') {
                ++pos_;
                // Only a "<name ...>" element is pushed; a "/>" element is complete and never
                // enters open_.
                open_.push_back({element, start});
                return true;
            }
            if (StartsWith(L"/>")) {
                pos_ += 2;
                return true;
            }
            // No white space consumed and no tag end means something follows a name or value
            // directly, as in <a x="1"y="2">.
            if (before == pos_) return Fail(pos_, L"expected white space, '>' or '/>' in <" + element->Name() + L">");
            if (!ParseAttribute(element)) return false;
        }
    }

    bool ParseAttribute(Node* element) {
        size_t start = pos_;
        std::wstring_view name;
        if (!ReadName(name)) return Fail(start, L"bad attribute name in <" + element->Name() + L">");
        // Duplicates are caught on the name, before '=' and the value are read.
        if (IsRepeatedAttribute(*element, name))
            return Fail(start, L"attribute '" + std::wstring(name) + L"' given twice");
        SkipSpace();
        if (pos_ >= text_.size() || text_[pos_] != L'=') return Fail(pos_, L"expected '=' after attribute name");
        ++pos_;
        SkipSpace();
        if (pos_ >= text_.size() || (text_[pos_] != L'"' && text_[pos_] != L'\''))
            return Fail(pos_, L"attribute value must be quoted");
        wchar_t quote = text_[pos_++];
        // The value ends at the next quote of the same kind, so the other kind may appear inside
        // it.
        size_t end = text_.find(quote, pos_);
        if (end == std::wstring_view::npos) return Fail(start, L"attribute value is not closed");
        std::wstring_view raw = text_.substr(pos_, end - pos_);
        size_t lt = raw.find(L'<');
        // Reported at the '<' itself, since pos_ is the value's first character.
        if (lt != std::wstring_view::npos) return Fail(pos_ + lt, L"'<' in an attribute value");
        std::wstring_view value;
        // Offsets from pos_ make entity errors point into the value; pos_ moves past the closing
        // quote only after success.
        if (!Unescape(raw, pos_, value)) return false;
        element->AddAttribute(name, value);
        pos_ = end + 1;
        return true;
    }

    // A few attributes are compared one by one; past those the names go into a
    // set, so that an element with very many attributes still reads in one pass.
    bool IsRepeatedAttribute(const Node& element, std::wstring_view name) {
        constexpr size_t kComparedOneByOne = 16;
        const auto attributes = element.Attributes();
        // Below 16 attributes the element's own lookup answers and attributeNames_ stays empty.
        if (attributes.size() < kComparedOneByOne) return element.Attribute(name) != nullptr;
        // At the 16th attribute the set is filled from those already on the element. From then on
        // each insert both checks the new name and records it, keeping the set in step with the
        // element for the rest of this tag; names in it go through FoldName.
        if (attributeNames_.empty())
            for (const auto& attribute : attributes) attributeNames_.insert(FoldName(attribute.name));
        return !attributeNames_.insert(FoldName(name)).second;
    }

    bool ParseEndTag() {
        size_t start = pos_;
        pos_ += 2;
        std::wstring_view name;
        if (!ReadName(name)) return Fail(start, L"bad end tag");
        SkipSpace();
        if (pos_ >= text_.size() || text_[pos_] != L'>') return Fail(start, L"end tag is not closed");
        ++pos_;
        // Checked after the whole end tag is read, so the message names it even at top level.
        if (open_.size() == 1) return Fail(start, L"end tag </" + std::wstring(name) + L"> without a start tag");
        Node* element = Current();
        if (!NamesEqual(element->Name(), name))
            return Fail(start, L"end tag </" + std::wstring(name) + L"> does not match <" + element->Name() + L">");
        // The blank text kept by ParseText becomes the element's only child when nothing else came
        // before this end tag.
        if (element->childCount_ == 0 && !open_.back().leadingBlank.empty())
            element->AddText(open_.back().leadingBlank);
        // Tidying runs once per element, when it closes and all its children are known.
        TidyText(element);
        open_.pop_back();
        return true;
    }

    // An element with mixed content was written with line breaks and indents
    // around its texts: those are formatting, not content.
    void TidyText(Node* element) {
        bool mixed = false, text = false;
        for (size_t i = 0; i < element->childCount_; ++i)
            (element->children_[i]->type_ == NodeType::Text ? text : mixed) = true;
        // Only elements holding both texts and other nodes (elements, comments, CDATA and the
        // like) are tidied; pure text such as "<a> x </a>" keeps its spaces.
        if (!mixed || !text) return;
        // One pass: removing each blank text in place would move the rest of
        // the children every time.
        size_t kept = 0;
        for (size_t i = 0; i < element->childCount_; ++i) {
            Node* child = element->children_[i];
            if (child->type_ == NodeType::Text) {
                // Blank texts are destroyed and the others trimmed at both ends: in
                // "<a>\n\t<b/>\n\tx\n</a>" the text after <b/> becomes "x".
                std::wstring_view trimmed = Trim(child->value_);
                if (trimmed.empty()) {
                    store_->DestroySubtree(child);
                    continue;
                }
                child->value_ = trimmed;
            }
            // kept never passes i, so each child moves left at most once.
            element->children_[kept++] = child;
        }
        element->childCount_ = kept;
    }

    // The raw text itself when it holds no entity, else the text with its
    // entities replaced, in a scratch string that the next call reuses.
    bool Unescape(std::wstring_view raw, size_t offset, std::wstring_view& unescaped) {
        size_t plain = 0;
        while (plain < raw.size() && raw[plain] != L'&' && raw[plain] != 0) ++plain;
        if (plain == raw.size()) {
            // No entity: the view into text_ itself is handed back.
            unescaped = raw;
            return true;
        }
        // The result is a view into scratch_, valid only until the next Unescape or CDATA join
        // overwrites it.
        std::wstring& out = scratch_;
        out.assign(raw.substr(0, plain));
        for (size_t i = plain; i < raw.size(); ++i) {
            wchar_t c = raw[i];
            if (c == 0) return Fail(offset + i, L"NUL character");
            if (c != L'&') {
                out.push_back(c);
                continue;
            }
            size_t semicolon = raw.find(L';', i);
            // The ';' must come within 12 units of the '&', so an entity name has at most 11 units
            // and a stray '&' is not searched for far ahead.
            if (semicolon == std::wstring_view::npos || semicolon - i > 12)
                return Fail(offset + i, L"'&' that does not start an entity");
            std::wstring_view entity = raw.substr(i + 1, semicolon - i - 1);
            if (entity == L"amp") out.push_back(L'&');
            else if (entity == L"lt") out.push_back(L'<');
            else if (entity == L"gt") out.push_back(L'>');
            else if (entity == L"quot") out.push_back(L'"');
            else if (entity == L"apos") out.push_back(L'\'');
            else if (!entity.empty() && entity[0] == L'#') {
                if (!AppendCharacterReference(entity.substr(1), out))
                    return Fail(offset + i, L"bad character reference &" + std::wstring(entity) + L";");
            } else {
                return Fail(offset + i, L"unknown entity &" + std::wstring(entity) + L";");
            }
            // With the loop's increment, scanning resumes after the ';'.
            i = semicolon;
        }
        unescaped = out;
        return true;
    }

    static bool AppendCharacterReference(std::wstring_view digits, std::wstring& out) {
        int base = 10;
        // An x or X after '#' selects hexadecimal: "x41" and "65" both give 65.
        if (!digits.empty() && (digits[0] == L'x' || digits[0] == L'X')) {
            base = 16;
            digits.remove_prefix(1);
        }
        if (digits.empty()) return false;
        unsigned long cp = 0;
        for (wchar_t c : digits) {
            int digit;
            if (c >= L'0' && c <= L'9') digit = c - L'0';
            else if (base == 16 && c >= L'a' && c <= L'f') digit = c - L'a' + 10;
            else if (base == 16 && c >= L'A' && c <= L'F') digit = c - L'A' + 10;
            else return false;
            cp = cp * base + digit;
            // Checked after every digit, so a long digit string is refused before cp can overflow.
            if (cp > 0x10FFFF) return false;
        }
        return AppendCodePoint(cp, out);
    }

    // A view only: the text must outlive the Parser.
    std::wstring_view text_;
    NodeStore* store_ = nullptr;
    size_t pos_ = 0;
    std::vector<OpenElement> open_;
    bool rootSeen_ = false;
    std::unordered_set<std::wstring> attributeNames_;  // of the start tag being read, once it has many
    std::wstring scratch_;  // the last text with entities replaced, or the last CDATA sections joined
    // Position and message of the first failure, turned into the result's message by Run.
    size_t errorPos_ = 0;
    std::wstring error_;
    // Filled by Where; zero until a failure is reported.
    size_t line_ = 0;
    size_t column_ = 0;
};

ParseResult ParseText(std::wstring_view text) {
    Parser parser(text);
    ParseResult result = parser.Run();
    // Line and column are copied only on failure; a success keeps both at 0.
    if (!result) {
        result.line = parser.Line();
        result.column = parser.Column();
    }
    return result;
}

ParseResult ParseBytes(std::string_view bytes, Unmarked unmarked) {
    ParseResult failure;
    std::wstring text;
    // FF FE starts UTF-16LE; the two mark bytes are dropped before the rest is read.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        bytes.remove_prefix(2);
        if (bytes.size() % 2 != 0) {
            failure.error = L"odd number of bytes in UTF-16 text";
            return failure;
        }
        // UTF-16LE is the order of wchar_t in memory on every Windows machine:
        // bytes that lie where a wchar_t may are read in place.
        const auto* units = reinterpret_cast<const wchar_t*>(bytes.data());
        // An aligned buffer is parsed in place through a view; a misaligned one is copied into
        // text first.
        if (reinterpret_cast<uintptr_t>(units) % alignof(wchar_t) == 0) return ParseText({units, bytes.size() / 2});
        text.resize(bytes.size() / 2);
        std::memcpy(text.data(), bytes.data(), bytes.size());
    } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        // After a UTF-8 mark the decode is strict, and invalid bytes fail the whole read.
        if (!DecodeBytes(CP_UTF8, bytes.substr(3), text, true)) {
            failure.error = L"invalid UTF-8";
            return failure;
        }
    } else if (unmarked == Unmarked::Utf8) {
        // Decoded only up to the first NUL byte; without one find gives npos and substr takes
        // everything.
        DecodeBytes(CP_UTF8, bytes.substr(0, bytes.find('\0')), text, false);
    } else if (!MayBeUtf8(bytes) || !DecodeBytes(CP_UTF8, bytes, text, true)) {
        // Valid UTF-8 is read as such (an older program's file in the ANSI
        // code page is almost never valid UTF-8); the rest is the ANSI code page.
        DecodeBytes(CP_ACP, bytes, text, false);
    }
    return ParseText(text);
}

ParseResult ParseFile(const std::wstring& path, Unmarked unmarked) {
    std::string bytes;
    // An unreadable file gives a message naming the path, with line and column left at 0.
    if (!ReadFileBytes(path, bytes)) {
        ParseResult failure;
        failure.error = L"cannot read " + path;
        return failure;
    }
    return ParseBytes(bytes, unmarked);
}

Node* FindTopElement(const ParseResult& result, std::wstring_view name) {
    if (!result.root) return nullptr;
    // A root element is matched by its own name; a document node is searched among its children
    // through Child.
    if (result.root->IsElement()) return NamesEqual(result.root->Name(), name) ? result.root.get() : nullptr;
    return result.root->Child(name);
}

}  // namespace vx::xml
