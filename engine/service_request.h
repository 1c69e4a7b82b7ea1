#pragma once
// What Veltrix asks of the service, both ends: the requests, written and
// read, and the framing that carries a request and its reply over the pipe
// (a 4-byte little-endian byte count, then that many bytes of UTF-16LE text
// with its terminating NUL).
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vx {

// Apply the SYSTEM part of a profile stored in a profile file. The service
// reads the profile of that id from the file and applies it only when its
// name there is still exactly this one.
struct StoredProfileApply {
    std::wstring name;
    int32_t id = 0;
    std::wstring profileFile;
    bool operator==(const StoredProfileApply&) const = default;
};

// Apply the SYSTEM part of a blob handed over whole (a profile stored nowhere).
struct BlobApply {
    std::wstring blob;
    bool operator==(const BlobApply&) const = default;
};

// Detect the configuration of one SYSTEM plug-in.
struct PluginDetect {
    std::wstring pid;
    bool operator==(const PluginDetect&) const = default;
};

using ServiceRequest = std::variant<StoredProfileApply, BlobApply, PluginDetect>;

// The request's text: "-apply <name> -id <id> -config <path>", "-detect <pid>"
// or the blob itself. Names, paths and pids are quoted so that no quote,
// switch or space in them changes the request.
std::wstring WriteServiceRequest(const ServiceRequest& request);
// The request a text asks for (up to its first NUL): a text of switches is
// read as a stored profile's apply (which needs its id and file) or a
// detect; any other text is a blob. None for switches that ask for neither.
std::optional<ServiceRequest> ReadServiceRequest(std::wstring_view text);

// The largest request body the service takes; the largest real request is a profile blob.
constexpr DWORD kMaxServiceRequestBytes = 4u * 1024 * 1024;
// The largest reply body a client takes.
constexpr DWORD kMaxServiceReplyBytes = 64u * 1024 * 1024;
// Even, from 2 (an empty text with its NUL) up to the limit.
bool IsAcceptableRequestCount(DWORD count);
bool IsAcceptableReplyCount(DWORD count);

// The count and body of one message.
std::string EncodeServiceMessage(const std::wstring& text);
// The byte count at the head of a message.
DWORD ReadServiceCount(const unsigned char (&head)[4]);
// The text of a received body; none when the count is not even, below 2 or
// above the reply limit.
std::optional<std::wstring> DecodeServiceBody(const std::string& body);

}  // namespace vx
