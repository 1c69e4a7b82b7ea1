#pragma once
// The system side of the template plug-in: the text it keeps in the user's
// registry, HKEY_CURRENT_USER\Software\Veltrix\Template, value Text.
#include <string>

namespace vx {

inline constexpr wchar_t kTemplateKey[] = L"Software\\Veltrix\\Template";

// True and the text when the value is there.
bool ReadTemplateText(std::wstring& text);
// True when the value was written (the key made when it is missing).
bool WriteTemplateText(const std::wstring& text);

}  // namespace vx
