#pragma once
// Test plug-ins for the service and the requests that clients send it.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/service_client.h"
#include "engine/service_request.h"

namespace vx::testing {

// The answers of a test plug-in copy: its pid, SYSTEM or USER, and more answers.
std::string ServicePluginAnswers(const std::string& pid, bool system, const std::string& extra = {});
// The answer that makes a plug-in's apply return this backup.
std::string BackupAnswer(const std::string& value);
// A profile blob enabling the plug-ins.
std::wstring BlobEnabling(std::initializer_list<const wchar_t*> pids);
// The request that applies the SYSTEM part of the profile stored under that name and id.
std::wstring StoredProfileRequest(const std::wstring& name, int32_t id, const std::wstring& profileFile);
// Adds a profile with the blob to the profile file (its id: the file's next one).
bool WriteProfileFile(const std::wstring& path, const std::wstring& name, const std::wstring& blob);

// Waits until every load of the test plug-in copy is followed by its unload
// (the service frees the libraries once the reply is sent); false when a
// library stays loaded or was never loaded.
bool WaitUntilUnloaded(const std::wstring& folder, const wchar_t* name);
// Waits until no module of this test process is loaded from the path: an
// in-process service frees a request's libraries only after the reply is out.
bool WaitUntilModuleUnloaded(const std::wstring& path);

// Sends raw bytes as one request and reads the reply count; none when the
// pipe did not open or no count came back.
std::optional<DWORD> SendRawRequest(const ServiceEndpoint& endpoint, const std::string& bytes, bool dropAfterSending = false);

}  // namespace vx::testing
