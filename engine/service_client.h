#pragma once
// One request to the service and its reply: a 4-byte little-endian byte
// count, then that many bytes of UTF-16LE text with its terminating NUL.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "named_pipe.h"

namespace vx {

extern const wchar_t kServicePipeName[];
extern const wchar_t kServiceEventName[];

struct ServiceEndpoint {
    std::wstring pipeName = kServicePipeName;
    std::wstring eventName = kServiceEventName;
    DWORD replyWaitMs = 180000;  // the service may take this long to apply its plug-ins
    // The service gives a client this long to send its request, and as long
    // again to take its reply, before it drops the client for the next one.
    DWORD clientLimitMs = 10000;
    PipeTiming timing;
};

// Largest reply body taken from the service; a longer one is dropped.
constexpr DWORD kMaxServiceReplyBytes = 64u * 1024 * 1024;

// 0 when the service was not reached: the pipe did not open, or the request
// could not be handed over whole. Otherwise 1, with the reply when a valid one came.
int CallService(const ServiceEndpoint& endpoint, const std::wstring& request, std::optional<std::wstring>& reply);

// The request that applies the SYSTEM part of a profile stored in a profile
// file. The service reads the profile of that id from the file and applies it
// only when its name there is still exactly this one; name and path are
// quoted so that no quote, switch or space in them changes the request.
std::wstring StoredProfileRequest(const std::wstring& name, int32_t id, const std::wstring& profileFile);

// The count and body of one message (used by both ends).
std::string EncodeServiceMessage(const std::wstring& text);
// The text of a received body; none when the count is not even, below 2 or above the limit.
std::optional<std::wstring> DecodeServiceBody(const std::string& body);
bool IsAcceptableBodyCount(DWORD count);

}  // namespace vx
