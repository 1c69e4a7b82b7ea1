/*
 * Turns a Node tree back into XML text through one Writer template run over three sinks.
 * CountingSink and UnitSink together build an exact-size string in two passes, and FileSink
 * streams UTF-16LE into a FileReplacement. Writer puts each node on its own line with one tab per
 * level, except inside an element with no element child (and no CDATA child when cdataOnOwnLine),
 * whose children are written back to back. CDATA values holding "]]>" are split over two sections.
 */
#include "xml/xml_writer.h"

#include <memory>

#include "file/file_replacement.h"
#include "xml/unit_copy.h"

namespace vx::xml {
namespace {

using namespace std::string_view_literals;

// Where the writer's text goes. A string is written in two passes: first a
// count of the characters, then the characters themselves into room made for
// exactly that many; both passes run the same writer, so they agree.
class CountingSink {
public:
    // Counts wide units only; nothing is stored.
    void Append(std::wstring_view text) { units_ += text.size(); }
    void Put(wchar_t) { ++units_; }
    void Repeat(size_t count, wchar_t) { units_ += count; }
    size_t Units() const { return units_; }

private:
    size_t units_ = 0;
};

class UnitSink {
public:
    // Writes into room already counted and checks no bounds, so it relies on the first pass having
    // counted the same output.
    explicit UnitSink(wchar_t* at) : at_(at) {}
    // Assigning CopyUnits' result back moves at_ past the copied units.
    void Append(std::wstring_view text) { at_ = CopyUnits(at_, text); }
    void Put(wchar_t c) { *at_++ = c; }
    void Repeat(size_t count, wchar_t c) {
        for (size_t i = 0; i < count; ++i) *at_++ = c;
    }

private:
    wchar_t* at_;
};

// A file is written through a buffer of its own, a piece at a time, as
// UTF-16LE: the wide characters as they lie in memory.
class FileSink {
public:
    // The buffer holds kUnits wide characters, 128 KiB with Windows' two-byte wchar_t.
    explicit FileSink(FileReplacement& file) : file_(file), buffer_(new wchar_t[kUnits]), at_(buffer_.get()) {}
    void Append(std::wstring_view text) {
        // A piece that does not fit flushes the buffer first; one longer than the whole buffer
        // goes straight to the file, still in order since the buffer is empty by then.
        if (text.size() > Room()) {
            Flush();
            if (text.size() > kUnits) {
                Send(text);
                return;
            }
        }
        at_ = CopyUnits(at_, text);
    }
    void Put(wchar_t c) {
        if (Room() == 0) Flush();
        *at_++ = c;
    }
    void Repeat(size_t count, wchar_t c) {
        for (size_t i = 0; i < count; ++i) Put(c);
    }
    // Has to be called after the last write, as WriteXmlFile does; nothing flushes on destruction.
    void Flush() {
        Send({buffer_.get(), static_cast<size_t>(at_ - buffer_.get())});
        at_ = buffer_.get();
    }

private:
    static constexpr size_t kUnits = 64 * 1024;
    size_t Room() const { return kUnits - static_cast<size_t>(at_ - buffer_.get()); }
    void Send(std::wstring_view units) {
        // Each unit goes out as sizeof(wchar_t) bytes in memory order, which on Windows is
        // UTF-16LE.
        file_.Write({reinterpret_cast<const char*>(units.data()), units.size() * sizeof(wchar_t)});
    }

    FileReplacement& file_;
    std::unique_ptr<wchar_t[]> buffer_;
    wchar_t* at_;
};

// Any character other than these five gives an empty view, which AppendEscaped treats as plain.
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
        // Letters and most other characters lie above every special one.
        if (text[i] > L'>') continue;
        const std::wstring_view entity = EntityOf(text[i]);
        if (entity.empty()) continue;
        // The plain run before the special character goes out whole: "a<b" is written as "a",
        // "&lt;", "b".
        out.Append(text.substr(plain, i - plain));
        out.Append(entity);
        plain = i + 1;
    }
    // The last plain run, possibly empty.
    out.Append(text.substr(plain));
}

template <typename Sink>
class Writer {
public:
    Writer(Sink& out, const WriteOptions& options) : out_(out), options_(options) {}

