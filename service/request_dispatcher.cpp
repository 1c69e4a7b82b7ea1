#include "request_dispatcher.h"

#include "client_impersonation.h"
#include "engine/command_line.h"
#include "engine/number_text.h"
#include "engine/profile_list.h"

namespace vx {

CRequestDispatcher::CRequestDispatcher(std::wstring pluginsFolder) : plugins_(std::move(pluginsFolder)) {}

std::optional<std::wstring> CRequestDispatcher::DispatchRequest(const std::wstring& request, HANDLE clientPipe,
                                                                CPluginThreadContext& context) {
    FinishRequest();
    const std::wstring text = request.substr(0, request.find(L'\0'));
    std::wstring reply;
    int done = 0;
    CCommandLine switches;
    if (!text.empty() && text[0] == L'-' && switches.Parse(text)) {
        std::wstring value;
        if (switches.GetValue(L"apply", value)) {
            const std::wstring name = ReadSwitchValue(value);
            std::wstring idText, file;
            int32_t id = 0;
            if (!switches.GetValue(L"id", idText) || !ReadExactInt32(ReadSwitchValue(idText), id) ||
                !switches.GetValue(L"config", file))
                return std::nullopt;
            std::optional<std::wstring> blob = ReadProfileBlob(ReadSwitchValue(file), id, name, clientPipe);
            if (!blob) return std::nullopt;
            done = ApplyRequest(*blob, reply, context);
        } else if (switches.GetValue(L"detect", value)) {
            done = DetectRequest(reply, ReadSwitchValue(value), context);
        }
    } else {
        done = ApplyRequest(text, reply, context);
    }
    if (!done) return std::nullopt;
    return reply;
}

std::optional<std::wstring> CRequestDispatcher::ReadProfileBlob(const std::wstring& file, int32_t id,
                                                                const std::wstring& name, HANDLE clientPipe) {
    CProfileList profiles;
    {
        ClientImpersonation asClient(clientPipe);
        if (!asClient.IsActive() || !profiles.Load(file)) return std::nullopt;
    }
    // The file may have changed since the client read it: another profile
    // under this id is not the one the client chose.
    PROFILE_PARAMS profile;
    if (!profiles.GetProfile(id, profile) || profile.name != name) return std::nullopt;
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
    if (com_) return true;
    desktop_.emplace();
    if (!desktop_->IsActive()) {
        desktop_.reset();
        return false;
    }
    com_.emplace();
    return true;
}

}  // namespace vx
