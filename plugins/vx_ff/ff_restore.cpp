/*
 * Keeps the original lines of the preferences an apply changed and writes them back later.
 * KeepChangedPrefs compares each named preference's lines before and after the change. For each
 * one that differs, it keeps every line the preference had before, with that line's index in the
 * old item list, or a name-only record when it had none. A nameless marker record notes that the
 * old last line had no line end. RestorePrefs removes all lines of the recorded names, inserts the
 * kept lines in ascending index order, and then applies the marker.
 */
#include "ff_restore.h"

#include <algorithm>
#include <cstdlib>

#include "text/text_encoding.h"

namespace vx {
namespace {

// The fields of a record: the name alone, or the name, the line's index and
// its bytes and line end. A record without a name tells that the file's last
// line had no line end.
enum RecordField { kName, kIndex, kLine, kLineEnd, kLineFields };
constexpr char kOpenLastLine[] = "open-last-line";

std::vector<const PREF_ITEM*> LinesOf(const PrefList& list, std::wstring_view name) {
    std::vector<const PREF_ITEM*> lines;
    for (const PREF_ITEM& item : list.items)
        if (IsPrefNamed(item, name)) lines.push_back(&item);
    return lines;
}

// Equal only when both lists have the same count and, pair by pair, the same bytes and line end;
// positions in the file are not compared.
bool SameLines(const std::vector<const PREF_ITEM*>& a, const std::vector<const PREF_ITEM*>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PREF_ITEM* x, const PREF_ITEM* y) {
        return x->line == y->line && x->line_end == y->line_end;
    });
}

}  // namespace

std::vector<OriginalRecord> KeepChangedPrefs(const PrefList& before, const PrefList& after,
                                             const std::vector<std::wstring>& names) {
    std::vector<OriginalRecord> records;
    for (const std::wstring& name : names) {
        const std::vector<const PREF_ITEM*> lines = LinesOf(before, name);
        if (SameLines(lines, LinesOf(after, name))) continue;
        const std::string field = WideToUtf8(name);
        // A name-only record still makes RestorePrefs remove any lines the apply added for that
        // name.
        if (lines.empty()) records.push_back({field});
        // The index is the line's position in before.items, taken by pointer difference.
        for (const PREF_ITEM* line : lines)
            records.push_back({field, std::to_string(line - before.items.data()), line->line, line->line_end});
    }
    if (!records.empty() && !before.items.empty() && before.items.back().line_end.empty())
        records.push_back({"", kOpenLastLine});
    return records;
}

std::vector<std::wstring> RecordedPrefNames(const std::vector<OriginalRecord>& records) {
    std::vector<std::wstring> names;
    for (const OriginalRecord& record : records) {
        if (record[kName].empty()) continue;
        std::wstring name = Utf8ToWide(record[kName]);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

void RestorePrefs(const std::vector<OriginalRecord>& records, PrefList& list) {
    for (const std::wstring& name : RecordedPrefNames(records)) RemovePref(list, name);
    std::vector<const OriginalRecord*> lines;
    for (const OriginalRecord& record : records)
        if (record.size() == kLineFields) lines.push_back(&record);
    // A text that is not a number parses as 0, which puts that line first.
    auto indexOf = [](const OriginalRecord* record) { return std::strtoul((*record)[kIndex].c_str(), nullptr, 10); };
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const OriginalRecord* a, const OriginalRecord* b) { return indexOf(a) < indexOf(b); });
    for (const OriginalRecord* record : lines) {
        // Inserting in ascending order rebuilds the old positions when the other lines match the
        // old file; an index past the end, such as 12 in a 10-item list, inserts at 10.
        const size_t at = std::min<size_t>(indexOf(record), list.items.size());
        list.items.insert(list.items.begin() + static_cast<std::ptrdiff_t>(at),
                          PrefLineFromBytes(list, (*record)[kLine], (*record)[kLineEnd]));
        list.modified = true;
    }
    const bool openLastLine = std::any_of(records.begin(), records.end(), [](const OriginalRecord& record) {
        return record.size() > kIndex && record[kName].empty() && record[kIndex] == kOpenLastLine;
    });
    if (openLastLine && !list.items.empty()) list.items.back().line_end.clear();
}

}  // namespace vx
