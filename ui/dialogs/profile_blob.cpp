#include "dialogs/profile_blob.h"

#include <cstdlib>

#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

// Calls visit for every <plugin> element of the blob, in order.
template <class Visit>
void ForEachPlugin(const xml::ParseResult& blob, Visit visit) {
    const xml::Node* plugins = xml::FindTopElement(blob, L"plugins");
    if (plugins == nullptr) return;
    for (size_t i = 0; i < plugins->NodeCount(); ++i) {
        const xml::Node* node = plugins->NodeAt(i);
        if (node->IsElement() && xml::NamesEqual(node->Name(), L"plugin")) visit(*node);
    }
}

}  // namespace

StoredPluginConfig FindPluginConfig(const std::wstring& blob, const std::wstring& pid) {
    StoredPluginConfig found;
    ForEachPlugin(xml::ParseText(blob), [&](const xml::Node& plugin) {
        if (plugin.ChildText(L"pid") != pid) return;
        found.xml = xml::ToXmlString(plugin);
        if (plugin.Child(L"enabled")) found.enabled = _wtoi(plugin.ChildText(L"enabled").c_str());
    });
    return found;
}

std::unique_ptr<xml::Node> WithEnabledFlag(const std::wstring& configXml, int enabled) {
    xml::ParseResult parsed = xml::ParseText(configXml);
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
        if (!handledPids.count(plugin.ChildText(L"pid"))) plugins->AddChild(plugin.Clone());
    });
    return xml::ToXmlString(*plugins);
}

}  // namespace vx
