#include "config_store.h"

#include <cwchar>
#include <utility>
#include <vector>

#include "xml/xml_reader.h"
#include "xml/xml_writer.h"
#include "xml_value.h"

namespace vx {
namespace {

constexpr wchar_t kRootName[] = L"plugin";

// The first element of a parse: the root itself, or the first element of the document.
std::unique_ptr<xml::Node> TakeRootElement(xml::ParseResult& result) {
    if (!result.root) return nullptr;
    if (result.root->IsElement()) return std::move(result.root);
    xml::Node* first = result.root->ChildElement(0);
    return first ? result.root->Detach(first) : nullptr;
}

}  // namespace

CConfigStore::CConfigStore(const CConfigStore& other)
    : values(other.values), document(other.document ? other.document->Clone() : nullptr) {}

CConfigStore& CConfigStore::operator=(const CConfigStore& other) {
    if (this != &other) {
        values = other.values;
        document = other.document ? other.document->Clone() : nullptr;
        elements.clear();
        elementsIndexed = false;
    }
    return *this;
}

void CConfigStore::Reset() {
    document = xml::Node::NewElement(kRootName);
    values.clear();
    elements.clear();
    elementsIndexed = true;
}

int CConfigStore::Load(const wchar_t* xml) {
    if (!xml || !*xml) {
        Reset();
        return 1;
    }
    xml::ParseResult parsed = xml::ParseText(xml);
    document = TakeRootElement(parsed);
    elements.clear();
    elementsIndexed = false;
    if (document) AddNodeValues(*document);
    return 1;
}

void CConfigStore::AddNodeValues(const xml::Node& element) {
    // The path runs from the top element's child down to the element; a value
    // of the top element itself goes under the top element's own name.
    std::wstring path;
    for (const xml::Node* node = &element; node->Parent() && node->Parent()->IsElement(); node = node->Parent())
        path = path.empty() ? node->Name() : node->Name() + L"/" + path;
    AddValues(element, path);
}

void CConfigStore::AddValues(const xml::Node& element, const std::wstring& path) {
    if (HoldsValue(element)) values[path.empty() ? element.Name() : path] = ElementValue(element);
    for (const xml::Node& child : element.Elements()) {
        // The profile's own elements in a plug-in's configuration are no setting.
        if (path.empty() && (xml::NamesEqual(child.Name(), L"pid") || xml::NamesEqual(child.Name(), L"enabled")))
            continue;
        AddValues(child, path.empty() ? child.Name() : path + L"/" + child.Name());
    }
}

std::wstring CConfigStore::ToXml() {
    if (!document) Reset();
    return xml::ToXmlString(*document);
}

std::wstring CConfigStore::GetString(std::wstring_view path, std::wstring_view defaultValue) const {
    auto found = values.find(path);
    return found == values.end() ? std::wstring(defaultValue) : found->second;
}

int CConfigStore::GetInt(std::wstring_view path, int defaultValue) const {
    auto found = values.find(path);
    if (found == values.end()) return defaultValue;
    return static_cast<int>(std::wcstol(found->second.c_str(), nullptr, 10));
}

xml::Node* CConfigStore::FindElement(const std::wstring& foldedPath) {
    if (!elementsIndexed) {
        // One walk over the elements that a lookup by path can reach: under
        // each, the first child of each name (as Child finds it).
        std::vector<std::pair<xml::Node*, std::wstring>> pending{{document.get(), std::wstring()}};
        while (!pending.empty()) {
            auto [element, path] = std::move(pending.back());
            pending.pop_back();
            for (xml::Node& child : element->Elements()) {
                std::wstring childPath = (path.empty() ? L"" : path + L"/") + xml::FoldName(child.Name());
                if (elements.emplace(childPath, &child).second) pending.emplace_back(&child, std::move(childPath));
            }
        }
        elementsIndexed = true;
    }
    auto found = elements.find(foldedPath);
    return found == elements.end() ? nullptr : found->second;
}

void CConfigStore::SetString(std::wstring_view path, std::wstring value) {
    SetInTree(path, value);
    values[std::wstring(path)] = std::move(value);
}

void CConfigStore::SetInTree(std::wstring_view path, const std::wstring& value) {
    if (!document) Reset();
    xml::Node* element = document.get();
    std::wstring foldedPath;
    for (size_t start = 0; start <= path.size();) {
        size_t slash = path.find(L'/', start);
        if (slash == std::wstring_view::npos) slash = path.size();
        std::wstring_view name = path.substr(start, slash - start);
        if (!name.empty()) {
            if (!foldedPath.empty()) foldedPath += L'/';
            foldedPath += xml::FoldName(name);
            xml::Node* child = FindElement(foldedPath);
            if (!child) {
                child = element->AddElement(std::wstring(name));
                elements.emplace(foldedPath, child);
            }
            element = child;
        }
        start = slash + 1;
    }
    SetCDataValue(*element, value);
}

void CConfigStore::SetInt(std::wstring_view path, int value) { SetString(path, std::to_wstring(value)); }

int CConfigStore::Diff(const CConfigStore& reference, const CConfigStore& compared) {
    // Both maps are sorted by path: one walk over the two side by side finds
    // the values that are new and those that changed, and the result map is
    // filled in the same order, each value added at its end.
    ValueMap differing;
    std::vector<const ValueMap::value_type*> added, changed;
    auto referenceAt = reference.values.begin();
    for (const auto& [path, value] : compared.values) {
        while (referenceAt != reference.values.end() && referenceAt->first < path) ++referenceAt;
        bool known = referenceAt != reference.values.end() && referenceAt->first == path;
        if (known && referenceAt->second == value) continue;
        auto inserted = differing.emplace_hint(differing.end(), path, value);
        (known ? changed : added).push_back(&*inserted);
    }
    // The result may be either argument: the differing values are copies,
    // and the moved map keeps its nodes where they are.
    Reset();
    elements.reserve(differing.size());
    values = std::move(differing);
    // New values enter the tree before changed ones.
    for (const auto* value : added) SetInTree(value->first, value->second);
    for (const auto* value : changed) SetInTree(value->first, value->second);
    return static_cast<int>(values.size());
}

}  // namespace vx
