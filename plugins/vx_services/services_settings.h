#pragma once
// The records of the services plug-in and their configuration XML:
//   <plugin><services><service><name>..</name><display>..</display>
//   <state>%d</state><enabled>%d</enabled></service>...</services></plugin>
// The same format carries the settings, the backup and the detected services.
#include <string>
#include <vector>

namespace vx {

// The action of an entry, stored as its number.
enum ServiceAction : int {
    kActionStop = 0,
    kActionStart = 1,
    kActionRestart = 2,
};

// One entry: a service by the name the service control manager knows it by,
// the action for it and whether the entry is carried out.
struct SERVICE_CONFIG {
    std::wstring name;
    std::wstring display;
    int state = kActionStop;
    int enabled = 1;
};

using ServiceList = std::vector<SERVICE_CONFIG>;

// The formatted configuration XML of the list (no declaration).
std::wstring WriteSettingsXml(const ServiceList& services);

// Empties the list and reads every `service` of the top element's `services`
// child, in document order; missing texts read as empty, missing numbers as 0.
// False, with the list empty, when the text does not parse or has no `services`.
bool ReadSettingsXml(const wchar_t* xml, ServiceList& services);

}  // namespace vx
