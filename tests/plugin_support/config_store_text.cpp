/*
 * Builds and reads configuration XML through a real CConfigStore, so test texts match what the
 * store writes and parses, and pulls the backup element out of an apply result.
 */
#include "config_store_text.h"

#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx::testing {

std::wstring ConfigXml(const std::vector<std::pair<std::wstring, std::wstring>>& values) {
    CConfigStore store;
    store.Reset();
    for (const auto& [path, value] : values) store.SetString(path, value);
    return store.ToXml();
}

CConfigStore::ValueMap ValuesOf(const std::optional<std::wstring>& xml) {
    // No text yields an empty map rather than loading an empty document.
    if (!xml) return {};
    CConfigStore store;
    store.Load(xml->c_str());
    return store.Values();
}

std::wstring BackupOf(const std::optional<std::wstring>& result) {
    if (!result) return {};
    xml::ParseResult parsed = xml::ParseText(*result);
    // A parse with no root, or a root with no backup child, gives an empty text.
    const xml::Node* backup = parsed.root ? parsed.root->Child(L"backup") : nullptr;
    return backup ? xml::ToXmlString(*backup) : std::wstring();
}

}  // namespace vx::testing
