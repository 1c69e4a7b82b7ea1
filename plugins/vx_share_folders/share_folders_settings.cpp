/*
 * Serializes share records to and from the plug-in's XML through field tables: kShareFields lists
 * a share's elements, and permissions nest inside through kPermissionFields. Also derives a share
 * name from a folder path and converts the read/write flags to and from Windows access masks.
 */
#include "share_folders_settings.h"

#include <windows.h>

#include <memory>

#include "plugin_sdk/record_fields.h"

namespace vx {
namespace {

const RecordFields<SHARE_PERMISSION> kPermissionFields{{
    TextField(L"user", &SHARE_PERMISSION::user),
    UnsignedField(L"flags", &SHARE_PERMISSION::flags),
    NumberField(L"enabled", &SHARE_PERMISSION::enabled),
}};

// A share to stop sharing, in a backup, carries <add>0</add>; a share to
// share carries no mark.
RecordField<SHARED_RESOURCE> AddMarkField() {
    // Reading keeps NumberField's behaviour; only writing is replaced below.
    RecordField<SHARED_RESOURCE> field = NumberField(L"add", &SHARED_RESOURCE::add);
    field.write = [](xml::Node& parent, const SHARED_RESOURCE& share) {
        // A nonzero add writes no element at all.
        if (share.add == 0) parent.AddElement(L"add")->AddText(DecimalText(0));
    };
    return field;
}

const RecordFields<SHARED_RESOURCE> kShareFields{{
    TextField(L"name", &SHARED_RESOURCE::name),
    TextField(L"path", &SHARED_RESOURCE::path),
    TextField(L"descr", &SHARED_RESOURCE::descr),
    NumberField(L"enabled", &SHARED_RESOURCE::enabled),
    AddMarkField(),
    ListField(L"permissions", L"permission", &SHARED_RESOURCE::permissions, kPermissionFields),
}};

}  // namespace

std::wstring WriteSettingsXml(int stopSharingOther, const ShareList& shares) {
    std::unique_ptr<xml::Node> root = xml::Node::NewElement(L"plugin");
    xml::Node* list = root->AddElement(L"shares");
    // The stop flag is written before the share elements, inside the shares element.
    list->AddElement(L"stop_sharing_other")->AddText(DecimalText(stopSharingOther));
    for (const SHARED_RESOURCE& share : shares) kShareFields.Write(*list, L"share", share);
    return xml::ToXmlString(*root);
}

bool ReadSettingsXml(const wchar_t* xml, int& stopSharingOther, ShareList& shares) {
    shares.clear();
    // Null or empty input, and text that fails to parse, both return true with no shares. A
    // missing shares element returns false.
    if (!xml || *xml == L'\0') return true;
    xml::ParseResult parsed = xml::ParseText(xml);
    if (!parsed) return true;
    const xml::Node* top = ConfigTopElement(parsed);
    const xml::Node* list = top ? top->Child(L"shares") : nullptr;
    if (!list) return false;
    // The flag changes only when the element is present and HoldsValue accepts it; otherwise the
    // caller's value stays.
    if (const xml::Node* flag = list->Child(L"stop_sharing_other"); flag && HoldsValue(*flag))
        stopSharingOther = SignedNumberOfText(ElementValue(*flag));
    for (const xml::Node& element : list->Elements(L"share")) shares.push_back(kShareFields.Read(element));
    return true;
}

std::optional<std::wstring> ShareNameOfFolder(const std::wstring& folder) {
    // "C:\Data\Reports" gives "Reports" and "C:\" gives an empty name. A path with no backslash
    // gives none.
    size_t slash = folder.rfind(L'\\');
    if (slash == std::wstring::npos) return std::nullopt;
    return folder.substr(slash + 1);
}

unsigned long AccessMaskOfFlags(int flags) {
    unsigned long mask = 0;
    // Read and write together give GENERIC_READ | GENERIC_EXECUTE | GENERIC_WRITE | DELETE.
    if (flags & kShareRead) mask |= GENERIC_READ | GENERIC_EXECUTE;
    if (flags & kShareWrite) mask |= GENERIC_WRITE | DELETE;
    return mask;
}

int FlagsOfAccessMask(unsigned long mask) {
    // GENERIC_ALL sets both flags. FILE_READ_DATA alone gives read only, and a mask with only
    // DELETE gives 0.
    constexpr unsigned long kRead = FILE_READ_DATA | FILE_READ_EA | FILE_READ_ATTRIBUTES | GENERIC_READ | GENERIC_ALL;
    constexpr unsigned long kWrite =
        FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES | GENERIC_WRITE | GENERIC_ALL;
    int flags = 0;
    if (mask & kRead) flags |= kShareRead;
    if (mask & kWrite) flags |= kShareWrite;
    return flags;
}

}  // namespace vx
