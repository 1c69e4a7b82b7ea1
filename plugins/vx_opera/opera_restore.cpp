#include "opera_restore.h"

#include <algorithm>
#include <cstdlib>

#include "text/text_encoding.h"

namespace vx {
namespace {

// The fields of a record: the section and key alone, or with the line's place
// in the section, its bytes and its line end. A record without a section is
// a mark: that the file's last line had no line end, or that the apply added
// a section (named in the third field).
enum RecordField { kSection, kKey, kIndex, kLine, kLineEnd, kLineFields };
constexpr char kOpenLastLine[] = "open-last-line";
constexpr char kAddedSection[] = "added-section";

const CIniEntry* EntryOf(const CIniFile& ini, const IniKey& key, size_t* index = nullptr) {
    const CIniSection* section = ini.FindSection(key.first);
    const CIniEntry* entry = section ? CIniFile::FindEntry(*section, key.second) : nullptr;
    if (entry && index) *index = static_cast<size_t>(entry - section->entries.data());
    return entry;
}

}  // namespace

std::vector<OriginalRecord> KeepChangedKeys(const CIniFile& before, const CIniFile& after, const std::vector<IniKey>& keys) {
    std::vector<OriginalRecord> records;
    for (const IniKey& key : keys) {
        size_t index = 0;
        const CIniEntry* was = EntryOf(before, key, &index);
        const CIniEntry* is = EntryOf(after, key);
        if (was == nullptr && is == nullptr) continue;
        if (was && is && was->line == is->line && was->line_end == is->line_end) continue;
        OriginalRecord record = {WideToUtf8(key.first), WideToUtf8(key.second)};
        if (was) record.insert(record.end(), {std::to_string(index), was->line, was->line_end});
        records.push_back(std::move(record));
    }
    // The sections the apply added go after their keys, which leave them empty first.
    std::vector<std::wstring> added;
    for (const IniKey& key : keys) {
        if (before.FindSection(key.first) || !after.FindSection(key.first)) continue;
        if (std::find(added.begin(), added.end(), key.first) != added.end()) continue;
        added.push_back(key.first);
        records.push_back({"", kAddedSection, WideToUtf8(key.first)});
    }
    if (!records.empty() && before.LastLineIsOpen()) records.push_back({"", kOpenLastLine});
    return records;
}

void RestoreKeys(const std::vector<OriginalRecord>& records, CIniFile& ini) {
    for (const OriginalRecord& record : records) {
        if (record.size() < 2) continue;
        if (record[kSection].empty()) {
            if (record[kKey] == kOpenLastLine) ini.OpenLastLine();
            if (record[kKey] == kAddedSection && record.size() > 2) ini.RemoveEmptySection(Utf8ToWide(record[2]));
            continue;
        }
        const std::wstring sectionName = Utf8ToWide(record[kSection]), key = Utf8ToWide(record[kKey]);
        if (record.size() != kLineFields) {
            ini.RemoveValue(sectionName, key);
            continue;
        }
        CIniSection* section = ini.FindSection(sectionName);
        if (section == nullptr) continue;
        CIniEntry line = CIniFile::EntryOfLine(record[kLine], record[kLineEnd]);
        if (CIniEntry* entry = CIniFile::FindEntry(*section, key)) {
            *entry = std::move(line);
            continue;
        }
        const size_t at = std::min<size_t>(std::strtoul(record[kIndex].c_str(), nullptr, 10), section->entries.size());
        section->entries.insert(section->entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    }
}

}  // namespace vx
