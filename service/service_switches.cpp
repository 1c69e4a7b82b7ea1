/*
 * Maps the whole command line to a service switch by comparing it, ignoring case, against a fixed
 * table; an empty line means run, and any text not in the table gives Unknown.
 */
#include "service_switches.h"

#include <cwchar>

namespace vx {

ServiceSwitch ParseServiceSwitch(const std::wstring& commandLine) {
    static const struct {
        const wchar_t* text;
        ServiceSwitch value;
    } kSwitches[] = {
        {L"", ServiceSwitch::Run},
        {L"-help", ServiceSwitch::Help},
        {L"-options", ServiceSwitch::Options},
        {L"-install", ServiceSwitch::Install},
        {L"/install", ServiceSwitch::Install},
        {L"-uninstall", ServiceSwitch::Uninstall},
        {L"/uninstall", ServiceSwitch::Uninstall},
        {L"-stop", ServiceSwitch::Stop},
        {L"/stop", ServiceSwitch::Stop},
        {L"-debug", ServiceSwitch::Debug},
    };
    // The first entry equal to the whole line wins: "-INSTALL" matches "-install", but "-install
    // x" matches nothing and falls through to Unknown.
    for (const auto& entry : kSwitches)
        if (_wcsicmp(commandLine.c_str(), entry.text) == 0) return entry.value;
    return ServiceSwitch::Unknown;
}

}  // namespace vx
