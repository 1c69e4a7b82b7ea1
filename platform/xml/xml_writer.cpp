#include "xml/xml_writer.h"

#include <cstring>

#include "file/file_io.h"

namespace vx::xml {
namespace {

using namespace std::string_view_literals;

// Where the writer's text goes: first a count of the characters, then the
// characters themselves, into room made for exactly that many (a wide string,
// or the UTF-16LE bytes of a file, which are the wide characters as they lie
// in memory). Both passes run the same writer, so they agree.
class CountingSink {
public:
    explicit CountingSink(size_t& units) : units_(units) {}
    void Append(std::wstring_view text) { units_ += text.size(); }
    void Put(wchar_t) { ++units_; }
    void Repeat(size_t count, wchar_t) { units_ += count; }

private:
    size_t& units_;
};

class UnitSink {
public:
    explicit UnitSink(wchar_t* at) : at_(at) {}
    // Most pieces are a few characters long: copied here rather than by a
    // call into the C runtime for each (which the compiler would otherwise
    // make of the loop).
    __attribute__((optimize("no-tree-loop-distribute-patterns"))) void Append(std::wstring_view text) {
        if (text.size() > kShortPiece) {
            std::memcpy(at_, text.data(), text.size() * sizeof(wchar_t));
            at_ += text.size();
            return;
        }
        for (wchar_t c : text) *at_++ = c;
    }
    void Put(wchar_t c) { *at_++ = c; }
    void Repeat(size_t count, wchar_t c) {
        for (size_t i = 0; i < count; ++i) *at_++ = c;
    }

private:
    static constexpr size_t kShortPiece = 24;
    wchar_t* at_;
};

constexpr std::wstring_view EntityOf(wchar_t c) {
    switch (c) {
    case L'&': return L"&amp;";
    case L'<': return L"&lt;";
    case L'>': return L"&gt;";
    case L'"': return L"&quot;";
    case L'\'': return L"&apos;";
    default: return {};
    }
}

// Plain runs go out whole; only the five special characters are written one by one.
template <typename Sink>
void AppendEscaped(Sink& out, std::wstring_view text) {
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::wstring_view entity = EntityOf(text[i]);
        if (entity.empty()) continue;
        out.Append(text.substr(plain, i - plain));
        out.Append(entity);
        plain = i + 1;
    }
    out.Append(text.substr(plain));
}

template <typename Sink>
class Writer {
public:
    Writer(Sink out, const WriteOptions& options) : out_(out), options_(options) {}

    // With skipXmlDeclaration, a document's own <?xml ...?> is left out (the
    // file's bytes begin with one of their own); other instructions stay.
    void WriteTopLevel(const Node& node, bool skipXmlDeclaration) {
        if (node.Type() != NodeType::Document) {
            WriteNode(node, 0);
            return;
        }
        for (size_t i = 0; i < node.NodeCount(); ++i) {
            const Node& child = *node.NodeAt(i);
            if (skipXmlDeclaration && child.Type() == NodeType::Declaration && NamesEqual(child.Name(), L"xml"))
                continue;
            WriteNode(child, 0);
        }
    }

private:
    void Indent(size_t depth) { out_.Repeat(depth, L'\t'); }

    void WriteNode(const Node& node, size_t depth) {
        Indent(depth);
        if (node.IsElement()) {
            WriteElement(node, depth);
            return;
        }
        WriteInline(node);
        out_.Put(L'\n');
    }

    void WriteElement(const Node& element, size_t depth) {
        out_.Put(L'<');
        out_.Append(element.Name());
        for (const auto& attribute : element.Attributes()) {
            out_.Put(L' ');
            out_.Append(attribute.name);
            out_.Append(L"=\""sv);
            AppendEscaped(out_, attribute.value);
            out_.Put(L'"');
        }
        if (element.NodeCount() == 0) {
            out_.Append(L"/>\n"sv);
            return;
        }
        out_.Put(L'>');
        if (IsBlock(element)) {
            out_.Put(L'\n');
            for (size_t i = 0; i < element.NodeCount(); ++i) WriteNode(*element.NodeAt(i), depth + 1);
            Indent(depth);
        } else {
            for (size_t i = 0; i < element.NodeCount(); ++i) WriteInline(*element.NodeAt(i));
        }
        out_.Append(L"</"sv);
        out_.Append(element.Name());
        out_.Append(L">\n"sv);
    }

    bool IsBlock(const Node& element) const {
        for (size_t i = 0; i < element.NodeCount(); ++i) {
            NodeType type = element.NodeAt(i)->Type();
            if (type == NodeType::Element) return true;
            if (type == NodeType::CData && options_.cdataOnOwnLine) return true;
        }
        return false;
    }

    void WriteInline(const Node& node) {
        switch (node.Type()) {
        case NodeType::Text: AppendEscaped(out_, node.Value()); break;
        case NodeType::CData: WriteCData(node.Value()); break;
        case NodeType::Comment:
            out_.Append(L"<!--"sv);
            out_.Append(node.Value());
            out_.Append(L"-->"sv);
            break;
        case NodeType::Declaration:
            out_.Append(L"<?"sv);
            out_.Append(node.Name());
            if (!node.Value().empty()) {
                out_.Put(L' ');
                out_.Append(node.Value());
            }
            out_.Append(L"?>"sv);
            break;
        case NodeType::Element:
        case NodeType::Document: break;
        }
    }

    // A value holding "]]>" is split over two sections; the reader joins them.
    void WriteCData(std::wstring_view value) {
        out_.Append(L"<![CDATA["sv);
        size_t start = 0;
        for (size_t end; (end = value.find(L"]]>", start)) != std::wstring_view::npos; start = end + 2) {
            out_.Append(value.substr(start, end + 2 - start));
            out_.Append(L"]]><![CDATA["sv);
        }
        out_.Append(value.substr(start));
        out_.Append(L"]]>"sv);
    }

    Sink out_;
    const WriteOptions& options_;
};

}  // namespace

std::wstring EscapeText(std::wstring_view text) {
    size_t units = 0;
    CountingSink counter(units);
    AppendEscaped(counter, text);
    std::wstring out(units, L'\0');
    UnitSink sink(out.data());
    AppendEscaped(sink, text);
    return out;
}

std::wstring ToXmlString(const Node& node, const WriteOptions& options) {
    size_t units = 0;
    Writer<CountingSink>(CountingSink(units), options).WriteTopLevel(node, false);
    std::wstring out(units, L'\0');
    Writer<UnitSink>(UnitSink(out.data()), options).WriteTopLevel(node, false);
    return out;
}

std::string ToFileBytes(const Node& node, const WriteOptions& options) {
    static constexpr std::wstring_view kDeclaration = L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n";
    size_t units = kDeclaration.size();
    Writer<CountingSink>(CountingSink(units), options).WriteTopLevel(node, true);
    std::string bytes(2 + units * sizeof(wchar_t), '\0');
    bytes[0] = '\xFF';
    bytes[1] = '\xFE';
    // Two bytes past the start of the string's own memory: where a wchar_t may lie.
    auto* units16 = reinterpret_cast<wchar_t*>(bytes.data() + 2);
    UnitSink sink(units16);
    sink.Append(kDeclaration);
    Writer<UnitSink>(sink, options).WriteTopLevel(node, true);
    return bytes;
}

bool WriteXmlFile(const std::wstring& path, const Node& node, const WriteOptions& options) {
    return ReplaceFileSafely(path, ToFileBytes(node, options));
}

}  // namespace vx::xml
