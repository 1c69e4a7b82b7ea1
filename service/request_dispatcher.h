#pragma once
// Carries out one request of the service pipe: apply a stored profile, apply
// a blob, or detect one plug-in.
#include <windows.h>

#include <optional>
#include <string>

#include "engine/com_initializer.h"
#include "engine/service_request.h"
#include "interactive_desktop.h"
#include "service_log.h"
#include "service_plugin_table.h"

namespace vx {

// Where plug-ins run on one serving thread: the interactive desktop, then
// COM. Entered by the first request on the thread that finds the interactive
// desktop and kept for the thread's run: COM gives the thread a window, after
// which the thread cannot change desktops, and setting both up anew at every
// request would cost more than the rest of the request. Left (COM ended, the
// previous desktop set back) when the object ends, on the same thread.
class CPluginThreadContext {
public:
    CPluginThreadContext() = default;
    ~CPluginThreadContext() {
        com_.reset();
        desktop_.reset();
    }
    CPluginThreadContext(const CPluginThreadContext&) = delete;
    CPluginThreadContext& operator=(const CPluginThreadContext&) = delete;

    bool Enter();

private:
    std::optional<CInteractiveDesktop> desktop_;
    std::optional<CComInitializer> com_;
};

// Not safe for two requests at once: the caller lets one thread at a time in.
class CRequestDispatcher {
public:
    CRequestDispatcher(std::wstring pluginsFolder, CServiceLog log);
    ~CRequestDispatcher() { FinishRequest(); }
    CRequestDispatcher(const CRequestDispatcher&) = delete;
    CRequestDispatcher& operator=(const CRequestDispatcher&) = delete;

    // The reply text; none when the request was not carried out. The profile
    // file a request names is read as the client of the pipe, so the service
    // reads only what its caller may read. Plug-ins run in the calling thread's context.
    std::optional<std::wstring> DispatchRequest(const std::wstring& request, HANDLE clientPipe,
                                                CPluginThreadContext& context);

    // Frees every plug-in library the request loaded. Called once the reply is
    // sent, so that the client does not wait for it, and before the next request.
    void FinishRequest() { plugins_.UnloadModules(); }

private:
    int ApplyRequest(const std::wstring& blob, std::wstring& reply, CPluginThreadContext& context);
    int DetectRequest(std::wstring& reply, const std::wstring& pid, CPluginThreadContext& context);
    // The blob of the stored profile, when the file holds its id under exactly its name.
    std::optional<std::wstring> ReadProfileBlob(const StoredProfileApply& stored, HANDLE clientPipe);

    CServicePluginTable plugins_;
};

}  // namespace vx
