#include "service_requests.h"

#include "engine/profile_list.h"
#include "test_plugin_files.h"

namespace vx::testing {

std::string ServicePluginAnswers(const std::string& pid, bool system, const std::string& extra) {
    return "<answers><pid>" + pid + "</pid><run_as>" + (system ? "1" : "0") + "</run_as>" + extra + "</answers>";
}

std::string BackupAnswer(const std::string& value) {
    return "<backup><![CDATA[<plugin><v>" + value + "</v></plugin>]]></backup>";
}

std::wstring BlobEnabling(std::initializer_list<const wchar_t*> pids) {
    std::wstring blob = L"<plugins>";
    for (const wchar_t* pid : pids)
        blob += L"<plugin><pid>" + std::wstring(pid) + L"</pid><enabled>1</enabled><v>new</v></plugin>";
    return blob + L"</plugins>";
}

std::wstring StoredProfileRequest(const std::wstring& name, int32_t id, const std::wstring& profileFile) {
    return WriteServiceRequest(StoredProfileApply{name, id, profileFile});
}

bool WriteProfileFile(const std::wstring& path, const std::wstring& name, const std::wstring& blob) {
    CProfileList profiles;
    profiles.Load(path);
    PROFILE_PARAMS profile;
    profile.name = name;
    profile.plugins = blob;
    profile.id = profiles.GetNextProfileId();
    profiles.AddProfile(profile);
    return profiles.Save() == 1;
}

bool WaitUntilUnloaded(const std::wstring& folder, const wchar_t* name) {
    for (int i = 0; i < 200; ++i) {
        std::vector<TestPluginCall> log = ReadTestPluginLog(folder, name);
        size_t loads = CallsOf(log, L"load").size();
        if (loads > 0 && loads == CallsOf(log, L"unload").size()) return true;
        Sleep(10);
    }
    return false;
}

bool WaitUntilModuleUnloaded(const std::wstring& path) {
    for (int i = 0; i < 2000; ++i) {
        if (!GetModuleHandleW(path.c_str())) return true;
        Sleep(10);
    }
    return false;
}

std::optional<DWORD> SendRawRequest(const ServiceEndpoint& endpoint, const std::string& bytes, bool dropAfterSending) {
    // A frame cut short keeps the service waiting its whole silence before it
    // answers; the service's event may already be set by the request before
    // (it is set twice), so the answer is read with twice that silence, never
    // with a limit that races the service's own.
    PipeTiming timing = endpoint.timing;
    timing.silenceMs *= 2;
    CNamedPipe pipe(timing);
    if (!pipe.Connect(endpoint.pipeName)) return std::nullopt;
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, endpoint.eventName.c_str());
    if (!event) return std::nullopt;
    ResetEvent(event);
    DWORD written = 0;
    // One message per write, as a client writes count and body.
    pipe.WriteAll(bytes.data(), static_cast<DWORD>(std::min<size_t>(bytes.size(), 4)), written);
    if (bytes.size() > 4) pipe.WriteAll(bytes.data() + 4, static_cast<DWORD>(bytes.size() - 4), written);
    if (dropAfterSending) {
        CloseHandle(event);
        return std::nullopt;
    }
    WaitForSingleObject(event, endpoint.replyWaitMs);
    CloseHandle(event);
    unsigned char count[4];
    DWORD read = 0;
    if (!pipe.ReadAll(count, 4, read)) return std::nullopt;
    return ReadServiceCount(count);
}

}  // namespace vx::testing
