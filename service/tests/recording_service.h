#pragma once
// The service object in the test process: its statuses and events are
// recorded in one journal (the event log is a stub under Wine), and its pipe
// and event get names of their own, so tests run beside each other.
#include <windows.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "event_reporter.h"
#include "veltrix_service.h"

namespace vx::testing {

struct JournalEntry {
    bool isEvent = false;
    DWORD value = 0;  // the state of a status, the id of an event
    DWORD checkPoint = 0;
    DWORD waitHint = 0;
    WORD eventType = 0;
    std::wstring insertion;
};

class Journal {
public:
    void Add(JournalEntry entry);
    std::vector<JournalEntry> Entries();
    std::vector<JournalEntry> Events();

private:
    std::mutex mutex_;
    std::vector<JournalEntry> entries_;
};

class RecordingEvents : public IEventReporter {
public:
    explicit RecordingEvents(Journal& journal) : journal_(journal) {}
    void Report(WORD type, DWORD eventId, const std::wstring& insertion) override;

private:
    Journal& journal_;
};

class RecordedService : public CVeltrixSvc {
public:
    RecordedService(Journal& journal, ServiceIdentity identity, ServiceTiming timing, IEventReporter& events,
                    VeltrixServiceSettings settings)
        : CVeltrixSvc(std::move(identity), timing, events, std::move(settings)), journal_(journal) {}

protected:
    BOOL SetStatus(const SERVICE_STATUS& status) override;

private:
    Journal& journal_;
};

// The service's debug lines, kept in the test (the log pipe is shared by every test).
class LineRecorder {
public:
    LogSink Sink();
    std::vector<std::wstring> Lines();

private:
    std::mutex mutex_;
    std::vector<std::wstring> lines_;
};

// Timings that keep tests short.
ServiceTiming QuickTiming();
// A pipe and event name of their own.
ServiceEndpoint UniqueEndpoint();
// Debug lines dropped.
LogSink QuietLog();

// The service main of a recorded service on its own thread, as the dispatcher runs it.
class InProcessService {
public:
    explicit InProcessService(const std::wstring& pluginsFolder, VeltrixServiceSettings settings = {});
    ~InProcessService();

    // The endpoint for clients, with a short polled read.
    ServiceEndpoint Endpoint() const;
    // The stop control, as the dispatcher sends it; returns once service main has ended.
    DWORD Stop();

    Journal journal;
    RecordingEvents events{journal};
    LineRecorder lines;
    RecordedService service;

private:
    std::thread main_;
    bool stopped_ = false;
};

}  // namespace vx::testing
