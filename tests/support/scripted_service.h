#pragma once
// A stand-in for the service's end of the pipe: accepts one client after
// another and answers each as scripted.
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/service_client.h"

namespace vx::testing {

struct ScriptedAnswer {
    std::optional<std::wstring> reply;  // none: count 0
    std::optional<DWORD> countOverride; // a count that does not match the body
    DWORD delayMs = 0;                  // time "spent applying"
    bool silent = false;                // never sets the event, never answers
};

// The service's answer to an apply of a stored profile, as it reads the
// profile file: an empty reply (nothing to report) when the file it names
// holds the profile of that id and name, else none (count 0). A blob is
// answered with an empty reply.
ScriptedAnswer AnswerReadingTheProfileFile(const std::wstring& request);

class ScriptedService {
public:
    explicit ScriptedService(std::function<ScriptedAnswer(const std::wstring& request)> script,
                             bool createEvent = true);
    // Serves the endpoint's pipe and event (the service's own, say) in place of names of its own.
    ScriptedService(std::function<ScriptedAnswer(const std::wstring& request)> script, const ServiceEndpoint& at);
    ~ScriptedService();

    ServiceEndpoint Endpoint() const;
    std::vector<std::wstring> Requests();
    std::vector<DWORD> RequestCounts();

private:
    void Start(bool createEvent);
    void Serve();

    std::wstring pipeName_;
    std::wstring eventName_;
    HANDLE event_ = nullptr;
    HANDLE pipe_ = INVALID_HANDLE_VALUE;
    std::function<ScriptedAnswer(const std::wstring&)> script_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> served_{false};  // the serving thread has left its loop
    std::mutex mutex_;
    std::vector<std::wstring> requests_;
    std::vector<DWORD> counts_;
    std::thread thread_;
};

}  // namespace vx::testing
