#pragma once
// A plug-in's configuration XML with its values in the other form XML allows:
// as element text or as CDATA sections, which the plug-ins read alike.
#include <string>

namespace vx::testing {

enum class ValueForm { kText, kCData };

// The configuration XML with every value in that form (element text escaped,
// CDATA verbatim) and nothing else changed; the text as it is when it does not parse.
std::wstring WithValuesAs(ValueForm form, const std::wstring& xml);

// "element text" or "CDATA", for a test's trace.
const char* FormName(ValueForm form);

}  // namespace vx::testing
