#include "chrome_system.h"

#include <ras.h>
#include <raserror.h>

namespace vx {
namespace {

INTERNET_PER_CONN_OPTION_LISTW OptionList(const std::wstring& connection, std::vector<INTERNET_PER_CONN_OPTIONW>& options) {
    INTERNET_PER_CONN_OPTION_LISTW list{};
    list.dwSize = sizeof list;
    list.pszConnection = connection.empty() ? nullptr : const_cast<wchar_t*>(connection.c_str());
    list.dwOptionCount = static_cast<DWORD>(options.size());
    list.pOptions = options.data();
    return list;
}

// A text the Internet layer handed out, released.
std::optional<std::wstring> TakeText(wchar_t* text) {
    if (text == nullptr) return std::nullopt;
    std::wstring copy = text;
    ::GlobalFree(text);
    return copy;
}

}  // namespace

bool SystemInternetProxyOptions::Query(const std::wstring& connection, ConnectionProxyState& state) {
    std::vector<INTERNET_PER_CONN_OPTIONW> options(4);
    options[0].dwOption = INTERNET_PER_CONN_AUTOCONFIG_URL;
    options[1].dwOption = INTERNET_PER_CONN_FLAGS;
    options[2].dwOption = INTERNET_PER_CONN_PROXY_BYPASS;
    options[3].dwOption = INTERNET_PER_CONN_PROXY_SERVER;
    INTERNET_PER_CONN_OPTION_LISTW list = OptionList(connection, options);
    DWORD size = sizeof list;
    if (!::InternetQueryOptionW(nullptr, INTERNET_OPTION_PER_CONNECTION_OPTION, &list, &size)) return false;
    state.flags = options[1].Value.dwValue;
    state.autoconfigUrl = TakeText(options[0].Value.pszValue);
    state.bypass = TakeText(options[2].Value.pszValue);
    state.server = TakeText(options[3].Value.pszValue);
    return true;
}

bool SystemInternetProxyOptions::Set(const std::wstring& connection, const std::vector<ProxyOption>& options) {
    // The texts stay alive in `options` for the call.
    std::vector<INTERNET_PER_CONN_OPTIONW> raw(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        raw[i].dwOption = options[i].option;
        if (options[i].option == INTERNET_PER_CONN_FLAGS) {
            raw[i].Value.dwValue = options[i].number;
        } else {
            raw[i].Value.pszValue = options[i].text ? const_cast<wchar_t*>(options[i].text->c_str()) : nullptr;
        }
    }
    INTERNET_PER_CONN_OPTION_LISTW list = OptionList(connection, raw);
    return ::InternetSetOptionW(nullptr, INTERNET_OPTION_PER_CONNECTION_OPTION, &list, sizeof list) != FALSE;
}

void SystemInternetProxyOptions::NotifyChanged() {
    ::InternetSetOptionW(nullptr, INTERNET_OPTION_SETTINGS_CHANGED, nullptr, 0);
    ::InternetSetOptionW(nullptr, INTERNET_OPTION_REFRESH, nullptr, 0);
}

bool SystemPhoneBook::ListEntries(std::vector<std::wstring>& names) {
    names.clear();
    std::vector<RASENTRYNAMEW> entries(1);
    DWORD bytes = sizeof(RASENTRYNAMEW);
    DWORD count = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        entries[0].dwSize = sizeof(RASENTRYNAMEW);
        const DWORD result = ::RasEnumEntriesW(nullptr, nullptr, entries.data(), &bytes, &count);
        if (result == ERROR_SUCCESS) {
            for (DWORD i = 0; i < count && i < entries.size(); ++i) names.emplace_back(entries[i].szEntryName);
            return true;
        }
        if (result != ERROR_BUFFER_TOO_SMALL) return false;
        // The book grew or holds more than the buffer: as many records as it asks for.
        entries.resize(bytes / sizeof(RASENTRYNAMEW) + 1);
        bytes = static_cast<DWORD>(entries.size() * sizeof(RASENTRYNAMEW));
    }
    return false;
}

}  // namespace vx
