#pragma once
// Addresses of the resources a page names (style sheets, pictures).
//
// A relative address is resolved against the folder of the base address. When
// that base is a plain Windows path, the result is a file: address
// ("file:///C:/skins/Default/images/profile.png"), so that a page loaded with
// a folder as its base takes its files from that folder. Without a base an
// address stays as written, for the host to answer by name.
#include <string>
#include <string_view>

namespace vx::html {

std::wstring ResolveUrl(std::wstring_view base, std::wstring_view url);

// The file that a file: address or an absolute path names; false for any
// other address.
bool FilePathFromUrl(std::wstring_view url, std::wstring& path);

}  // namespace vx::html
