#include "xml/xml_writer.h"

#include "file/file_io.h"

namespace vx::xml {
namespace {

void AppendEscaped(std::wstring& out, std::wstring_view text) {
    for (wchar_t c : text) {
        switch (c) {
        case L'&': out.append(L"&amp;"); break;
        case L'<': out.append(L"&lt;"); break;
        case L'>': out.append(L"&gt;"); break;
        case L'"': out.append(L"&quot;"); break;
        case L'\'': out.append(L"&apos;"); break;
        default: out.push_back(c);
        }
    }
}

class Writer {
public:
    Writer(std::wstring& out, const WriteOptions& options) : out_(out), options_(options) {}

    void WriteTopLevel(const Node& node, bool skipDeclarations) {
        if (node.Type() != NodeType::Document) {
            WriteNode(node, 0);
            return;
        }
        for (size_t i = 0; i < node.NodeCount(); ++i) {
            const Node& child = *node.NodeAt(i);
            if (skipDeclarations && child.Type() == NodeType::Declaration) continue;
            WriteNode(child, 0);
        }
    }

private:
    void Indent(size_t depth) { out_.append(depth, L'\t'); }

    void WriteNode(const Node& node, size_t depth) {
        Indent(depth);
        if (node.IsElement()) {
            WriteElement(node, depth);
            return;
        }
        WriteInline(node);
        out_.push_back(L'\n');
    }

    void WriteElement(const Node& element, size_t depth) {
        out_.push_back(L'<');
        out_.append(element.Name());
        for (const auto& attribute : element.Attributes()) {
            out_.push_back(L' ');
            out_.append(attribute.name);
            out_.append(L"=\"");
            Escape(attribute.value);
            out_.push_back(L'"');
        }
        if (element.NodeCount() == 0) {
            out_.append(L"/>\n");
            return;
        }
        out_.push_back(L'>');
        if (IsBlock(element)) {
            out_.push_back(L'\n');
            for (size_t i = 0; i < element.NodeCount(); ++i) WriteNode(*element.NodeAt(i), depth + 1);
            Indent(depth);
        } else {
            for (size_t i = 0; i < element.NodeCount(); ++i) WriteInline(*element.NodeAt(i));
        }
        out_.append(L"</");
        out_.append(element.Name());
        out_.append(L">\n");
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
        case NodeType::Text: Escape(node.Value()); break;
        case NodeType::CData: WriteCData(node.Value()); break;
        case NodeType::Comment:
            out_.append(L"<!--");
            out_.append(node.Value());
            out_.append(L"-->");
            break;
        case NodeType::Declaration:
            out_.append(L"<?");
            out_.append(node.Name());
            if (!node.Value().empty()) {
                out_.push_back(L' ');
                out_.append(node.Value());
            }
            out_.append(L"?>");
            break;
        case NodeType::Element:
        case NodeType::Document: break;
        }
    }

    // A value holding "]]>" is split over two sections; the reader joins them.
    void WriteCData(const std::wstring& value) {
        out_.append(L"<![CDATA[");
        size_t start = 0;
        for (size_t end; (end = value.find(L"]]>", start)) != std::wstring::npos; start = end + 2) {
            out_.append(value, start, end + 2 - start);
            out_.append(L"]]><![CDATA[");
        }
        out_.append(value, start, std::wstring::npos);
        out_.append(L"]]>");
    }

    void Escape(const std::wstring& text) { AppendEscaped(out_, text); }

    std::wstring& out_;
    const WriteOptions& options_;
};

}  // namespace

std::wstring EscapeText(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

std::wstring ToXmlString(const Node& node, const WriteOptions& options) {
    std::wstring out;
    Writer(out, options).WriteTopLevel(node, false);
    return out;
}

std::string ToFileBytes(const Node& node, const WriteOptions& options) {
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n";
    Writer(text, options).WriteTopLevel(node, true);
    std::string bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (wchar_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return bytes;
}

bool WriteXmlFile(const std::wstring& path, const Node& node, const WriteOptions& options) {
    return ReplaceFileSafely(path, ToFileBytes(node, options));
}

}  // namespace vx::xml
