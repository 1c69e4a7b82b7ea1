#pragma once
// The apply result a plug-in hands to the main program or the service:
//   <plugin>CR LF<errors>..</errors>CR LF<warnings>..</warnings>CR LF<backup>
//   the children of the backup's root element</backup></plugin>
// The caller adds the plug-in's pid; readers use only `backup`.
#include <string>
#include <string_view>

namespace vx {

// The backup is the plug-in's configuration XML of the settings that the apply
// replaced; white space around it is dropped. Only the root element's own tags
// are replaced, so a root written as an empty-element tag or with attributes is
// wrapped as well, and text inside the backup that reads like those tags (in a
// CDATA value, say) is kept as it is. Errors and warnings are escaped.
std::wstring WrapApplyResult(std::wstring_view errors, std::wstring_view warnings, std::wstring_view backup);

}  // namespace vx
