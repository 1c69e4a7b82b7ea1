// The Chrome plug-in's object for the tests: it works on the Internet options
// and phone book that the test hands it through ChromeFixtureUse (none until
// then: every query and write fails, the phone book is empty).
#include "chrome_plugin.h"
#include "chrome_system.h"

namespace vx {
namespace {

class HandedProxyOptions : public InternetProxyOptions {
public:
    bool Query(const std::wstring& connection, ConnectionProxyState& state) override {
        return options && options->Query(connection, state);
    }
    bool Set(const std::wstring& connection, const std::vector<ProxyOption>& list) override {
        return options && options->Set(connection, list);
    }
    void NotifyChanged() override {
        if (options) options->NotifyChanged();
    }
    InternetProxyOptions* options = nullptr;
};

class HandedPhoneBook : public PhoneBook {
public:
    bool ListEntries(std::vector<std::wstring>& names) override {
        names.clear();
        return book && book->ListEntries(names);
    }
    PhoneBook* book = nullptr;
};

HandedProxyOptions proxyOptions;
HandedPhoneBook phoneBook;
CPluginIE plugin(proxyOptions, phoneBook);

}  // namespace
}  // namespace vx

// The test's fakes (null for none); they must outlive the calls they answer.
extern "C" __declspec(dllexport) void ChromeFixtureUse(vx::InternetProxyOptions* options, vx::PhoneBook* book) {
    vx::proxyOptions.options = options;
    vx::phoneBook.book = book;
}
