#pragma once
// What the Chrome plug-in asks of the system, behind two thin interfaces: the
// Internet layer's per-connection proxy options (WinINet) and the dial-up
// phone book (RAS). The System* classes make the real calls; the tests hand
// the plug-in recording fakes where Wine keeps too little of what is written.
#include <windows.h>
#include <wininet.h>

#include <optional>
#include <string>
#include <vector>

namespace vx {

// The proxy options of one connection as the Internet layer holds them.
struct ConnectionProxyState {
    DWORD flags = PROXY_TYPE_DIRECT;            // PROXY_TYPE_* bits
    std::optional<std::wstring> server;         // "host:port" or "http=host:port;ftp=..."
    std::optional<std::wstring> bypass;         // entries separated by ';', "<local>" among them
    std::optional<std::wstring> autoconfigUrl;  // the configuration script's address
};

// One option written: INTERNET_PER_CONN_FLAGS takes the number, the others the
// text (none: the option is cleared).
struct ProxyOption {
    DWORD option = 0;
    DWORD number = 0;
    std::optional<std::wstring> text;
};

// The per-connection proxy options; a connection is a phone-book entry's
// name, or empty for the LAN.
class InternetProxyOptions {
public:
    virtual ~InternetProxyOptions() = default;
    virtual bool Query(const std::wstring& connection, ConnectionProxyState& state) = 0;
    // One call writing the options together.
    virtual bool Set(const std::wstring& connection, const std::vector<ProxyOption>& options) = 0;
    // Tells the programs using the Internet layer that the settings changed.
    virtual void NotifyChanged() = 0;
};

// The names of the dial-up entries of the user's default phone book.
class PhoneBook {
public:
    virtual ~PhoneBook() = default;
    // False when the phone book cannot be read (the list is then empty).
    virtual bool ListEntries(std::vector<std::wstring>& names) = 0;
};

class SystemInternetProxyOptions : public InternetProxyOptions {
public:
    bool Query(const std::wstring& connection, ConnectionProxyState& state) override;
    bool Set(const std::wstring& connection, const std::vector<ProxyOption>& options) override;
    void NotifyChanged() override;
};

class SystemPhoneBook : public PhoneBook {
public:
    bool ListEntries(std::vector<std::wstring>& names) override;
};

}  // namespace vx
