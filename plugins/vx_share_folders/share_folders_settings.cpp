#include "share_folders_settings.h"

#include <windows.h>

#include <memory>

#include "config_xml.h"

namespace vx {
namespace {

SHARE_PERMISSION ReadPermission(const xml::Node& element) {
    SHARE_PERMISSION permission;
    for (size_t i = 0; i < element.NodeCount(); ++i) {
        const xml::Node& child = *element.NodeAt(i);
        if (!child.IsElement()) continue;
        if (xml::NamesEqual(child.Name(), L"user")) permission.user = ElementValue(child);
        else if (xml::NamesEqual(child.Name(), L"flags")) ReadNumber(child, permission.flags);
        else if (xml::NamesEqual(child.Name(), L"enabled")) ReadNumber(child, permission.enabled);
    }
    return permission;
}

SHARED_RESOURCE ReadShare(const xml::Node& element) {
    SHARED_RESOURCE share;
    for (size_t i = 0; i < element.NodeCount(); ++i) {
        const xml::Node& child = *element.NodeAt(i);
        if (!child.IsElement()) continue;
        const std::wstring& name = child.Name();
        if (xml::NamesEqual(name, L"name")) share.name = ElementValue(child);
        else if (xml::NamesEqual(name, L"path")) share.path = ElementValue(child);
        else if (xml::NamesEqual(name, L"descr")) share.descr = ElementValue(child);
        else if (xml::NamesEqual(name, L"enabled")) ReadNumber(child, share.enabled);
        else if (xml::NamesEqual(name, L"add")) ReadNumber(child, share.add);
        else if (xml::NamesEqual(name, L"permissions")) {
            for (size_t j = 0; j < child.NodeCount(); ++j) {
                const xml::Node& entry = *child.NodeAt(j);
                if (entry.IsElement() && xml::NamesEqual(entry.Name(), L"permission"))
                    share.permissions.push_back(ReadPermission(entry));
            }
        }
    }
    return share;
}

}  // namespace

std::wstring WriteSettingsXml(int stopSharingOther, const ShareList& shares) {
    std::unique_ptr<xml::Node> root = xml::Node::NewElement(L"plugin");
    xml::Node* list = root->AddElement(L"shares");
    AddNumberElement(*list, L"stop_sharing_other", stopSharingOther);
    for (const SHARED_RESOURCE& share : shares) {
        xml::Node* element = list->AddElement(L"share");
        AddTextElement(*element, L"name", share.name);
        AddTextElement(*element, L"path", share.path);
        AddTextElement(*element, L"descr", share.descr);
        AddNumberElement(*element, L"enabled", share.enabled);
        if (share.add == 0) AddTextElement(*element, L"add", L"0");
        xml::Node* permissions = element->AddElement(L"permissions");
        for (const SHARE_PERMISSION& permission : share.permissions) {
            xml::Node* entry = permissions->AddElement(L"permission");
            AddTextElement(*entry, L"user", permission.user);
            AddNumberElement(*entry, L"flags", static_cast<uint32_t>(permission.flags));
            AddNumberElement(*entry, L"enabled", permission.enabled);
        }
    }
    return xml::ToXmlString(*root);
}

bool ReadSettingsXml(const wchar_t* xml, int& stopSharingOther, ShareList& shares) {
    shares.clear();
    if (!xml || *xml == L'\0') return true;
    xml::ParseResult parsed = xml::ParseText(xml);
    if (!parsed) return true;
    const xml::Node* top = ConfigTopElement(parsed);
    const xml::Node* list = top ? top->Child(L"shares") : nullptr;
    if (!list) return false;
    for (size_t i = 0; i < list->NodeCount(); ++i) {
        const xml::Node& element = *list->NodeAt(i);
        if (!element.IsElement()) continue;
        if (xml::NamesEqual(element.Name(), L"stop_sharing_other")) ReadNumber(element, stopSharingOther);
        else if (xml::NamesEqual(element.Name(), L"share")) shares.push_back(ReadShare(element));
    }
    return true;
}

std::optional<std::wstring> ShareNameOfFolder(const std::wstring& folder) {
    size_t slash = folder.rfind(L'\\');
    if (slash == std::wstring::npos) return std::nullopt;
    return folder.substr(slash + 1);
}

unsigned long AccessMaskOfFlags(int flags) {
    unsigned long mask = 0;
    if (flags & kShareRead) mask |= GENERIC_READ | GENERIC_EXECUTE;
    if (flags & kShareWrite) mask |= GENERIC_WRITE | DELETE;
    return mask;
}

int FlagsOfAccessMask(unsigned long mask) {
    constexpr unsigned long kRead = FILE_READ_DATA | FILE_READ_EA | FILE_READ_ATTRIBUTES | GENERIC_READ | GENERIC_ALL;
    constexpr unsigned long kWrite =
        FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES | GENERIC_WRITE | GENERIC_ALL;
    int flags = 0;
    if (mask & kRead) flags |= kShareRead;
    if (mask & kWrite) flags |= kShareWrite;
    return flags;
}

}  // namespace vx
