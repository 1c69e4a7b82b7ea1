#pragma once
// The plug-in categories (the GUID text of a plug-in's type) and their language keys.
namespace vx {

struct PluginCategory {
    const wchar_t* key;
    const wchar_t* guid;
};

// The categories of the profile dialog's tree, in tree order.
inline constexpr PluginCategory kPageCategories[] = {
    {L"APPLICATIONS", L"{86D83BA4-1BA4-46be-9B98-F0C05A3E0AE9}"},
    {L"NETWORK", L"{64E42D04-C1C2-40f4-876B-4F8B60471907}"},
    {L"SYSTEM", L"{014FA251-D215-4cc6-9079-311E3D220504}"},
    {L"BROWSERS", L"{3DCA68B2-2225-47cd-8DAE-7D1DCC2E2608}"},
    {L"DESKTOP", L"{76B86E2A-8E8C-46ee-B80F-AE8DEF689C33}"},
};

// Plug-ins of no page category; the current-configuration view lists them last.
inline constexpr PluginCategory kOtherCategory{L"OTHER", L"{86FBD883-3EC5-43fb-B5B8-A04489928CCF}"};

}  // namespace vx
