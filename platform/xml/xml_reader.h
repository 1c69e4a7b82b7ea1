#pragma once
// Reads XML text into a tree. A text whose only top-level item is one element
// is handed back as that element; otherwise the result is a document node.
// Malformed input yields no tree and a message naming what and where.
#include <memory>
#include <string>
#include <string_view>

#include "xml/xml_node.h"

namespace vx::xml {

constexpr size_t kMaxNestingDepth = 256;

struct ParseResult {
    std::unique_ptr<Node> root;
    std::wstring error;  // "line L, column C: what went wrong"
    size_t line = 0;
    size_t column = 0;
    explicit operator bool() const { return root != nullptr; }
};

ParseResult ParseText(std::wstring_view text);

// How bytes without a byte-order mark are decoded: the program's own files
// are UTF-8 when they are valid UTF-8 and no XML declaration names another
// encoding, else the system ANSI code page; language files and skin
// descriptions are UTF-8 (read up to the first NUL byte, bad sequences replaced).
enum class Unmarked { Ansi, Utf8 };

// Decodes UTF-16LE after FF FE, UTF-8 after its byte-order mark, else as told.
ParseResult ParseBytes(std::string_view bytes, Unmarked unmarked = Unmarked::Ansi);
ParseResult ParseFile(const std::wstring& path, Unmarked unmarked = Unmarked::Ansi);

// The top-level element of that name in a parsed result: the root itself when
// it is that element, else a child of the document node.
Node* FindTopElement(const ParseResult& result, std::wstring_view name);

}  // namespace vx::xml
