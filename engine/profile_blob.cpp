/*
 * Reads a blob into a list of <plugin> entries that point into its parsed tree, and writes blobs
 * with ProfileBlobWriter. The free functions build on both to look up one plug-in, set an enabled
 * flag, merge the dialog's elements into an old blob and compare blobs by content.
 */
#include "profile_blob.h"

#include <map>

#include "number_text.h"
#include "text/text_compare.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

// Each plug-in's configuration by pid (the last element of a pid, as the
// dialog reads it): its enabled flag as a number, then its other content.
std::map<std::wstring, std::wstring> PluginConfigsByPid(const ProfileBlob& blob) {
    std::map<std::wstring, std::wstring> configs;
    for (const BlobPlugin& plugin : blob.Plugins()) {
        std::unique_ptr<xml::Node> rest = plugin.element->Clone();
        while (xml::Node* child = rest->Child(L"pid")) rest->Detach(child);
        while (xml::Node* child = rest->Child(L"enabled")) rest->Detach(child);
        // With pid and enabled stripped and the number put in front, their place in the element
        // never counts. Keys are the exact pid text, so a later element of that pid replaces an
        // earlier one.
        configs[plugin.pid] = std::to_wstring(plugin.enabled) + L"\n" + xml::ToXmlString(*rest);
    }
    return configs;
}

}  // namespace

// Each entry's element points into parsed_, which is why copying is deleted: a copy's entries
// would still point into the original's tree.
ProfileBlob::ProfileBlob(const std::wstring& text) : parsed_(xml::ParseText(text)) {
    const xml::Node* plugins = xml::FindTopElement(parsed_, L"plugins");
    if (plugins == nullptr) return;
    for (const xml::Node& plugin : plugins->Elements(L"plugin"))
        plugins_.push_back({plugin.ChildText(L"pid"), ReadDecimal(plugin.ChildText(L"enabled")), &plugin});
}

const BlobPlugin* ProfileBlob::Find(const std::wstring& pid) const {
    // Walking backwards makes the last element win: two elements for one pid, enabled 0 then 1,
    // give 1.
    for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it)
        if (EqualsIgnoringCase(it->pid, pid)) return &*it;
    return nullptr;
}

ProfileBlobWriter::ProfileBlobWriter() : plugins_(xml::Node::NewElement(L"plugins")) {}

void ProfileBlobWriter::Add(std::unique_ptr<xml::Node> plugin) { plugins_->AddChild(std::move(plugin)); }

void ProfileBlobWriter::Add(const std::wstring& pid, int enabled, const xml::Node& configuration) {
    xml::Node* plugin = plugins_->AddElement(L"plugin");
    plugin->AddElement(L"pid")->AddText(pid);
    plugin->AddElement(L"enabled")->AddText(std::to_wstring(enabled));
    // Only the configuration's child nodes are copied, not its own tag.
    for (size_t i = 0; i < configuration.NodeCount(); ++i) plugin->AddChild(configuration.NodeAt(i)->Clone());
}

std::wstring ProfileBlobWriter::Text() const { return xml::ToXmlString(*plugins_); }

StoredPluginConfig FindPluginConfig(const std::wstring& blob, const std::wstring& pid) {
    const ProfileBlob plugins(blob);
    const BlobPlugin* plugin = plugins.Find(pid);
    if (plugin == nullptr) return {};
    return {xml::ToXmlString(*plugin->element), static_cast<int>(plugin->enabled)};
}

std::unique_ptr<xml::Node> WithEnabledFlag(const std::wstring& configXml, int enabled) {
    xml::ParseResult parsed = xml::ParseText(configXml);
    if (!parsed || !parsed.root->IsElement()) return nullptr;
    std::unique_ptr<xml::Node> element = std::move(parsed.root);
    xml::Node* flag = element->Child(L"enabled");
    if (flag == nullptr) flag = element->AddElement(L"enabled");
    while (flag->NodeCount() > 0) flag->Detach(flag->NodeAt(0));
    // The old nodes are all removed first, so <enabled>0</enabled> set to 1 becomes
    // <enabled>1</enabled>, not both texts.
    flag->AddText(std::to_wstring(enabled));
    return element;
}

std::wstring ComposeProfileBlob(const std::wstring& oldBlob, std::vector<std::unique_ptr<xml::Node>> built,
                                const std::set<std::wstring>& handledPids) {
    ProfileBlobWriter plugins;
    // Old elements are cloned because they belong to old's tree, which is freed on return.
    for (auto& element : built) plugins.Add(std::move(element));
    const ProfileBlob old(oldBlob);
    // A pid is a GUID text, which a profile may spell in either letter case:
    // the dialog's element stands for every spelling of it.
    auto handled = [&](const std::wstring& pid) {
        for (const std::wstring& handledPid : handledPids)
            if (EqualsIgnoringCase(handledPid, pid)) return true;
        return false;
    };
    for (const BlobPlugin& plugin : old.Plugins())
        if (!handled(plugin.pid)) plugins.Add(plugin.element->Clone());
    return plugins.Text();
}

bool SameProfileBlob(const std::wstring& a, const std::wstring& b) {
    if (a == b) return true;
    // An empty blob holds no plug-in, as <plugins/> does.
    const ProfileBlob blobA(a.empty() ? L"<plugins/>" : a);
    const ProfileBlob blobB(b.empty() ? L"<plugins/>" : b);
    // A non-XML text equals only an identical text, caught above. XML without a <plugins> top
    // element holds no plug-in, so it equals an empty blob.
    if (!blobA.Parsed() || !blobB.Parsed()) return false;
    return PluginConfigsByPid(blobA) == PluginConfigsByPid(blobB);
}

}  // namespace vx
