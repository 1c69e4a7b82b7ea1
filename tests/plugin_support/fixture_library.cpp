/*
 * Cuts the backup out of an apply result by plain text search rather than by parsing XML.
 */
#include "fixture_library.h"

namespace vx::testing {

std::wstring RestoreConfigOf(const std::optional<std::wstring>& applyResult) {
    if (!applyResult) return std::wstring();
    size_t start = applyResult->find(L"<backup>");
    size_t end = applyResult->rfind(L"</backup>");
    if (start == std::wstring::npos || end == std::wstring::npos) return std::wstring();
    // Skips the eight characters of "<backup>"; e.g. "<r><backup><a/></backup></r>" gives
    // "<plugin><a/></plugin>".
    start += 8;
    return L"<plugin>" + applyResult->substr(start, end - start) + L"</plugin>";
}

}  // namespace vx::testing
