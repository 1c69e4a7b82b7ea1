/*
 * Parses proxy port text into a number from 1 to 65535 and normalises it for storing.
 */
#include "proxy_port.h"

namespace vx {

std::optional<int> ParsePort(std::wstring_view text) {
    size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos) return std::nullopt;
    // Only blanks and tabs at the two ends are trimmed; a blank between the digits makes the text
    // no port.
    text = text.substr(first, text.find_last_not_of(L" \t") + 1 - first);
    int port = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        port = port * 10 + (c - L'0');
        // The check after each digit keeps the value from overflowing: "65536" fails at its last
        // digit, while "007" gives 7.
        if (port > 65535) return std::nullopt;
    }
    if (port == 0) return std::nullopt;
    return port;
}

std::wstring PortText(std::wstring_view text) {
    std::optional<int> port = ParsePort(text);
    return port ? std::to_wstring(*port) : std::wstring();
}

std::wstring PortTextToStore(std::wstring_view typed, std::wstring_view stored) {
    // Unchanged text is stored as it came, so a stored " 080" stays " 080"; once it is edited, "
    // 080" is stored as "80".
    return typed == stored ? std::wstring(stored) : PortText(typed);
}

}  // namespace vx
