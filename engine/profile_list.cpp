#include "profile_list.h"

#include <cstdint>
#include <cwchar>
#include <new>
#include <stdexcept>
#include <vector>

#include "file/file_io.h"
#include "number_text.h"
#include "ole_date.h"
#include "profile_file_lock.h"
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

// Appends the elements of an XML text (one element or several) to the parent.
void AppendElements(Node* parent, const std::wstring& text) {
    if (text.empty()) return;
    xml::ParseResult result = xml::ParseText(text);
    if (!result) return;
    if (result.root->IsElement()) {
        parent->AddChild(std::move(result.root));
        return;
    }
    for (size_t i = 0; i < result.root->NodeCount(); ++i)
        if (result.root->NodeAt(i)->IsElement()) parent->AddChild(result.root->NodeAt(i)->Clone());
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
    AppendElements(config, profile.other_elements);
}

// The element's text and CDATA sections in order, so that a value written as
// CDATA reads as its text; false when there is no element or it is empty.
bool ReadText(const Node* element, std::wstring& text) {
    if (!element) return false;
    std::wstring value;
    for (size_t i = 0; i < element->NodeCount(); ++i) {
        const Node* node = element->NodeAt(i);
        if (node->Type() == xml::NodeType::Text || node->Type() == xml::NodeType::CData) value += node->Value();
    }
    if (value.empty()) return false;
    text = std::move(value);
    return true;
}

// The children of a profile's record that this program reads, in the order written.
enum Field { kName, kDescr, kIcon, kHotkey, kId, kGroupId, kApplied, kHits, kPlugins, kFieldCount };
constexpr const wchar_t* kFieldNames[kFieldCount] = {L"name",    L"descr",   L"icon", L"hotkey", L"id",
                                                     L"group_id", L"applied", L"hits", L"plugins"};

int FieldOf(const std::wstring& name) {
    for (int field = 0; field < kFieldCount; ++field)
        if (xml::NamesEqual(name, kFieldNames[field])) return field;
    return kFieldCount;
}

// Reads one record, keeping what it cannot place; false when its id cannot
// key it (missing, or not a 32-bit number).
bool ReadProfile(const Node* config, PROFILE_PARAMS& profile) {
    const Node* fields[kFieldCount] = {};
    for (size_t i = 0; i < config->NodeCount(); ++i) {
        const Node* child = config->NodeAt(i);
        if (!child->IsElement()) continue;
        const int field = FieldOf(child->Name());
        if (field < kFieldCount && !fields[field]) fields[field] = child;
        else profile.other_elements += xml::ToXmlString(*child);
    }
    std::wstring text;
    const bool keyed = ReadText(fields[kId], text) && ReadExactInt32(text, profile.id);
    if (ReadText(fields[kGroupId], text)) profile.group_id = ReadDecimal(text);
    ReadText(fields[kName], profile.name);
    ReadText(fields[kDescr], profile.description);
    ReadText(fields[kIcon], profile.icon);
    if (const Node* hotkey = fields[kHotkey]) {
        if (ReadText(hotkey->Child(L"key"), text)) profile.hotkey_key = static_cast<uint16_t>(ReadDecimal(text));
        if (ReadText(hotkey->Child(L"mod"), text)) profile.hotkey_mod = static_cast<uint16_t>(ReadDecimal(text));
    }
    if (ReadText(fields[kApplied], text)) profile.applied = ReadAppliedTime(text);
    if (ReadText(fields[kHits], text)) profile.hits = ReadUnsignedDecimal(text);
    if (fields[kPlugins]) profile.plugins = xml::ToXmlString(*fields[kPlugins]);
    return keyed;
}

ProfileFileStatus StatusOfRead(FileReadStatus read) {
    switch (read) {
        case FileReadStatus::Read: return ProfileFileStatus::Ok;
        case FileReadStatus::Missing: return ProfileFileStatus::Missing;
        case FileReadStatus::Folder: return ProfileFileStatus::Folder;
        case FileReadStatus::InUse: return ProfileFileStatus::InUse;
        case FileReadStatus::TooLarge: return ProfileFileStatus::TooLarge;
        case FileReadStatus::Denied:
        case FileReadStatus::Failed: break;
    }
    return ProfileFileStatus::Denied;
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

// 1 + the largest id that is 0 or more (0 when there is none); when that
// largest id is the largest number, the lowest free id that is 0 or more.
template <typename Map>
int32_t FreshId(const Map& map) {
    if (map.empty() || map.rbegin()->first < 0) return 0;
    if (map.rbegin()->first < INT32_MAX) return map.rbegin()->first + 1;
    int32_t id = 0;
    for (auto it = map.lower_bound(0); it != map.end() && it->first == id; ++it) ++id;
    return id;
}

}  // namespace

