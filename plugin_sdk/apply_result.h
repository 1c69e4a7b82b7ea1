#pragma once
// The apply result a plug-in hands to the main program or the service:
//   <plugin>CR LF<errors>..</errors>CR LF<warnings>..</warnings>CR LF<backup>
//   the children of the backup's root element</backup></plugin>
// The caller adds the plug-in's pid. The main program keeps `backup` for a
// restore and shows the errors and warnings to the user.
#include <string>
#include <string_view>

namespace vx {

// The backup is the plug-in's configuration XML of the settings that the apply
// replaced; white space around it is dropped. Only the root element's own tags
// are replaced, so a root written as an empty-element tag or with attributes is
// wrapped as well, and text inside the backup that reads like those tags (in a
// CDATA value, say) is kept as it is. Errors and warnings are escaped.
std::wstring WrapApplyResult(std::wstring_view errors, std::wstring_view warnings, std::wstring_view backup);

// Errors and warnings are lists of messages, one a line. A message is a key of
// the plug-in's language file, then, when it names something (a file, a
// printer), a TAB and that text: the program that shows the message looks the
// key up in its own language, which the service applying the plug-in does not
// know. The subject's control characters are turned into blanks, so that it
// stays on its line.
void AddApplyMessage(std::wstring& messages, std::wstring_view key, std::wstring_view subject = {});

}  // namespace vx
