#pragma once
// The registry plug-in's records and its configuration XML:
//   <plugin><registry>
//     <item><path/><param/><value/><action/><type/><enabled/></item> ...
//   </registry></plugin>
// path, param and value are written as CDATA sections, action, type and
// enabled as decimal numbers in element text; each is read in either form.
// The items' order is the order in which they are applied.
#include <windows.h>

#include <string>
#include <vector>

namespace vx {

enum RegistryAction : int {
    kRegistrySetValue = 0,
    kRegistryDeleteValue = 1,
};

// One registry entry of a profile.
struct REGISTRY_PARAMS {
    int enabled = 1;     // 1: the entry is carried out (a new entry is); 0: skipped
    int action = 0;      // a RegistryAction
    std::wstring path;   // root key name, "\", sub-key path
    std::wstring value;  // value text in the syntax of registry export files; set only
    std::wstring param;  // value name; empty for the key's default value
    DWORD type = 0;      // REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, ...
};

using RegistryEntries = std::vector<REGISTRY_PARAMS>;

// Empties the entries and reads them from a configuration XML. False, with no
// entries, when the text does not parse or its top element has no `registry`
// child. Values are read as element text or CDATA alike; items without a
// path are dropped; other elements are ignored.
bool ReadSettingsXml(const wchar_t* xml, RegistryEntries& entries);
// The configuration XML of the entries: formatted, without a declaration.
std::wstring WriteSettingsXml(const RegistryEntries& entries);

}  // namespace vx
