#pragma once
// The printer plug-in's configuration as the tests write and read it.
#include <string>

#include "config_store_text.h"

namespace vx::testing {

// A profile's configuration of the plug-in as the host passes it, with the
// pid and enabled elements the plug-in ignores.
inline std::wstring Settings(const std::wstring& enable, const std::wstring& printer) {
    return L"<plugin><pid>{4D918EC3-47B1-44d6-A142-A0B5D9C64AD6}</pid><enabled>1</enabled>"
           L"<set_default><enable><![CDATA[" +
           enable + L"]]></enable><printer><![CDATA[" + printer + L"]]></printer></set_default></plugin>";
}

}  // namespace vx::testing
