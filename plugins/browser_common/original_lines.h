#pragma once
// What an apply keeps, in its backup, of the lines it changes in a browser's
// preference file, so that applying the backup puts them back byte for byte
// (the settings in the same backup could not: they do not tell a missing line
// from an empty one, nor keep the spelling of a value).
//
// A record is a row of fields of bytes (names, positions, a line's bytes as
// the file holds them). The records are stored beside the settings as
// original/line1, original/line2, ... each one line of printable ASCII: the
// fields separated by blanks, every byte outside '!'..'~', every '%' and '-'
// written as %XX, an empty field as "-". A backup without records (from an earlier version) restores
// from its settings alone.
#include <string>
#include <string_view>
#include <vector>

#include "plugin_sdk/config_store.h"

namespace vx {

using OriginalRecord = std::vector<std::string>;

// Adds the records to the store after any it holds.
void StoreOriginalRecords(CConfigStore& store, const std::vector<OriginalRecord>& records);
// The records of the store, in the order they were stored.
std::vector<OriginalRecord> OriginalRecords(const CConfigStore& store);

// One field as the record's text holds it, and back; a broken %XX is kept as written.
std::string EscapeRecordField(std::string_view bytes);
std::string UnescapeRecordField(std::string_view text);

}  // namespace vx