    // With skipXmlDeclaration, a document's own <?xml ...?> is left out (the
    // file's bytes begin with one of their own); other instructions stay.
    void WriteTopLevel(const Node& node, bool skipXmlDeclaration) {
        // A lone element or other node is written as one top-level node at depth 0.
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
        // Every node starts on its own line at its depth; non-elements end their line here,
        // elements in WriteElement.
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
        // Values are always double-quoted; AppendEscaped turns any '"' inside into &quot;.
        for (const auto& attribute : element.Attributes()) {
            out_.Put(L' ');
            out_.Append(attribute.name);
            out_.Append(L"=\""sv);
            AppendEscaped(out_, attribute.value);
            out_.Put(L'"');
        }
        // No children: <a x="1"/> on a line of its own.
        if (element.NodeCount() == 0) {
            out_.Append(L"/>\n"sv);
            return;
        }
        out_.Put(L'>');
        // Block content: each child goes on its own line one tab deeper, then the end tag comes at
        // the element's own depth.
        if (IsBlock(element)) {
            out_.Put(L'\n');
            for (size_t i = 0; i < element.NodeCount(); ++i) WriteNode(*element.NodeAt(i), depth + 1);
            Indent(depth);
        } else {
            // Inline content: children written back to back with no indent or line break added, as
            // in <a>x<!--c--></a>.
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
            // A declaration without a value is written as <?name?>, with no space.
            if (!node.Value().empty()) {
                out_.Put(L' ');
                out_.Append(node.Value());
            }
            out_.Append(L"?>"sv);
            break;
        case NodeType::DocType:
            out_.Append(L"<!DOCTYPE "sv);
            out_.Append(node.Name());
            out_.Put(L'>');
            break;
        // Any element child makes IsBlock true and goes through WriteNode instead; both cases
        // write nothing here.
        case NodeType::Element:
        case NodeType::Document: break;
        }
    }

    // A value holding "]]>" is split over two sections; the reader joins them.
    void WriteCData(std::wstring_view value) {
        out_.Append(L"<![CDATA["sv);
        size_t start = 0;
        // Each "]]>" is cut after its "]]": "a]]>b" becomes <![CDATA[a]]]]><![CDATA[>b]]>, whose
        // sections "a]]" and ">b" the reader joins back.
        for (size_t end; (end = value.find(L"]]>", start)) != std::wstring_view::npos; start = end + 2) {
            out_.Append(value.substr(start, end + 2 - start));
            out_.Append(L"]]><![CDATA["sv);
        }
        out_.Append(value.substr(start));
        out_.Append(L"]]>"sv);
    }

    Sink& out_;
    const WriteOptions& options_;
};

}  // namespace

std::wstring EscapeText(std::wstring_view text) {
    CountingSink counter;
    AppendEscaped(counter, text);
    // The second pass writes into a string sized by the first, so it never grows.
    std::wstring out(counter.Units(), L'\0');
    UnitSink sink(out.data());
    AppendEscaped(sink, text);
    return out;
}

std::wstring ToXmlString(const Node& node, const WriteOptions& options) {
    CountingSink counter;
    // false keeps the document's own XML declaration in the string.
    Writer<CountingSink>(counter, options).WriteTopLevel(node, false);
    std::wstring out(counter.Units(), L'\0');
    UnitSink sink(out.data());
    Writer<UnitSink>(sink, options).WriteTopLevel(node, false);
    return out;
}

bool WriteXmlFile(const std::wstring& path, const Node& node, const WriteOptions& options, uint64_t maxBytes) {
    // FF FE is the byte-order mark as UTF-16LE lays it out.
    constexpr wchar_t kByteOrderMark = 0xFEFF;
    FileReplacement file(path, maxBytes);
    FileSink sink(file);
    // The mark goes first, and all the writer's output follows it.
    sink.Put(kByteOrderMark);
    // This declaration stands in the document's own place, which WriteTopLevel skips when passed
    // true.
    sink.Append(L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"sv);
    Writer<FileSink>(sink, options).WriteTopLevel(node, true);
    // Flushed before Commit so the last buffered piece reaches the file; the result is whatever
    // Commit reports.
    sink.Flush();
    return file.Commit();
}

}  // namespace vx::xml
