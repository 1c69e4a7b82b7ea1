/*
 * Converts the services list to and from its XML through one shared field table.
 */
#include "services_settings.h"

#include "plugin_sdk/record_fields.h"

namespace vx {
namespace {

// Maps each record member to its child element; a missing number element reads as 0, so an entry
// without `enabled` is read as disabled.
const RecordFields<SERVICE_CONFIG> kServiceFields{
    {
        TextField(L"name", &SERVICE_CONFIG::name),
        TextField(L"display", &SERVICE_CONFIG::display),
        NumberField(L"state", &SERVICE_CONFIG::state),
        NumberField(L"enabled", &SERVICE_CONFIG::enabled),
    },
    MissingNumbers::kZero,
};

}  // namespace

std::wstring WriteSettingsXml(const ServiceList& services) {
    return WriteRecordList(L"services", L"service", kServiceFields, services);
}

bool ReadSettingsXml(const wchar_t* xml, ServiceList& services) {
    return ReadRecordList(xml, L"services", L"service", kServiceFields, services);
}

}  // namespace vx
