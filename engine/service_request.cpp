/*
 * Turns each kind of service request into command-line text and back, and frames text for the
 * pipe. WriteServiceRequest picks the WriteRequest overload for the variant's kind.
 * ReadServiceRequest cuts the text at its first NUL and reads switches only when the text begins
 * with '-'; any other text is a blob. EncodeServiceMessage puts the little-endian byte count
 * before the UTF-16LE body, and ReadServiceCount and DecodeServiceBody undo that at the receiving
 * end.
 */
#include "service_request.h"

#include "command_line.h"
#include "number_text.h"

namespace vx {
namespace {

std::wstring WriteRequest(const StoredProfileApply& request) {
    // A negative id is quoted, or its "-" would begin a switch of its own;
    // the others go as older services read them.
    const std::wstring id = std::to_wstring(request.id);
    return L"-apply " + QuoteSwitchValue(request.name) + L" -id " + (request.id < 0 ? QuoteSwitchValue(id) : id) +
           L" -config " + QuoteSwitchValue(request.profileFile);
}

std::wstring WriteRequest(const BlobApply& request) { return request.blob; }

std::wstring WriteRequest(const PluginDetect& request) { return L"-detect " + QuoteSwitchValue(request.pid); }

std::optional<ServiceRequest> ReadSwitches(const CCommandLine& switches) {
    std::wstring value;
    // Apply is checked before detect, so a text that carries both switches reads as an apply.
    if (switches.GetValue(L"apply", value)) {
        StoredProfileApply apply{ReadSwitchValue(value)};
        std::wstring id, file;
        // An apply without -id, with an id that is not an exact 32-bit number, or without -config
        // is no request at all, not a blob; ReadSwitchValue takes off the quotes that a negative
        // id is written with.
        if (!switches.GetValue(L"id", id) || !ReadExactInt32(ReadSwitchValue(id), apply.id) ||
            !switches.GetValue(L"config", file))
            return std::nullopt;
        apply.profileFile = ReadSwitchValue(file);
        return apply;
    }
    if (switches.GetValue(L"detect", value)) return PluginDetect{ReadSwitchValue(value)};
    return std::nullopt;
}

}  // namespace

std::wstring WriteServiceRequest(const ServiceRequest& request) {
    return std::visit([](const auto& kind) { return WriteRequest(kind); }, request);
}

std::optional<ServiceRequest> ReadServiceRequest(std::wstring_view text) {
    text = text.substr(0, text.find(L'\0'));
    CCommandLine switches;
    // Empty text, or text beginning with '-' that does not parse, becomes a blob.
    if (!text.empty() && text[0] == L'-' && switches.Parse(std::wstring(text))) return ReadSwitches(switches);
    return BlobApply{std::wstring(text)};
}

bool IsAcceptableRequestCount(DWORD count) { return count >= 2 && count % 2 == 0 && count <= kMaxServiceRequestBytes; }

bool IsAcceptableReplyCount(DWORD count) { return count >= 2 && count % 2 == 0 && count <= kMaxServiceReplyBytes; }

std::string EncodeServiceMessage(const std::wstring& text) {
    // The count includes the NUL, which the zero fill supplies: "ab" gives 2 * (2 + 1) = 6,
    // written as 06 00 00 00, then 61 00 62 00 00 00.
    const DWORD count = static_cast<DWORD>(2 * (text.size() + 1));
    std::string message(4 + count, '\0');
    for (int i = 0; i < 4; ++i) message[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    for (size_t i = 0; i < text.size(); ++i) {
        message[4 + 2 * i] = static_cast<char>(text[i] & 0xFF);
        message[4 + 2 * i + 1] = static_cast<char>((text[i] >> 8) & 0xFF);
    }
    return message;
}

DWORD ReadServiceCount(const unsigned char (&head)[4]) {
    // The top byte is widened before its shift so that a byte above 0x7F is not shifted into the
    // sign of an int.
    return head[0] | (head[1] << 8) | (head[2] << 16) | (static_cast<DWORD>(head[3]) << 24);
}

std::optional<std::wstring> DecodeServiceBody(const std::string& body) {
    if (!IsAcceptableReplyCount(static_cast<DWORD>(body.size()))) return std::nullopt;
    std::wstring text(body.size() / 2, L'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<wchar_t>(static_cast<unsigned char>(body[2 * i]) |
                                       (static_cast<unsigned char>(body[2 * i + 1]) << 8));
    // The text ends at its first NUL; a body without one is taken whole.
    if (size_t end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
    return text;
}

}  // namespace vx
