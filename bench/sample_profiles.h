#pragma once
// A configs.xml as a heavy user would have it: many profiles, each with a
// configuration blob for all seventeen plug-ins.
#include <memory>
#include <string>

#include "xml/xml_node.h"

namespace vx::bench {

// With everyPlugin false each profile's blob holds the hosts plug-in alone (the common shape).
std::unique_ptr<xml::Node> MakeProfilesDocument(int profileCount, bool everyPlugin = true);
// One <config> of such a file; with everyPlugin false its blob holds the hosts plug-in alone.
std::unique_ptr<xml::Node> MakeProfileConfig(int profileIndex, bool everyPlugin = true);
// The name MakeProfileConfig gives the profile.
std::wstring ProfileName(int profileIndex);
std::unique_ptr<xml::Node> MakePluginsTree(int profileIndex);
std::wstring MakePluginsBlob(int profileIndex);

}  // namespace vx::bench
