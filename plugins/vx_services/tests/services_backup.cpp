/*
 * Pulls the backup out of an apply result: the root's `backup` child is written back to text and
 * read with the settings reader, which takes its `services` child.
 */
#include "services_backup.h"

#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx::testing {

ServiceList BackupOf(const wchar_t* result) {
    ServiceList entries;
    if (!result) return entries;
    xml::ParseResult parsed = xml::ParseText(result);
    const xml::Node* backup = parsed.root ? parsed.root->Child(L"backup") : nullptr;
    if (backup) ReadSettingsXml(xml::ToXmlString(*backup).c_str(), entries);
    return entries;
}

ServiceList BackupOf(const std::optional<std::wstring>& result) { return BackupOf(result ? result->c_str() : nullptr); }

}  // namespace vx::testing
