// The library's one plug-in object, working on the system's Internet options
// and phone book.
#include "chrome_plugin.h"
#include "chrome_system.h"

namespace vx {
namespace {

SystemInternetProxyOptions systemProxyOptions;
SystemPhoneBook systemPhoneBook;
CPluginIE plugin(systemProxyOptions, systemPhoneBook);

}  // namespace
}  // namespace vx