int CProfileList::Load(const std::wstring& path) {
    profiles_.clear();
    path_ = path;
    status_ = ReadFile(path);
    guard_.NoteLoad(path, status_ == ProfileFileStatus::Ok);
    return status_ == ProfileFileStatus::Ok ? 1 : 0;
}

ProfileFileStatus CProfileList::ReadFile(const std::wstring& path) {
    try {
        xml::ParseResult result;
        {
            std::string bytes;
            {
                // Not while another instance is half-way through replacing it.
                ProfileFileLock lock(path);
                if (lock.TimedOut()) return ProfileFileStatus::InUse;
                const FileReadStatus read = ReadWholeFile(path, bytes, kMaxProfileFileBytes);
                if (read != FileReadStatus::Read) return StatusOfRead(read);
            }
            result = xml::ParseBytes(bytes);
        }
        const Node* root = xml::FindTopElement(result, L"profiles");
        if (!root) return ProfileFileStatus::Unparseable;
        std::vector<PROFILE_PARAMS> unkeyed;
        for (size_t i = 0; i < root->NodeCount(); ++i) {
            const Node* element = root->NodeAt(i);
            if (!element->IsElement()) continue;
            if (xml::NamesEqual(element->Name(), L"config")) {
                PROFILE_PARAMS profile;
                if (ReadProfile(element, profile) && profiles_.count(profile.id) == 0) AddProfile(profile);
                else unkeyed.push_back(std::move(profile));
            } else if (xml::NamesEqual(element->Name(), L"group")) {
                GROUP_PARAMS group;
                std::wstring id;
                if (GetNodeText(element->Child(L"id"), id) && GetNodeText(element->Child(L"name"), group.name)) {
                    group.id = ReadDecimal(id);
                    AddGroup(group);
                }
            }
        }
        // After every keyed profile, so that a fresh id takes none of theirs.
        for (PROFILE_PARAMS& profile : unkeyed) {
            profile.id = GetNextProfileId();
            AddProfile(profile);
        }
        return ProfileFileStatus::Ok;
    } catch (const std::bad_alloc&) {
        profiles_.clear();
        return ProfileFileStatus::TooLarge;
    } catch (const std::length_error&) {
        profiles_.clear();
        return ProfileFileStatus::TooLarge;
    }
}

int CProfileList::Save() {
    auto root = Node::NewElement(L"profiles");
    for (const auto& [id, profile] : profiles_) WriteProfile(root.get(), profile);
    for (const auto& [id, group] : groups_) {
        Node* element = root->AddElement(L"group");
        AddText(element, L"id", std::to_wstring(group.id));
        AddText(element, L"name", group.name);
    }
    ProfileFileLock lock(path_);
    if (lock.TimedOut()) {
        status_ = ProfileFileStatus::InUse;
        return 0;
    }
    if (!guard_.ClearWayToSave(path_)) {
        status_ = ProfileFileStatus::NotWritten;
        return 0;
    }
    if (xml::WriteXmlFile(path_, *root)) {
        status_ = ProfileFileStatus::Ok;
        return 1;
    }
    status_ = GetLastError() == ERROR_FILE_READ_ONLY ? ProfileFileStatus::ReadOnly : ProfileFileStatus::NotWritten;
    return 0;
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
    const PROFILE_PARAMS* blind = nullptr;
    for (const auto& entry : profiles_) {
        if (entry.second.name == name) {
            profile = entry.second;
            return 1;
        }
        if (!blind && _wcsicmp(entry.second.name.c_str(), name.c_str()) == 0) blind = &entry.second;
    }
    if (!blind) return 0;
    profile = *blind;
    return 1;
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

int32_t CProfileList::GetNextProfileId() const { return FreshId(profiles_); }
int32_t CProfileList::GetNextGroupId() const { return FreshId(groups_); }

int CProfileList::BackupToProfile(const std::wstring& applyResult, PROFILE_PARAMS& profile) {
    xml::ParseResult result = xml::ParseText(applyResult);
    if (!result) return 0;
    std::vector<const Node*> results;
    if (result.root->IsElement()) {
        if (xml::NamesEqual(result.root->Name(), L"plugin")) results.push_back(result.root.get());
    } else {
        for (size_t i = 0; i < result.root->NodeCount(); ++i) {
            const Node* node = result.root->NodeAt(i);
            if (node->IsElement() && xml::NamesEqual(node->Name(), L"plugin")) results.push_back(node);
        }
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
