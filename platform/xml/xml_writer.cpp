#include "xml/xml_writer.h"

#include "file/file_io.h"

namespace vx::xml {
namespace {

// Where the writer's text goes: a wide string, or the UTF-16LE bytes of a
// file, which are the wide characters as they lie in memory.
class WideSink {
public:
    explicit WideSink(std::wstring& out) : out_(out) {}
    void Append(std::wstring_view text) { out_.append(text); }
    void Put(wchar_t c) { out_.push_back(c); }
    void Repeat(size_t count, wchar_t c) { out_.append(count, c); }

private:
    std::wstring& out_;
};

class Utf16Sink {
public:
    explicit Utf16Sink(std::string& out) : out_(out) {}
    void Append(std::wstring_view text) {
        out_.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    }
    void Put(wchar_t c) { Append({&c, 1}); }
    void Repeat(size_t count, wchar_t c) {
        for (size_t i = 0; i < count; ++i) Put(c);
    }

private:
    std::string& out_;
};

// Measures the text before it is written, entities apart: room to spare
// covers those.
class CountingSink {
public:
    explicit CountingSink(size_t& units) : units_(units) {}
    void Append(std::wstring_view text) { units_ += text.size(); }
    void Put(wchar_t) { ++units_; }
    void Repeat(size_t count, wchar_t) { units_ += count; }

private:
    size_t& units_;
};

// Plain runs go out whole; only the five special characters are written one by one.
template <typename Sink>
void AppendEscaped(Sink& out, std::wstring_view text) {
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t* entity;
        switch (text[i]) {
        case L'&': entity = L"&amp;"; break;
        case L'<': entity = L"&lt;"; break;
        case L'>': entity = L"&gt;"; break;
        case L'"': entity = L"&quot;"; break;
        case L'\'': entity = L"&apos;"; break;
        default: continue;
        }
        out.Append(text.substr(plain, i - plain));
        out.Append(entity);
        plain = i + 1;
    }
    out.Append(text.substr(plain));
}

void AppendEscaped(CountingSink& out, std::wstring_view text) { out.Append(text); }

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
            out_.Append(L"=\"");
            AppendEscaped(out_, attribute.value);
            out_.Put(L'"');
        }
        if (element.NodeCount() == 0) {
            out_.Append(L"/>\n");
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
        out_.Append(L"</");
        out_.Append(element.Name());
        out_.Append(L">\n");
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
            out_.Append(L"<!--");
            out_.Append(node.Value());
            out_.Append(L"-->");
            break;
        case NodeType::Declaration:
            out_.Append(L"<?");
            out_.Append(node.Name());
            if (!node.Value().empty()) {
                out_.Put(L' ');
                out_.Append(node.Value());
            }
            out_.Append(L"?>");
            break;
        case NodeType::Element:
        case NodeType::Document: break;
        }
    }

    // A value holding "]]>" is split over two sections; the reader joins them.
    void WriteCData(std::wstring_view value) {
        out_.Append(L"<![CDATA[");
        size_t start = 0;
        for (size_t end; (end = value.find(L"]]>", start)) != std::wstring_view::npos; start = end + 2) {
            out_.Append(value.substr(start, end + 2 - start));
            out_.Append(L"]]><![CDATA[");
        }
        out_.Append(value.substr(start));
        out_.Append(L"]]>");
    }

    Sink out_;
    const WriteOptions& options_;
};

}  // namespace

std::wstring EscapeText(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    WideSink sink(out);
    AppendEscaped(sink, text);
    return out;
}

std::wstring ToXmlString(const Node& node, const WriteOptions& options) {
    std::wstring out;
    Writer<WideSink>(WideSink(out), options).WriteTopLevel(node, false);
    return out;
}

std::string ToFileBytes(const Node& node, const WriteOptions& options) {
    static constexpr std::wstring_view kDeclaration = L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n";
    // Measured first, so that the bytes go once into room enough for them.
    size_t units = kDeclaration.size();
    Writer<CountingSink>(CountingSink(units), options).WriteTopLevel(node, true);
    std::string bytes;
    bytes.reserve(2 + (units + units / 16) * sizeof(wchar_t));
    bytes.append("\xFF\xFE", 2);
    Utf16Sink sink(bytes);
    sink.Append(kDeclaration);
    Writer<Utf16Sink>(sink, options).WriteTopLevel(node, true);
    return bytes;
}

bool WriteXmlFile(const std::wstring& path, const Node& node, const WriteOptions& options) {
    return ReplaceFileSafely(path, ToFileBytes(node, options));
}

}  // namespace vx::xml
