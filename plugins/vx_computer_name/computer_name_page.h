#pragma once
// The computer name plug-in's configuration page: the new computer name, and
// the domain (optionally joined with an account) or workgroup to join. The
// name's group is greyed while its check box is clear; the membership's group
// likewise, but the edit of the chosen kind (and, for a domain, the account
// check box) stays enabled; the account's login and password are enabled
// while a domain is chosen and its account check box is ticked. The password
// shows in plain text on the page only, in a password field.
#include "plugin_sdk/config_store.h"
#include "plugin_sdk/form_page.h"

namespace vx {

class CPluginConfigPage : public CFormPage {
public:
    explicit CPluginConfigPage(CConfigStore& store);

protected:
    void TranslateTexts() override;
    int ExchangeControls(int save) override;
    bool OnCommand(vx::win::Message& m) override;

private:
    // The membership group after its check box, then the kind and login rules.
    void EnableMembershipControls();

    CConfigStore& store_;
};

}  // namespace vx
