/*
 * Reads, edits, composes and compares profile blobs. A blob is XML with a top <plugins> element
 * holding one <plugin> element per plug-in, each with pid and enabled children. Lookup and
 * comparison walk the plugin elements through ForEachPlugin, and a later element with the same pid
 * overrides an earlier one. ComposeProfileBlob merges newly built elements with the untouched
 * elements of an old blob.
 */
#include "dialogs/profile_blob.h"

#include <cstdlib>
#include <map>

#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

// Calls visit for every <plugin> element of the blob, in order.
template <class Visit>
void ForEachPlugin(const xml::ParseResult& blob, Visit visit) {
    const xml::Node* plugins = xml::FindTopElement(blob, L"plugins");
    // A blob without a plugins element visits nothing.
    if (plugins == nullptr) return;
    for (size_t i = 0; i < plugins->NodeCount(); ++i) {
        const xml::Node* node = plugins->NodeAt(i);
        if (node->IsElement() && xml::NamesEqual(node->Name(), L"plugin")) visit(*node);
    }
}

// Each plug-in's configuration by pid (the last element of a pid, as the
// dialog reads it): its enabled flag as a number, then its other content.
std::map<std::wstring, std::wstring> PluginConfigsByPid(const xml::ParseResult& blob) {
    std::map<std::wstring, std::wstring> configs;
    ForEachPlugin(blob, [&](const xml::Node& plugin) {
        // A clone is edited so that the parsed blob stays as it was.
        std::unique_ptr<xml::Node> rest = plugin.Clone();
        const std::wstring pid = rest->ChildText(L"pid");
        // A missing enabled element counts as 0, and the flag is compared as a number, so "01" and
        // "1" are equal.
        const int enabled = rest->Child(L"enabled") ? _wtoi(rest->ChildText(L"enabled").c_str()) : 0;
        while (xml::Node* child = rest->Child(L"pid")) rest->Detach(child);
        while (xml::Node* child = rest->Child(L"enabled")) rest->Detach(child);
        // Every pid and enabled child is removed first, so only the remaining content is compared
        // as XML text.
        configs[pid] = std::to_wstring(enabled) + L"\n" + xml::ToXmlString(*rest);
    });
    return configs;
}

}  // namespace

StoredPluginConfig FindPluginConfig(const std::wstring& blob, const std::wstring& pid) {
    StoredPluginConfig found;
    ForEachPlugin(xml::ParseText(blob), [&](const xml::Node& plugin) {
        // Each match overwrites the previous one, so the last element with the pid wins; enabled
        // is set only when that element has one.
        if (plugin.ChildText(L"pid") != pid) return;
        found.xml = xml::ToXmlString(plugin);
        if (plugin.Child(L"enabled")) found.enabled = _wtoi(plugin.ChildText(L"enabled").c_str());
    });
    return found;
}

std::unique_ptr<xml::Node> WithEnabledFlag(const std::wstring& configXml, int enabled) {
    xml::ParseResult parsed = xml::ParseText(configXml);
    // Unparsable text, or a root that is not an element, gives null.
    if (!parsed || !parsed.root->IsElement()) return nullptr;
    std::unique_ptr<xml::Node> element = std::move(parsed.root);
    xml::Node* flag = element->Child(L"enabled");
    if (flag == nullptr) flag = element->AddElement(L"enabled");
    while (flag->NodeCount() > 0) flag->Detach(flag->NodeAt(0));
    flag->AddText(std::to_wstring(enabled));
    return element;
}

std::wstring ComposeProfileBlob(const std::wstring& oldBlob, std::vector<std::unique_ptr<xml::Node>> built,
                                const std::set<std::wstring>& handledPids) {
    auto plugins = xml::Node::NewElement(L"plugins");
    for (auto& element : built) plugins->AddChild(std::move(element));
    ForEachPlugin(xml::ParseText(oldBlob), [&](const xml::Node& plugin) {
        // Built elements come first, then the old elements whose pid was not handled, in their old
        // order.
        if (!handledPids.count(plugin.ChildText(L"pid"))) plugins->AddChild(plugin.Clone());
    });
    return xml::ToXmlString(*plugins);
}

bool SameProfileBlob(const std::wstring& a, const std::wstring& b) {
    // Identical text needs no parsing; otherwise either blob failing to parse makes them differ.
    if (a == b) return true;
    // An empty blob holds no plug-in, as <plugins/> does.
    const xml::ParseResult parsedA = xml::ParseText(a.empty() ? L"<plugins/>" : a);
    const xml::ParseResult parsedB = xml::ParseText(b.empty() ? L"<plugins/>" : b);
    if (!parsedA || !parsedB) return false;
    // Because the maps are keyed by pid, the order of plug-ins in a blob does not matter.
    return PluginConfigsByPid(parsedA) == PluginConfigsByPid(parsedB);
}

// Every edited field must match exactly, while the plug-in blobs are compared by content.
bool SameEditedProfile(const PROFILE_PARAMS& given, const PROFILE_PARAMS& edited) {
    return given.group_id == edited.group_id && given.name == edited.name &&
           given.description == edited.description && given.icon == edited.icon &&
           given.hotkey_key == edited.hotkey_key && given.hotkey_mod == edited.hotkey_mod &&
           SameProfileBlob(given.plugins, edited.plugins);
}

}  // namespace vx
