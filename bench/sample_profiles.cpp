/*
 * Builds the sample profile trees the benches write as configs.xml files. MakeProfilesDocument
 * nests one config per index under a single profiles element. MakeProfileConfig fills a config's
 * fixed fields and attaches either the whole MakePluginsTree or the hosts plug-in alone. The small
 * helpers add text elements, CDATA elements and enabled plug-in headers. Most values are derived
 * from the profile index, so profiles differ without any shared state.
 */
#include "sample_profiles.h"

#include "xml/xml_writer.h"

namespace vx::bench {
namespace {

using xml::Node;

void Text(Node* parent, const wchar_t* name, const std::wstring& value) { parent->AddElement(name)->AddText(value); }
// Settings values go in as CDATA rather than as text, so a value such as the bypass list's <local>
// sits in a CDATA section instead of as escaped text.
void Value(Node* parent, const wchar_t* name, const std::wstring& value) { parent->AddElement(name)->AddCData(value); }

// Returns the new plugin element so the caller can hang its own list or group under it; every
// sample plug-in is written as enabled.
Node* Plugin(Node* plugins, const wchar_t* pid) {
    Node* plugin = plugins->AddElement(L"plugin");
    Text(plugin, L"pid", pid);
    Text(plugin, L"enabled", L"1");
    return plugin;
}

// Adds count entries; the seed goes into each name so profiles do not share entries, e.g. seed 7
// and entry 2 give "entry-7-2". The state cycles 0, 1, 2 with the entry's position.
void AddListPlugin(Node* plugins, const wchar_t* pid, const wchar_t* list, const wchar_t* item, int count, int seed) {
    Node* items = Plugin(plugins, pid)->AddElement(list);
    for (int i = 0; i < count; ++i) {
        Node* entry = items->AddElement(item);
        Text(entry, L"name", L"entry-" + std::to_wstring(seed) + L"-" + std::to_wstring(i));
        Text(entry, L"path", L"\\\\server" + std::to_wstring(i) + L"\\share\\folder");
        Text(entry, L"enabled", L"1");
        Text(entry, L"state", std::to_wstring(i % 3));
    }
}

// One settings group of five values; only home_page changes with the seed, the rest are identical
// in every profile.
void AddStorePlugin(Node* plugins, const wchar_t* pid, const wchar_t* group, int seed) {
    Node* section = Plugin(plugins, pid)->AddElement(group);
    Value(section, L"enable", L"1");
    Value(section, L"home_page", L"https://intranet.example.com/start?user=" + std::to_wstring(seed));
    Value(section, L"server", L"proxy.example.com");
    Value(section, L"port", L"8080");
    Value(section, L"bypass", L"*.local;<local>");
}

}  // namespace

// Seventeen plug-ins in all: the network one with two adapters, seven list plug-ins and nine
// settings plug-ins. An adapter's dhcp alternates with the index's parity, and its last address
// byte is index % 250 + 2, in 2..251; index 300 gives 52.
std::unique_ptr<xml::Node> MakePluginsTree(int profileIndex) {
    auto plugins = Node::NewElement(L"plugins");
    Node* network = Plugin(plugins.get(), L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B0001}")->AddElement(L"connections");
    for (int a = 0; a < 2; ++a) {
        Node* adapter = network->AddElement(L"connection");
        Text(adapter, L"guid", L"{6F1A2B3C-0000-4000-8000-00000000000" + std::to_wstring(a) + L"}");
        Text(adapter, L"name", L"Local Area Connection " + std::to_wstring(a + 1));
        Text(adapter, L"dhcp", std::to_wstring(profileIndex % 2));
        Text(adapter, L"ip", L"192.168." + std::to_wstring(a) + L"." + std::to_wstring(profileIndex % 250 + 2));
        Text(adapter, L"mask", L"255.255.255.0");
        Text(adapter, L"gateway", L"192.168." + std::to_wstring(a) + L".1");
        Text(adapter, L"dns", L"8.8.8.8,8.8.4.4");
        Text(adapter, L"tcpipNetbiosOptions", L"0");
    }
    AddListPlugin(plugins.get(), L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B0002}", L"mappings", L"mapping", 3, profileIndex);
    AddListPlugin(plugins.get(), L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B0003}", L"shares", L"share", 2, profileIndex);
    AddListPlugin(plugins.get(), L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B0004}", L"routes", L"route", 3, profileIndex);
    AddListPlugin(plugins.get(), L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B0005}", L"hosts", L"host", 4, profileIndex);
    AddListPlugin(plugins.get(), L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B0006}", L"registry", L"item", 3, profileIndex);
    AddListPlugin(plugins.get(), L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B0007}", L"services", L"service", 4, profileIndex);
    AddListPlugin(plugins.get(), L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B0008}", L"autorun", L"application", 2, profileIndex);
    // Paired by position with groups below; the loop's 9 must match the length of both arrays.
    const wchar_t* storePids[] = {
        L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B0009}", L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B000A}",
        L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B000B}", L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B000C}",
        L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B000D}", L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B000E}",
        L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B000F}", L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B0010}",
        L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B0011}"};
    const wchar_t* groups[] = {L"computer", L"sound", L"power", L"default_app", L"display",
                               L"printer", L"general", L"proxy", L"chrome"};
    for (int i = 0; i < 9; ++i) AddStorePlugin(plugins.get(), storePids[i], groups[i], profileIndex);
    return plugins;
}

