/*
 * Routes a parsed service request to the plug-in table. A stored profile is first read from its
 * file as the pipe's client and checked by id and name; a blob is applied as given; a detect names
 * one plug-in by pid. Before applying or detecting, the thread's plug-in context is entered and
 * the plug-ins are discovered, and the libraries of the previous request are freed before a new
 * one starts.
 */
#include "request_dispatcher.h"

#include "client_impersonation.h"
#include "engine/profile_list.h"

namespace vx {

CRequestDispatcher::CRequestDispatcher(std::wstring pluginsFolder, CServiceLog log)
    : plugins_(std::move(pluginsFolder), std::move(log)) {}

std::optional<std::wstring> CRequestDispatcher::DispatchRequest(const std::wstring& request, HANDLE clientPipe,
                                                                CPluginThreadContext& context) {
    // Frees whatever the previous request left loaded, in case it was not freed after its reply.
    FinishRequest();
    const std::optional<ServiceRequest> asked = ReadServiceRequest(request);
    if (!asked) return std::nullopt;
    std::wstring reply;
    int done = 0;
    if (const auto* stored = std::get_if<StoredProfileApply>(&*asked)) {
        std::optional<std::wstring> blob = ReadProfileBlob(*stored, clientPipe);
        if (!blob) return std::nullopt;
        done = ApplyRequest(*blob, reply, context);
    } else if (const auto* blob = std::get_if<BlobApply>(&*asked)) {
        done = ApplyRequest(blob->blob, reply, context);
    } else {
        done = DetectRequest(reply, std::get<PluginDetect>(*asked).pid, context);
    }
    // A zero result from the plug-in table counts as not carried out, and any reply text is
    // dropped.
    if (!done) return std::nullopt;
    return reply;
}

std::optional<std::wstring> CRequestDispatcher::ReadProfileBlob(const StoredProfileApply& stored, HANDLE clientPipe) {
    CProfileList profiles;
    {
        ClientImpersonation asClient(clientPipe);
        // Only loading the file happens under impersonation, so the read is limited to the
        // client's rights; the lookup runs after reverting.
        if (!asClient.IsActive() || !profiles.Load(stored.profileFile)) return std::nullopt;
    }
    // The file may have changed since the client read it: another profile
    // under this id is not the one the client chose.
    PROFILE_PARAMS profile;
    if (!profiles.GetProfile(stored.id, profile) || profile.name != stored.name) return std::nullopt;
    return profile.plugins;
}

int CRequestDispatcher::ApplyRequest(const std::wstring& blob, std::wstring& reply, CPluginThreadContext& context) {
    if (!context.Enter() || !plugins_.Discover()) return 0;
    return plugins_.ApplySystemPlugins(blob, reply);
}

int CRequestDispatcher::DetectRequest(std::wstring& reply, const std::wstring& pid, CPluginThreadContext& context) {
    reply.clear();
    if (!context.Enter() || !plugins_.Discover()) return 0;
    return plugins_.DetectSystemPlugin(pid, reply);
}

bool CPluginThreadContext::Enter() {
    // COM is set up only after the desktop, so once it exists the context is fully entered and
    // later calls return at once.
    if (com_) return true;
    desktop_.emplace();
    if (!desktop_->IsActive()) {
        // A failed switch leaves nothing held, so a later request on this thread tries again.
        desktop_.reset();
        return false;
    }
    com_.emplace();
    return true;
}

}  // namespace vx
