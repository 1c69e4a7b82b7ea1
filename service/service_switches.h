#pragma once
// The service program's command line, compared whole and ignoring case.
#include <string>

namespace vx {

enum class ServiceSwitch { Run, Help, Options, Install, Uninstall, Stop, Debug, Unknown };

ServiceSwitch ParseServiceSwitch(const std::wstring& commandLine);

}  // namespace vx
