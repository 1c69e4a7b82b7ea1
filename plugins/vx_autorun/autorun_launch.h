#pragma once
// What the apply decides for one entry: whether a running copy holds it back,
// and the command line that starts it.
#include <optional>
#include <string>
#include <string_view>

#include "autorun_settings.h"
#include "autorun_system.h"

namespace vx {

// The command line is formed in a buffer of this many characters, its
// terminating NUL included.
constexpr size_t kCommandLineBufferChars = 1024;

// The file name of a program path: the text after its last backslash (the whole
// path when it has none), without the quotes around a quoted path.
std::wstring ProgramFileName(std::wstring_view path);

// True when a process of that file name (compared without regard to case, its
// folder not looked at) runs under the user's account, or under an account
// whose name cannot be looked up. Processes without an owner are not looked at,
// and domains are not compared.
bool IsRunningForUser(std::wstring_view fileName, const CProcessList& processes, std::wstring_view userName);

// True when the path holds a '"' other than the pair around a quoted path. No
// file name holds one, and on the command line it would end the program's name
// and pass the rest of the path to the program as arguments.
bool PathHoldsQuote(std::wstring_view path);

// The path, one blank, then the parameters (so an entry without parameters ends
// in a blank). A path that holds a blank or a TAB and is not quoted is quoted
// first, whether or not it names a file: "C:\Program Files\X\a.exe" can then
// never start "C:\Program.exe", and a missing "C:\dir with space\a.exe" fails
// instead of starting "C:\dir.exe". Nothing when the path holds a quote
// (PathHoldsQuote) or the line does not fit the buffer.
std::optional<std::wstring> BuildCommandLine(const APPLICATION_PARAMS& entry);

}  // namespace vx
