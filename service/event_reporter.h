#pragma once
// Where the service's events go: the application event log, or a recorder in tests.
#include <windows.h>

#include <string>

namespace vx {

class IEventReporter {
public:
    virtual ~IEventReporter() = default;
    // One event of the message table with its one insertion string.
    virtual void Report(WORD type, DWORD eventId, const std::wstring& insertion) = 0;
};

// Events of one registered source, carrying the SID of the account the process runs as.
class CEventLogReporter : public IEventReporter {
public:
    explicit CEventLogReporter(const std::wstring& sourceName);
    ~CEventLogReporter() override;
    CEventLogReporter(const CEventLogReporter&) = delete;
    CEventLogReporter& operator=(const CEventLogReporter&) = delete;

    void Report(WORD type, DWORD eventId, const std::wstring& insertion) override;

private:
    HANDLE source_;
};

}  // namespace vx
