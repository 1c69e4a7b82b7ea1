#pragma once
// Resource ids of the network plug-in: its page (the connections and the tab
// control), the four tabs of a connection's settings and the dialog that asks
// for one server address. The flat Up and Down pictures are the framework's
// (plugin_resources.h).
#include "plugin_sdk/plugin_resources.h"

// The page: a combo box of the connections over the tabs.
#define IDD_NETWORK_PAGE 204
#define IDC_CONNECTIONS 1004
#define IDC_TABS 1005
#define IDC_CONNECTION_LABEL 1041

// The IP address tab: address by DHCP or fixed, DNS servers obtained or the first two.
#define IDD_IP_TAB 205
#define IDC_IP_AUTO 1006
#define IDC_IP_MANUAL 1007
#define IDC_DNS_AUTO 1008
#define IDC_IP_ADDRESS 1009
#define IDC_IP_MASK 1010
#define IDC_IP_GATEWAY 1011
#define IDC_DNS_MANUAL 1012
#define IDC_PREFERRED_DNS 1013
#define IDC_ALTERNATE_DNS 1014
#define IDC_IP_GROUP 1015
#define IDC_IP_DNS_GROUP 1016
#define IDC_IP_ADDRESS_LABEL 1035
#define IDC_IP_MASK_LABEL 1036
#define IDC_IP_GATEWAY_LABEL 1037
#define IDC_PREFERRED_DNS_LABEL 1038
#define IDC_ALTERNATE_DNS_LABEL 1039

// The buttons of the DNS and WINS server lists.
#define IDC_SERVER_ADD 1002
#define IDC_SERVER_DELETE 1003
#define IDC_SERVER_EDIT 1004
#define IDC_SERVER_UP 1005
#define IDC_SERVER_DOWN 1006

// The WINS tab: its servers and the NetBIOS option.
#define IDD_WINS_TAB 206
#define IDC_WINS_LIST 1024
#define IDC_NETBIOS_DEFAULT 1025
#define IDC_NETBIOS_ENABLE 1026
#define IDC_NETBIOS_DISABLE 1027
#define IDC_WINS_GROUP 1028
#define IDC_NETBIOS_DESCRIPTION 1029
#define IDC_NETBIOS_GROUP 1016

// The DNS tab: all DNS servers, the suffix and the registration in DNS.
#define IDD_DNS_TAB 207
#define IDC_DNS_GROUP 1030
#define IDC_DNS_LIST 1031
#define IDC_DNS_SUFFIX 1032
#define IDC_REGISTER_IN_DNS 1033
#define IDC_SUFFIX_IN_REGISTRATION 1034
#define IDC_DNS_SUFFIX_LABEL 1040

// The MAC address tab.
#define IDD_MAC_TAB 208
#define IDC_MAC_GROUP 1043
#define IDC_MAC_TEXT 1045
#define IDC_MAC_KEEP 1046
#define IDC_MAC_SET 1047
#define IDC_MAC_RESET 1048

// The dialog that asks for one server address.
#define IDD_INPUT_IP 101
#define IDC_INPUT_ADDRESS 1004
#define IDC_INPUT_LABEL 1034
