#pragma once
// CConfigPage: the configuration page of a plug-in, a child dialog that the
// host places in its own window (PluginCreateConfigWindow). Every page moves
// values between its controls and the plug-in's settings in one operation;
// the list pages (list_page.h, check_list_page.h) and the single-form page
// (form_page.h) derive from it, and a plug-in derives its own page
// (CPluginConfigPage) from one of those.
#include "wtl/dialog_impl.h"

namespace vx {

class CConfigPage : public vx::win::DialogImpl {
public:
    using DialogImpl::DialogImpl;

    // save 1: the controls into the settings (the page's OK, PluginSaveConfig);
    // save 0: the settings into the controls (PluginSetConfig). The result is
    // what PluginSaveConfig and PluginSetConfig answer, 1 for success.
    virtual int ExchangeSettings(int save) = 0;
};

}  // namespace vx
