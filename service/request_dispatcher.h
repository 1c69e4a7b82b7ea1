#pragma once
// Carries out one request of the service pipe: apply a stored profile, apply
// a blob, or detect one plug-in.
#include <windows.h>

#include <optional>
#include <string>

#include "service_plugin_table.h"

namespace vx {

class CRequestDispatcher {
public:
    explicit CRequestDispatcher(std::wstring pluginsFolder);

    // The reply text; none when the request was not carried out. The profile
    // file a request names is read as the client of the pipe, so the service
    // reads only what its caller may read.
    std::optional<std::wstring> DispatchRequest(const std::wstring& request, HANDLE clientPipe);

    int ApplyRequest(const std::wstring& blob, std::wstring& reply);
    int DetectRequest(std::wstring& reply, const std::wstring& pid);

private:
    std::optional<std::wstring> ReadProfileBlob(const std::wstring& file, const std::wstring& name, HANDLE clientPipe);

    CServicePluginTable plugins_;
};

}  // namespace vx
