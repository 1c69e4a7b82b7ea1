#pragma once
// The template plug-in's settings: whether a profile sets the text, and the
// text it sets.
//
// Configuration XML (each value in a CDATA section):
//   <plugin><text><change>1</change><value>Hello</value></text></plugin>
#include <string>

#include "plugin_sdk/config_store.h"

namespace vx {

inline constexpr wchar_t kTemplateChangePath[] = L"text/change";
inline constexpr wchar_t kTemplateTextPath[] = L"text/value";

// The HTML summary of the settings, in the plug-in's language, the text escaped.
std::wstring FormatTemplateSummary(const CConfigStore& settings);

}  // namespace vx
