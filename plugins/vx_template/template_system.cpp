/*
 * Reads and writes the Text value under the plug-in's key in HKEY_CURRENT_USER, each function
 * opening its own key handle.
 */
#include "template_system.h"

#include "os/reg_key.h"

namespace vx {

bool ReadTemplateText(std::wstring& text) {
    vx::win::RegKey key;
    // Open, unlike Create, does not make the key, so a missing key reads as false.
    return key.Open(HKEY_CURRENT_USER, kTemplateKey) == ERROR_SUCCESS &&
           key.QueryString(L"Text", text) == ERROR_SUCCESS;
}

bool WriteTemplateText(const std::wstring& text) {
    vx::win::RegKey key;
    return key.Create(HKEY_CURRENT_USER, kTemplateKey) == ERROR_SUCCESS &&
           key.SetString(L"Text", text) == ERROR_SUCCESS;
}

}  // namespace vx
