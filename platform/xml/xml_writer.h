#pragma once
// Writes a tree as formatted XML: one element per line, one tab per level,
// LF line ends; an element without child elements goes on one line with its
// content. Texts and attribute values are escaped; CDATA is kept verbatim.
#include <cstdint>
#include <string>
#include <string_view>

#include "xml/xml_node.h"

namespace vx::xml {

struct WriteOptions {
    // Put an element's CDATA sections on lines of their own even when the
    // element has no child elements (the settings file is written this way).
    bool cdataOnOwnLine = false;
};

// The text with & < > " ' written as entities, fit for element text and
// attribute values alike.
std::wstring EscapeText(std::wstring_view text);

std::wstring ToXmlString(const Node& node, const WriteOptions& options = {});

// Replaces the file safely with the bytes of an XML file: FF FE, the utf-16
// declaration line, then the tree. Bytes that would pass maxBytes are not
// written: false, the last error ERROR_FILE_TOO_LARGE, the file as it was.
bool WriteXmlFile(const std::wstring& path, const Node& node, const WriteOptions& options = {},
                  uint64_t maxBytes = UINT64_MAX);

}  // namespace vx::xml
