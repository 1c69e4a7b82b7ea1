#include "profile_records.h"

#include <memory>

#include "number_text.h"
#include "ole_date.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

using xml::Node;

// The children of a profile's record that this program reads, in the order written.
enum Field { kName, kDescr, kIcon, kHotkey, kId, kGroupId, kApplied, kHits, kPlugins, kFieldCount };
constexpr const wchar_t* kFieldNames[kFieldCount] = {L"name",    L"descr",   L"icon", L"hotkey", L"id",
                                                     L"group_id", L"applied", L"hits", L"plugins"};

int FieldOf(const std::wstring& name) {
    for (int field = 0; field < kFieldCount; ++field)
        if (xml::NamesEqual(name, kFieldNames[field])) return field;
    return kFieldCount;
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

// A hot key's key or modifiers: missing or empty is 0; false for anything
// that is not a 16-bit number.
bool ReadHotkeyPart(const Node* part, uint16_t& value) {
    std::wstring text;
    int32_t number = 0;
    if (ReadText(part, text) && (!ReadExactInt32(text, number) || number < 0 || number > 0xFFFF)) return false;
    value = static_cast<uint16_t>(number);
    return true;
}

bool ReadHotkey(const Node& hotkey, PROFILE_PARAMS& profile) {
    uint16_t key = 0, mod = 0;
    if (!ReadHotkeyPart(hotkey.Child(L"key"), key) || !ReadHotkeyPart(hotkey.Child(L"mod"), mod)) return false;
    profile.hotkey_key = key;
    profile.hotkey_mod = mod;
    return true;
}

// Missing or empty is no group; false for anything that is not a 32-bit number.
bool ReadGroupId(const Node& element, PROFILE_PARAMS& profile) {
    std::wstring text;
    if (!ReadText(&element, text)) return true;
    return ReadExactInt32(text, profile.group_id);
}

// Whether the element of a field holds a value this program can read. One
// that does not is kept as it is, and the profile has the field's default.
bool Readable(int field, const Node& element) {
    PROFILE_PARAMS probe;
    if (field == kHotkey) return ReadHotkey(element, probe);
    if (field == kGroupId) return ReadGroupId(element, probe);
    return true;
}

// The record element without the parts read: its attributes and the nodes
// added; empty when there are none. Built only for a record that has such
// parts: nearly every record has none, and a file holds many records.
class KeptRecord {
public:
    explicit KeptRecord(const Node& record) : record_(record) {}
    void Add(const Node& node) { Element().AddChild(node.Clone()); }
    std::wstring Text() {
        if (!element_ && record_.Attributes().empty()) return {};
        return xml::ToXmlString(Element());
    }

private:
    Node& Element() {
        if (!element_) {
            element_ = Node::NewElement(record_.Name());
            for (const auto& attribute : record_.Attributes()) element_->AddAttribute(attribute.name, attribute.value);
        }
        return *element_;
    }

    const Node& record_;
    std::unique_ptr<Node> element_;
};

std::unique_ptr<Node> ParseKept(const std::wstring& kept) {
    if (kept.empty()) return nullptr;
    xml::ParseResult result = xml::ParseText(kept);
    if (!result || !result.root->IsElement()) return nullptr;
    return std::move(result.root);
}

void CopyAttributes(const Node* kept, Node& element) {
    if (!kept) return;
    for (const auto& attribute : kept->Attributes()) element.AddAttribute(attribute.name, attribute.value);
}

// The kept element that stood for a field this program could not read: the
// first kept element of the field's name, when it is unreadable (a later
// duplicate of a field that was read is not).
const Node* UnreadField(const Node* kept, int field) {
    const Node* element = kept ? kept->Child(kFieldNames[field]) : nullptr;
    return element && !Readable(field, *element) ? element : nullptr;
}

// The kept nodes after the fields, but for the ones written in a field's place.
void AppendKept(const Node* kept, Node& element, const Node* skipA = nullptr, const Node* skipB = nullptr) {
    if (!kept) return;
    for (size_t i = 0; i < kept->NodeCount(); ++i) {
        const Node* node = kept->NodeAt(i);
        if (node != skipA && node != skipB) element.AddChild(node->Clone());
    }
}

void AddText(Node& parent, const wchar_t* name, const std::wstring& text) {
    Node* element = parent.AddElement(name);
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

}  // namespace

bool ReadProfileRecord(const Node& config, PROFILE_PARAMS& profile) {
    KeptRecord kept(config);
    const Node* fields[kFieldCount] = {};
    bool seen[kFieldCount] = {};
    for (size_t i = 0; i < config.NodeCount(); ++i) {
        const Node* child = config.NodeAt(i);
        const int field = child->IsElement() ? FieldOf(child->Name()) : kFieldCount;
        if (field < kFieldCount && !seen[field]) {
            seen[field] = true;
            if (Readable(field, *child)) {
                fields[field] = child;
                continue;
            }
        }
        kept.Add(*child);
    }
    profile.kept_xml = kept.Text();
    std::wstring text;
    const bool keyed = ReadText(fields[kId], text) && ReadExactInt32(text, profile.id);
    if (fields[kGroupId]) ReadGroupId(*fields[kGroupId], profile);
    ReadText(fields[kName], profile.name);
    ReadText(fields[kDescr], profile.description);
    ReadText(fields[kIcon], profile.icon);
    if (fields[kHotkey]) ReadHotkey(*fields[kHotkey], profile);
    if (ReadText(fields[kApplied], text)) profile.applied = ReadAppliedTime(text);
    if (ReadText(fields[kHits], text)) profile.hits = ReadUnsignedDecimal(text);
    if (fields[kPlugins]) profile.plugins = xml::ToXmlString(*fields[kPlugins]);
    return keyed;
}

void WriteProfileRecord(Node& profiles, const PROFILE_PARAMS& profile) {
    const std::unique_ptr<Node> kept = ParseKept(profile.kept_xml);
    Node* config = profiles.AddElement(L"config");
    CopyAttributes(kept.get(), *config);
    AddText(*config, L"name", profile.name);
    AddText(*config, L"descr", profile.description);
    AddText(*config, L"icon", profile.icon);
    // A field the file held in a form this program cannot read goes back as
    // it was while the profile keeps the field's default.
    const Node* unreadHotkey = UnreadField(kept.get(), kHotkey);
    if (unreadHotkey && profile.hotkey_key == 0 && profile.hotkey_mod == 0) {
        config->AddChild(unreadHotkey->Clone());
    } else {
        unreadHotkey = nullptr;
        Node* hotkey = config->AddElement(L"hotkey");
        AddText(*hotkey, L"key", std::to_wstring(profile.hotkey_key));
        AddText(*hotkey, L"mod", std::to_wstring(profile.hotkey_mod));
    }
    AddText(*config, L"id", std::to_wstring(profile.id));
    const Node* unreadGroup = UnreadField(kept.get(), kGroupId);
    if (unreadGroup && profile.group_id == -1) {
        config->AddChild(unreadGroup->Clone());
    } else {
        unreadGroup = nullptr;
        AddText(*config, L"group_id", std::to_wstring(profile.group_id));
    }
    AddText(*config, L"applied", FormatAppliedTime(profile.applied));
    AddText(*config, L"hits", std::to_wstring(profile.hits));
    if (auto blob = ParseBlob(profile.plugins)) config->AddChild(std::move(blob));
    AppendKept(kept.get(), *config, unreadHotkey, unreadGroup);
}

bool ReadGroupRecord(const Node& group, GROUP_PARAMS& record) {
    KeptRecord kept(group);
    const Node* id = nullptr;
    const Node* name = nullptr;
    for (size_t i = 0; i < group.NodeCount(); ++i) {
        const Node* child = group.NodeAt(i);
        if (child->IsElement() && !id && xml::NamesEqual(child->Name(), L"id")) id = child;
        else if (child->IsElement() && !name && xml::NamesEqual(child->Name(), L"name")) name = child;
        else kept.Add(*child);
    }
    std::wstring text;
    if (!name || !ReadText(id, text) || !ReadExactInt32(text, record.id)) return false;
    ReadText(name, record.name);  // a group may have an empty name
    record.kept_xml = kept.Text();
    return true;
}

void WriteGroupRecord(Node& profiles, const GROUP_PARAMS& group) {
    const std::unique_ptr<Node> kept = ParseKept(group.kept_xml);
    Node* element = profiles.AddElement(L"group");
    CopyAttributes(kept.get(), *element);
    AddText(*element, L"id", std::to_wstring(group.id));
    AddText(*element, L"name", group.name);
    AppendKept(kept.get(), *element);
}

}  // namespace vx
