/*
 * Builds the bytes of a UTF-16LE profile file for tests. The header with its byte-order mark comes
 * first, then numbered profile records are added for as long as the whole file, closing tag
 * included, stays within maxBytes.
 */
#include "bare_profile_file.h"

#include "temp_dir.h"

namespace vx::testing {

std::string BareProfileFileBytes(size_t maxBytes, const std::wstring& pid) {
    // A few kilobytes a profile: the records, not their count, make the size.
    const std::wstring filler(4000, L'x');
    const std::string end = Utf16Bytes(L"</profiles>");
    std::string bytes = "\xFF\xFE" + Utf16Bytes(L"<?xml version=\"1.0\" encoding=\"utf-16\"?><profiles>");
    for (int id = 0;; ++id) {
        const std::wstring n = std::to_wstring(id);
        const std::string record =
            Utf16Bytes(L"<config><name>P" + n + L"</name><id>" + n + L"</id><plugins><plugin><pid>" + pid +
                       L"</pid><enabled>1</enabled><v>" + filler + L"</v></plugin></plugins></config>");
        // The closing tag's size is set aside before each record is added, so the loop stops at
        // the first record that would push the file past maxBytes.
        if (bytes.size() + record.size() + end.size() > maxBytes) break;
        bytes += record;
    }
    return bytes + end;
}

}  // namespace vx::testing
