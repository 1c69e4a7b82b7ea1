#include "autorun_settings.h"

#include "plugin_sdk/record_fields.h"

namespace vx {
namespace {

const RecordFields<APPLICATION_PARAMS> kApplicationFields{
    {
        TextField(L"path", &APPLICATION_PARAMS::path),
        TextField(L"cmd_line", &APPLICATION_PARAMS::cmd_line),
        NumberField(L"enable", &APPLICATION_PARAMS::enable),
        NumberField(L"show", &APPLICATION_PARAMS::show),
        NumberField(L"single_instance", &APPLICATION_PARAMS::single_instance),
    },
    MissingNumbers::kZero,
};

}  // namespace

bool ReadSettingsXml(const wchar_t* xml, ApplicationList& applications) {
    applications.clear();
    if (!xml) return false;
    xml::ParseResult parsed = xml::ParseText(xml);
    const xml::Node* top = ConfigTopElement(parsed);
    const xml::Node* autorun = top ? top->Child(L"autorun") : nullptr;
    if (!autorun) return false;
    int singleInstance = 1;
    for (const xml::Node& element : autorun->Elements(L"application")) {
        APPLICATION_PARAMS entry = kApplicationFields.Read(element);
        if (element.Child(L"single_instance")) singleInstance = entry.single_instance;
        entry.single_instance = singleInstance;
        applications.push_back(std::move(entry));
    }
    return true;
}

std::wstring WriteSettingsXml(const ApplicationList& applications) {
    return WriteRecordList(L"autorun", L"application", kApplicationFields, applications);
}

}  // namespace vx
