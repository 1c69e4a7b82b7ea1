/*
 * Turns a list of launch entries into settings text through WriteSettingsXml.
 */
#include "autorun_test_config.h"

namespace vx {

std::wstring Config(std::initializer_list<APPLICATION_PARAMS> entries) {
    CApplicationList list;
    for (const APPLICATION_PARAMS& entry : entries) list.Add(entry);
    return WriteSettingsXml(list);
}

}  // namespace vx
