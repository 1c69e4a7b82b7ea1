#pragma once
// One record appended to a file that several processes append to at once
// (the test plug-in's call log, the launch recorder's list of starts).
#include <string>
#include <string_view>

namespace vx::testing {

// Appends the bytes whole after everything already in the file (made when it
// is missing); false when the file could not be opened or written. Wine moves
// an append to the end of the file and writes it in two steps, so two
// processes appending at once can write over each other: every appender
// takes the file's record lock first.
bool AppendRecord(const std::wstring& path, std::string_view bytes);

}  // namespace vx::testing
