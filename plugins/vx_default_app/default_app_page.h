#pragma once
// The default applications plug-in's configuration page: for the browser and
// for the mail client, a check box that switches the change on, the clients
// registered on the machine and the icon of the chosen client's program. The
// list shows the client the settings name, or the machine's default when they
// name none; a client this computer lacks (a profile made elsewhere) shows no
// choice and stays in the settings until the user picks one. Rows for an
// audio and a video player are kept hidden; their values are kept as they
// came (their lists are empty) and never applied.
#include <vector>

#include "plugin_sdk/config_store.h"
#include "default_app_settings.h"
#include "default_app_system.h"
#include "plugin_sdk/form_page.h"
#include "static_icon.h"
#include "wtl/combo_box.h"

namespace vx {

class CPluginConfigPage : public CFormPage {
public:
    explicit CPluginConfigPage(CConfigStore& store);

protected:
    void InitControls() override;
    void TranslateTexts() override;
    int ExchangeControls(int save) override;
    bool OnCommand(vx::win::Message& m) override;

private:
    // One kind of client the page offers: its list, its icon and the clients
    // the list shows (an item's data is its client's index).
    struct ClientRow {
        ClientKind kind;
        int listId;
        int iconId;
        CStaticIcon icon;
        std::vector<CLIENT_INFO> clients;
        int defaultItem = -1;  // the machine's default client's item
    };

    // Lists the registered clients and selects the machine's default one.
    void FillClientList(ClientRow& row);
    // Shows the icon of the selected client's program; none while no client
    // is selected.
    void UpdateIcon(ClientRow& row);

    CConfigStore& store_;
    ClientRow browser_;
    ClientRow email_;
};

}  // namespace vx
