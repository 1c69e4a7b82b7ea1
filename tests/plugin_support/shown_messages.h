#pragma once
// The errors and warnings of a plug-in's apply result as the main program
// shows them: each message translated with the plug-in's language file beside
// the test binary (vx_add_plugin_test copies them there).
#include <windows.h>

#include <string>
#include <vector>

namespace vx::testing {

enum class MessageList { kErrors, kWarnings };

// The messages of that list in the result, in the language of that id; the
// library is named by its path (its base name names its language file).
std::vector<std::wstring> ShownMessages(const std::wstring& applyResult, MessageList list,
                                        const std::wstring& libraryPath, DWORD languageId = 1033);

}  // namespace vx::testing
