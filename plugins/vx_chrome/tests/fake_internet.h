#pragma once
// The system's per-connection proxy options and phone book as the tests set
// them up. FakeInternet keeps the options of each connection ("" the LAN),
// changes them as the Internet layer would on each write, and writes down
// every write and notification, one line each, in the order they come:
//   "set LAN flags=3 bypass=-"          options of a call; "-" for no text
//   "set Office server=proxy:8080"      a dial-up entry's options
//   "notify"                            settings changed and refreshed
#include <map>
#include <string>
#include <vector>

#include "chrome_system.h"

namespace vx::testing {

class FakeInternet : public InternetProxyOptions, public PhoneBook {
public:
    bool Query(const std::wstring& connection, ConnectionProxyState& state) override;
    bool Set(const std::wstring& connection, const std::vector<ProxyOption>& options) override;
    void NotifyChanged() override;
    bool ListEntries(std::vector<std::wstring>& names) override;

    // The log since the last call, emptied.
    std::vector<std::wstring> TakeLog();

    std::map<std::wstring, ConnectionProxyState> connections;
    bool queryFails = false;
    DWORD failingOption = 0;  // a write holding this option fails and changes nothing
    bool setFails = false;    // every write fails
    std::vector<std::wstring> entries;
    bool phoneBookFails = false;
    std::vector<std::wstring> log;
};

}  // namespace vx::testing
