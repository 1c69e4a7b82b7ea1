/*
 * Holds a settings file as an XML tree under a <settings> root, where each key is a '/'-separated
 * path of child elements and its value is the first CDATA of the last one. Load parses the file,
 * or starts an empty root when the file has none, and tells guard_ which of the two happened.
 * Setters change the tree and mark it changed only when a value differs. Save writes the tree only
 * when it has changed and guard_ clears the way, and the destructor saves.
 */
#include "settings_store.h"

#include "number_text.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

const wchar_t kRootName[] = L"settings";

// Calls visit(segment, isLast) for each '/'-separated segment of the key.
template <typename Visit>
bool ForEachSegment(std::wstring_view key, Visit&& visit) {
    // visit gets only the segment; a false return stops the walk and makes the result false. An
    // empty key, or a doubled or trailing slash, gives an empty segment that is visited like any
    // other.
    size_t start = 0;
    for (;;) {
        size_t slash = key.find(L'/', start);
        // With npos as its count, substr takes the rest of the key: "a/b" gives "a", then "b".
        std::wstring_view segment = key.substr(start, slash == std::wstring_view::npos ? slash : slash - start);
        if (!visit(segment)) return false;
        if (slash == std::wstring_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

// A failed save is lost here, because a destructor cannot report it.
CSettingsStore::~CSettingsStore() { Save(); }

int CSettingsStore::Load(const std::wstring& path) {
    path_ = path;
    changed_ = false;
    xml::ParseResult result = xml::ParseFile(path);
    // root_ points into result.root, and moving that unique_ptr into document_ keeps the node
    // where it is.
    root_ = xml::FindTopElement(result, kRootName);
    guard_.NoteLoad(path, root_ != nullptr);
    if (root_) {
        document_ = std::move(result.root);
    } else {
        document_ = xml::Node::NewElement(kRootName);
        root_ = document_.get();
    }
    // Load always returns 1; a missing or unreadable file then reads as empty settings.
    return 1;
}

int CSettingsStore::Save() {
    if (!changed_ || path_.empty()) return 1;
    if (!root_) {
        document_ = xml::Node::NewElement(kRootName);
        root_ = document_.get();
    }
    // On a refusal or a failed write, changed_ stays true, so a later Save tries again.
    if (!guard_.ClearWayToSave(path_)) return 0;
    if (!xml::WriteXmlFile(path_, *root_, {.cdataOnOwnLine = true})) return 0;
    changed_ = false;
    return 1;
}

std::optional<DamagedFile> CSettingsStore::SetDamagedFileAside() {
    if (!guard_.Damaged()) return std::nullopt;
    return DamagedFile{path_, guard_.SetAsideNow(path_)};
}

const std::wstring_view* CSettingsStore::FindValue(std::wstring_view key) const {
    const xml::Node* element = root_;
    bool found = element && ForEachSegment(key, [&](std::wstring_view segment) {
        element = element->Child(segment);
        return element != nullptr;
    });
    return found ? element->FirstCData() : nullptr;
}

int CSettingsStore::GetInt(std::wstring_view key, int defaultValue) const {
    const std::wstring_view* value = FindValue(key);
    // GetInt reads a decimal. GetNumber reads a real number and cuts it toward zero, so "2.7"
    // gives 2.
    return value ? static_cast<int>(ReadDecimal(*value)) : defaultValue;
}

std::wstring CSettingsStore::GetString(std::wstring_view key, const std::wstring& defaultValue) const {
    const std::wstring_view* value = FindValue(key);
    return value ? std::wstring(*value) : defaultValue;
}

int CSettingsStore::GetNumber(std::wstring_view key, int defaultValue) const {
    const std::wstring_view* value = FindValue(key);
    if (!value) return defaultValue;
    double number = 0;
    ReadReal(*value, number);
    return static_cast<int>(number);
}

void CSettingsStore::SetString(std::wstring_view key, const std::wstring& text) {
    if (!root_) {
        document_ = xml::Node::NewElement(kRootName);
        root_ = document_.get();
    }
    xml::Node* element = root_;
    ForEachSegment(key, [&](std::wstring_view segment) {
        xml::Node* child = element->Child(segment);
        // Each missing segment is created, so setting a key builds its whole path.
        element = child ? child : element->AddElement(std::wstring(segment));
        return true;
    });
    const std::wstring_view* current = element->FirstCData();
    // Setting a value to the text it already has leaves changed_ alone, and Save then writes
    // nothing.
    if (current && *current == text) return;
    element->RemoveFirst(xml::NodeType::CData);
    element->AddCData(text);
    changed_ = true;
}

void CSettingsStore::SetInt(std::wstring_view key, int value) { SetString(key, std::to_wstring(value)); }

void CSettingsStore::SetULong(std::wstring_view key, unsigned long value) { SetString(key, std::to_wstring(value)); }

}  // namespace vx
