#pragma once
// The four tabs of the network page: the settings of one connection, split
// into IP address, DNS, WINS and MAC address. All four edit one working
// record, the page's copy of the selected connection's record (network_page.h).
// Each tab moves values between its controls and that record (DoDataExchange);
// the IP and DNS tabs, which both edit the DNS servers, also do so as the tab
// control shows them (filled from the record) and hides them (stored into it).
#include <windows.h>

#include <string>
#include <vector>

#include "plugin_sdk/flat_button.h"
#include "network_settings.h"
#include "wtl/dialog_impl.h"
#include "wtl/dialog_resize.h"

namespace vx {

class CAdapterTab : public vx::win::DialogImpl {
public:
    CAdapterTab(UINT dialogId, std::vector<vx::win::ResizeRule> resizeRules, bool exchangesOnShow);

    // The record the tab edits; set before the tab's window is made.
    void SetRecord(NETWORK_ADAPTER_CONFIG* record) { record_ = record; }

    // save 1: the controls into the record; 0: the record into the controls.
    // 1, or 0 without a record.
    virtual int DoDataExchange(int save) = 0;

    // True for a tab that fills itself when shown and stores itself when
    // hidden: while hidden it has nothing the record lacks.
    bool ExchangesOnShow() const { return exchangesOnShow_; }

    // Greys every control of the tab (nothing to edit), or enables them all
    // again for the tab's own rules, which the next DoDataExchange(0) applies.
    void EnableControls(bool enable) const;

    // WM_INITDIALOG sets up the resizing, then OnInitDialog; IDOK stores
    // (DoDataExchange(1)); the tab's commands go to OnCommand; the rest to the
    // resizing and back to the controls (the flat buttons' drawing).
    bool ProcessWindowMessage(vx::win::Message& m) override;

protected:
    virtual void OnInitDialog() = 0;
    // True when the tab handled the command.
    virtual bool OnCommand(int) { return false; }

    bool IsChecked(int id) const { return ::IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }
    void Check(int id, bool checked) const { ::CheckDlgButton(Handle(), id, checked ? BST_CHECKED : BST_UNCHECKED); }

    NETWORK_ADAPTER_CONFIG* record_ = nullptr;

private:
    std::vector<vx::win::ResizeRule> resizeRules_;
    bool exchangesOnShow_;
    vx::win::DialogResize resize_;
};

// The address by DHCP or fixed, and the DNS servers obtained automatically or
// the first two of the list.
class CNetworkConfigIPAddressPage : public CAdapterTab {
public:
    CNetworkConfigIPAddressPage();
    // Storing writes exactly the DNS fields that hold an address, in their
    // order, before the servers after the second; both fields empty empty the list.
    int DoDataExchange(int save) override;

protected:
    void OnInitDialog() override;
    bool OnCommand(int id) override;

private:
    // The address fields follow the address mode; a fixed address goes with
    // fixed DNS servers.
    void OnIpModeChanged();
    // The DNS fields are enabled while the servers are not obtained automatically.
    void OnDnsModeChanged();
};

// A tab with a list of server addresses in order of use: Add and Edit ask for
// an address (CInputIPDlg), Delete removes the selected one, the flat Up and
// Down buttons move it.
class CServerListTab : public CAdapterTab {
public:
    struct Layout {
        UINT dialogId;
        int listId;
        const wchar_t* orderTipKey;    // tool tip of Up and Down
        const wchar_t* dialogCaptionKey;
        const wchar_t* dialogLabelKey;
    };
    CServerListTab(const Layout& layout, std::vector<vx::win::ResizeRule> resizeRules, bool exchangesOnShow);

    std::vector<std::wstring> Entries() const;
    void ShowEntries(const std::vector<std::wstring>& entries) const;

protected:
    // Takes the list and the buttons, then fills the tab (DoDataExchange(0)).
    void OnInitDialog() override;
    bool OnCommand(int id) override;

private:
    // An address from the user; false when cancelled.
    bool AskAddress(std::wstring& address) const;
    void OnAdd() const;
    void OnEdit() const;
    void OnDelete() const;
    void Move(int offset) const;
    // Edit, Delete, Up and Down act on the selected address: enabled only with one.
    void UpdateButtons() const;

    Layout layout_;
    vx::win::Window list_;
    CFlatButton up_{vx::win::BitmapButton::kHover};
    CFlatButton down_{vx::win::BitmapButton::kHover};
};

// All DNS servers in order, the connection's DNS suffix and its registration in DNS.
class CNetworkConfigDNSPage : public CServerListTab {
public:
    CNetworkConfigDNSPage();
    int DoDataExchange(int save) override;

protected:
    void OnInitDialog() override;
    bool OnCommand(int id) override;

private:
    void EnableSuffixRegistration() const;
};

// The WINS servers in order and NetBIOS over TCP/IP.
class CNetworkConfigWINSPage : public CServerListTab {
public:
    CNetworkConfigWINSPage();
    int DoDataExchange(int save) override;

protected:
    void OnInitDialog() override;
};

// Whether and how the adapter's MAC address is changed.
class CNetworkConfigMACPage : public CAdapterTab {
public:
    CNetworkConfigMACPage();
    int DoDataExchange(int save) override;

protected:
    void OnInitDialog() override;
    bool OnCommand(int id) override;

private:
    // The address is edited while "change" is chosen.
    void EnableAddress() const;
};

}  // namespace vx
