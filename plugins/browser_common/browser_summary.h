#pragma once
// The pieces of the browser plug-ins' summaries (summary_html.h) that read
// alike in all of them.
#include <string>
#include <vector>

#include "plugin_sdk/config_store.h"

namespace vx {

// The GENERAL table with the home page, and the break before the next table;
// nothing without a home page.
std::wstring GeneralSummaryTable(const CConfigStore& settings);
// The PROXY_EXCEPTIONS row: the entries escaped, one a line; nothing without an entry.
std::wstring ProxyExceptionsRow(const std::vector<std::wstring>& entries);

}  // namespace vx
