/*
 * A fake of the Internet proxy options and the phone book that keeps each connection's options in
 * a map and logs each write and notification as a line. Set builds its log line before it decides
 * whether the write fails. A failed write is therefore still logged but changes no state, so tests
 * can check both the order of calls and the options that result.
 */
#include "fake_internet.h"

#include <utility>

namespace vx::testing {

bool FakeInternet::Query(const std::wstring& connection, ConnectionProxyState& state) {
    if (queryFails) return false;
    // operator[] adds a default state for a connection never written, so querying an unknown
    // connection succeeds with default values.
    state = connections[connection];
    return true;
}

bool FakeInternet::Set(const std::wstring& connection, const std::vector<ProxyOption>& options) {
    // An empty connection name is the LAN and is logged as "LAN", as the header's examples show.
    std::wstring line = L"set " + (connection.empty() ? std::wstring(L"LAN") : connection);
    bool fails = setFails;
    for (const ProxyOption& option : options) {
        const std::wstring text = option.text.value_or(L"-");
        switch (option.option) {
        case INTERNET_PER_CONN_FLAGS: line += L" flags=" + std::to_wstring(option.number); break;
        case INTERNET_PER_CONN_PROXY_BYPASS: line += L" bypass=" + text; break;
        case INTERNET_PER_CONN_PROXY_SERVER: line += L" server=" + text; break;
        case INTERNET_PER_CONN_AUTOCONFIG_URL: line += L" url=" + text; break;
        default: line += L" option" + std::to_wstring(option.option) + L"=" + text;
        }
        // One option equal to failingOption fails the whole write; the option is still logged
        // first, so the failed call shows in the log.
        fails = fails || option.option == failingOption;
    }
    log.push_back(line);
    if (fails) return false;
    ConnectionProxyState& state = connections[connection];
    // This second pass runs only after the whole write is known to succeed, so a failing write
    // leaves the state as it was. Options other than these four are logged but never stored.
    for (const ProxyOption& option : options) {
        switch (option.option) {
        case INTERNET_PER_CONN_FLAGS: state.flags = option.number; break;
        case INTERNET_PER_CONN_PROXY_BYPASS: state.bypass = option.text; break;
        case INTERNET_PER_CONN_PROXY_SERVER: state.server = option.text; break;
        case INTERNET_PER_CONN_AUTOCONFIG_URL: state.autoconfigUrl = option.text; break;
        }
    }
    return true;
}

void FakeInternet::NotifyChanged() { log.push_back(L"notify"); }

bool FakeInternet::ListEntries(std::vector<std::wstring>& names) {
    if (phoneBookFails) return false;
    names = entries;
    return true;
}

// std::exchange hands back the log and leaves it empty, so each call returns only the lines since
// the previous call.
std::vector<std::wstring> FakeInternet::TakeLog() { return std::exchange(log, {}); }

}  // namespace vx::testing
