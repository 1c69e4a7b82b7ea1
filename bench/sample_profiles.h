#pragma once
// A configs.xml as a heavy user would have it: many profiles, each with a
// configuration blob for all seventeen plug-ins.
#include <memory>
#include <string>

#include "xml/xml_node.h"

namespace vx::bench {

std::unique_ptr<xml::Node> MakeProfilesDocument(int profileCount);
std::unique_ptr<xml::Node> MakePluginsTree(int profileIndex);
std::wstring MakePluginsBlob(int profileIndex);

}  // namespace vx::bench
