#pragma once
// A profile's configuration blob (<plugins> with one <plugin> per plug-in) as
// the profile dialog reads and rebuilds it.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/profile_params.h"
#include "xml/xml_node.h"

namespace vx {

struct StoredPluginConfig {
    std::wstring xml;  // the whole <plugin> element; empty when the blob has none for the plug-in
    int enabled = 0;
};

// The last <plugin> element whose pid is exactly the given one, with its enabled flag.
StoredPluginConfig FindPluginConfig(const std::wstring& blob, const std::wstring& pid);

// The plug-in's configuration (a <plugin> element) with its <enabled> child set,
// or added last; null when the text does not parse.
std::unique_ptr<xml::Node> WithEnabledFlag(const std::wstring& configXml, int enabled);

// The new blob: the elements the dialog built, then every element of the old
// blob whose plug-in the dialog did not handle (switched off, missing or
// without a page), unchanged and in its old order.
std::wstring ComposeProfileBlob(const std::wstring& oldBlob, std::vector<std::unique_ptr<xml::Node>> built,
                                const std::set<std::wstring>& handledPids);

// Whether two blobs hold the same configuration for every plug-in: the same
// plug-ins, each enabled alike and with the same elements in the same order,
// however the text is laid out and the plug-ins are ordered.
bool SameProfileBlob(const std::wstring& a, const std::wstring& b);

// Whether the profile dialog gave back the profile it was given: every field
// it edits the same, the blob by SameProfileBlob.
bool SameEditedProfile(const PROFILE_PARAMS& given, const PROFILE_PARAMS& edited);

}  // namespace vx
