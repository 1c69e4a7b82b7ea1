#include "hosts_file.h"

#include <windows.h>

#include "file/file_io.h"
#include "hosts_format.h"
#include "text/text_encoding.h"

namespace vx {
namespace {

std::wstring WithCrLf(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    for (wchar_t c : text) {
        if (c == L'\n') out += L'\r';
        out += c;
    }
    return out;
}

}  // namespace

bool ReadHostsText(const std::wstring& path, std::wstring& text) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    return DecodeBytes(CP_ACP, bytes, text, false);
}

bool ReadHostsFile(const std::wstring& path, HostList& hosts) {
    hosts.clear();
    std::wstring text;
    if (!ReadHostsText(path, text)) return false;
    hosts = ParseHostsEntries(text);
    return !hosts.empty();
}

bool WriteHostsFile(const std::wstring& path, std::wstring_view header, const HostList& hosts) {
    std::wstring text = WithCrLf(FormatHostsText(header, hosts));
    std::string bytes = EncodeText(CP_ACP, text);
    if (bytes.empty() && !text.empty()) return false;
    return ReplaceFileSafely(path, bytes);
}

}  // namespace vx
