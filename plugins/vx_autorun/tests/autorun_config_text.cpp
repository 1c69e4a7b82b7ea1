#include "autorun_config_text.h"

namespace vx {

std::wstring Config(std::initializer_list<APPLICATION_PARAMS> entries) {
    return WriteSettingsXml(ApplicationList(entries));
}

}  // namespace vx