// The whole tree serialized as one string.
std::wstring MakePluginsBlob(int profileIndex) { return xml::ToXmlString(*MakePluginsTree(profileIndex)); }

// The name carries non-ASCII characters and an &, so loads and saves exercise wide text and XML
// escaping.
std::wstring ProfileName(int profileIndex) {
    return L"Profile " + std::to_wstring(profileIndex) + L" \u041e\u0444\u0438\u0441 & Home";
}

// The hotkey key is 65 + i % 26, cycling through 26 values (i = 27 gives 66), and group_id is i %
// 5. In the light shape, only the hosts plug-in is kept, with the same pid and four entries as in
// the full tree.
std::unique_ptr<xml::Node> MakeProfileConfig(int i, bool everyPlugin) {
    auto config = Node::NewElement(L"config");
    Text(config.get(), L"name", ProfileName(i));
    Text(config.get(), L"descr", L"Office network with proxy and mapped drives");
    Text(config.get(), L"icon", L"C:\\Icons\\profile" + std::to_wstring(i % 10) + L".ico");
    Node* hotkey = config->AddElement(L"hotkey");
    Text(hotkey, L"key", std::to_wstring(65 + i % 26));
    Text(hotkey, L"mod", L"6");
    Text(config.get(), L"id", std::to_wstring(i));
    Text(config.get(), L"group_id", std::to_wstring(i % 5));
    Text(config.get(), L"applied", L"46000.512345");
    Text(config.get(), L"hits", std::to_wstring(i * 3));
    if (everyPlugin) {
        config->AddChild(MakePluginsTree(i));
    } else {
        auto plugins = Node::NewElement(L"plugins");
        AddListPlugin(plugins.get(), L"{5C8C6FB0-1E2A-4C1B-9C11-2A0F3E2B0005}", L"hosts", L"host", 4, i);
        config->AddChild(std::move(plugins));
    }
    return config;
}

// Configs are added in index order, so the ids in a document run from 0 to profileCount - 1
// without repeats.
std::unique_ptr<xml::Node> MakeProfilesDocument(int profileCount, bool everyPlugin) {
    auto document = Node::NewDocument();
    Node* profiles = document->AddElement(L"profiles");
    for (int i = 0; i < profileCount; ++i) profiles->AddChild(MakeProfileConfig(i, everyPlugin));
    return document;
}

}  // namespace vx::bench
