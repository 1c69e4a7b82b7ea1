/*
 * Writes events to the application event log through a source registered at construction and
 * deregistered at destruction, attaching the SID of the account the process runs as. Report does
 * nothing when registration failed.
 */
#include "event_reporter.h"

#include <lmcons.h>

#include <vector>

namespace vx {
namespace {

// The SID of the account the process runs as; empty when it cannot be looked up.
std::vector<BYTE> ProcessUserSid() {
    wchar_t user[UNLEN + 1];
    DWORD userLength = UNLEN + 1;
    if (!GetUserNameW(user, &userLength)) return {};
    DWORD sidSize = 0, domainLength = 0;
    SID_NAME_USE use;
    // This first lookup has no buffers: it only reports the SID and domain sizes, so its failure
    // is expected and not checked.
    LookupAccountNameW(nullptr, user, nullptr, &sidSize, nullptr, &domainLength, &use);
    if (sidSize == 0) return {};
    std::vector<BYTE> sid(sidSize);
    std::wstring domain(domainLength + 1, L'\0');
    if (!LookupAccountNameW(nullptr, user, sid.data(), &sidSize, domain.data(), &domainLength, &use)) return {};
    return sid;
}

}  // namespace

CEventLogReporter::CEventLogReporter(const std::wstring& sourceName)
    : source_(RegisterEventSourceW(nullptr, sourceName.c_str())) {}

CEventLogReporter::~CEventLogReporter() {
    if (source_) DeregisterEventSource(source_);
}

void CEventLogReporter::Report(WORD type, DWORD eventId, const std::wstring& insertion) {
    if (!source_) return;
    std::vector<BYTE> sid = ProcessUserSid();
    const wchar_t* strings[] = {insertion.c_str()};
    // A SID that could not be found is passed as null, so the event is still logged, only without
    // a user.
    ReportEventW(source_, type, 0, eventId, sid.empty() ? nullptr : sid.data(), 1, 0, strings, nullptr);
}

}  // namespace vx
