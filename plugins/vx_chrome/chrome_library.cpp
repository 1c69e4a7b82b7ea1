// The library's one plug-in object, working on the system's Internet options
// and phone book.
#include "chrome_plugin.h"
#include "chrome_system.h"

static vx::SystemInternetProxyOptions systemProxyOptions;
static vx::SystemPhoneBook systemPhoneBook;
static vx::CPluginIE plugin(systemProxyOptions, systemPhoneBook);
