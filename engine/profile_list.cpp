#include "profile_list.h"

#include <cwchar>

#include "number_text.h"
#include "ole_date.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"
#include "xml_text.h"

namespace vx {
namespace {

using xml::Node;

void AddText(Node* parent, const wchar_t* name, const std::wstring& text) {
    Node* element = parent->AddElement(name);
    if (!text.empty()) element->AddText(text);
}

// The blob's root element, or null when the blob is empty or does not parse.
std::unique_ptr<Node> ParseBlob(const std::wstring& blob) {
    if (blob.empty()) return nullptr;
    xml::ParseResult result = xml::ParseText(blob);
    if (!result) return nullptr;
    if (result.root->IsElement()) return std::move(result.root);
    Node* first = result.root->ChildElement(0);
    return first ? result.root->Detach(first) : nullptr;
}

void WriteProfile(Node* profiles, const PROFILE_PARAMS& profile) {
    Node* config = profiles->AddElement(L"config");
    AddText(config, L"name", profile.name);
    AddText(config, L"descr", profile.description);
    AddText(config, L"icon", profile.icon);
    Node* hotkey = config->AddElement(L"hotkey");
    AddText(hotkey, L"key", std::to_wstring(profile.hotkey_key));
    AddText(hotkey, L"mod", std::to_wstring(profile.hotkey_mod));
    AddText(config, L"id", std::to_wstring(profile.id));
    AddText(config, L"group_id", std::to_wstring(profile.group_id));
    AddText(config, L"applied", FormatAppliedTime(profile.applied));
    AddText(config, L"hits", std::to_wstring(profile.hits));
    if (auto blob = ParseBlob(profile.plugins)) config->AddChild(std::move(blob));
}

bool ReadProfile(const Node* config, PROFILE_PARAMS& profile) {
    std::wstring text;
    if (!GetNodeText(config->Child(L"id"), text)) return false;
    profile.id = ReadDecimal(text);
    if (GetNodeText(config->Child(L"group_id"), text)) profile.group_id = ReadDecimal(text);
    if (!GetNodeText(config->Child(L"name"), profile.name)) return false;
    GetNodeText(config->Child(L"descr"), profile.description);
    GetNodeText(config->Child(L"icon"), profile.icon);
    if (const Node* hotkey = config->Child(L"hotkey")) {
        if (GetNodeText(hotkey->Child(L"key"), text)) profile.hotkey_key = static_cast<uint16_t>(ReadDecimal(text));
        if (GetNodeText(hotkey->Child(L"mod"), text)) profile.hotkey_mod = static_cast<uint16_t>(ReadDecimal(text));
    }
    if (GetNodeText(config->Child(L"applied"), text)) profile.applied = ReadAppliedTime(text);
    if (GetNodeText(config->Child(L"hits"), text)) profile.hits = ReadUnsignedDecimal(text);
    if (const Node* plugins = config->Child(L"plugins")) profile.plugins = xml::ToXmlString(*plugins);
    return true;
}

// Whether a <backup> holds anything but white space.
bool HasContent(const Node* backup) {
    for (size_t i = 0; i < backup->NodeCount(); ++i) {
        const Node* node = backup->NodeAt(i);
        if (node->Type() != xml::NodeType::Text) return true;
        if (node->Value().find_first_not_of(L" \t\r\n") != std::wstring::npos) return true;
    }
    return false;
}

template <typename Map, typename Record>
int CopyOut(const Map& map, int32_t id, Record& record) {
    auto it = map.find(id);
    if (it == map.end()) return 0;
    record = it->second;
    return 1;
}

template <typename Map>
int32_t NextId(const Map& map) {
    int32_t largest = -1;
    for (const auto& entry : map) largest = std::max(largest, entry.first);
    return largest + 1;
}

}  // namespace

int CProfileList::Load(const std::wstring& path) {
    profiles_.clear();
    path_ = path;
    xml::ParseResult result = xml::ParseFile(path);
    const Node* root = xml::FindTopElement(result, L"profiles");
    guard_.NoteLoad(path, root != nullptr);
    if (!root) return 0;
    for (size_t i = 0; const Node* config = root->Child(L"config", i); ++i) {
        PROFILE_PARAMS profile;
        if (ReadProfile(config, profile)) AddProfile(profile);
    }
    for (size_t i = 0; const Node* element = root->Child(L"group", i); ++i) {
        GROUP_PARAMS group;
        std::wstring id;
        if (GetNodeText(element->Child(L"id"), id) && GetNodeText(element->Child(L"name"), group.name)) {
            group.id = ReadDecimal(id);
            AddGroup(group);
        }
    }
    return 1;
}

int CProfileList::Save() {
    auto root = Node::NewElement(L"profiles");
    for (const auto& [id, profile] : profiles_) WriteProfile(root.get(), profile);
    for (const auto& [id, group] : groups_) {
        Node* element = root->AddElement(L"group");
        AddText(element, L"id", std::to_wstring(group.id));
        AddText(element, L"name", group.name);
    }
    if (!guard_.ClearWayToSave(path_)) return 0;
    return xml::WriteXmlFile(path_, *root) ? 1 : 0;
}

int32_t CProfileList::AddProfile(const PROFILE_PARAMS& profile) {
    profiles_[profile.id] = profile;
    return profile.id;
}

int CProfileList::SetProfile(int32_t id, const PROFILE_PARAMS& profile) {
    profiles_[id] = profile;
    return 1;
}

int CProfileList::GetProfile(int32_t id, PROFILE_PARAMS& profile) const { return CopyOut(profiles_, id, profile); }

int CProfileList::FindProfileByName(const std::wstring& name, PROFILE_PARAMS& profile) const {
    for (const auto& entry : profiles_) {
        if (_wcsicmp(entry.second.name.c_str(), name.c_str()) == 0) {
            profile = entry.second;
            return 1;
        }
    }
    return 0;
}

int CProfileList::DeleteProfile(int32_t id) { return profiles_.erase(id) ? 1 : 0; }

int CProfileList::ClearProfiles() {
    profiles_.clear();
    return 1;
}

int32_t CProfileList::AddGroup(const GROUP_PARAMS& group) {
    groups_[group.id] = group;
    return group.id;
}

int CProfileList::SetGroup(int32_t id, const GROUP_PARAMS& group) {
    groups_[id] = group;
    return 1;
}

int CProfileList::GetGroup(int32_t id, GROUP_PARAMS& group) const { return CopyOut(groups_, id, group); }

int CProfileList::DeleteGroup(int32_t id) { return groups_.erase(id) ? 1 : 0; }

int32_t CProfileList::GetNextProfileId() const { return NextId(profiles_); }
int32_t CProfileList::GetNextGroupId() const { return NextId(groups_); }

int CProfileList::BackupToProfile(const std::wstring& applyResult, PROFILE_PARAMS& profile) {
    xml::ParseResult result = xml::ParseText(applyResult);
    if (!result) return 0;
    std::vector<const Node*> results;
    if (result.root->IsElement()) {
        if (xml::NamesEqual(result.root->Name(), L"plugin")) results.push_back(result.root.get());
    } else {
        for (size_t i = 0; const Node* plugin = result.root->Child(L"plugin", i); ++i) results.push_back(plugin);
    }

    auto plugins = Node::NewElement(L"plugins");
    for (const Node* pluginResult : results) {
        std::wstring pid;
        const Node* backup = pluginResult->Child(L"backup");
        if (!GetNodeText(pluginResult->Child(L"pid"), pid) || !backup || !HasContent(backup)) continue;
        Node* plugin = plugins->AddElement(L"plugin");
        plugin->AddElement(L"pid")->AddText(pid);
        plugin->AddElement(L"enabled")->AddText(L"1");
        for (size_t i = 0; i < backup->NodeCount(); ++i) plugin->AddChild(backup->NodeAt(i)->Clone());
    }
    if (plugins->NodeCount() == 0) return 0;
    profile.plugins = xml::ToXmlString(*plugins);
    return 1;
}

}  // namespace vx
