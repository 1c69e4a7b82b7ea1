#pragma once
// Resource ids of the Chrome plug-in's own dialogs; the tabbed window is the
// browser plug-ins' shared one, and the advanced proxy dialog uses the shared
// control ids (browser_resources.h) in a template of its own.

// The GENERAL page: the home page only.
#define IDD_IE_GENERAL_PAGE 207
#define IDC_IE_HOME_PAGE 1027
#define IDC_IE_USE_BLANK 1028
#define IDC_IE_HOME_GROUP 1029
#define IDC_IE_SET_HOME_PAGE 1030

// The CONNECTION page: the dial-up entry and when it is dialled, automatic
// configuration, and the proxy server.
#define IDD_IE_CONNECTION_PAGE 206
#define IDC_IE_HTTP_SERVER 1001
#define IDC_IE_HTTP_PORT 1002
#define IDC_IE_BYPASS_LOCAL 1003
#define IDC_IE_PROXY_GROUP 1004
#define IDC_IE_PROXY_ENABLE 1005
#define IDC_IE_DIAL_GROUP 1006
#define IDC_IE_ADVANCED 1007
#define IDC_IE_CONNECTIONS 1018
#define IDC_IE_DIAL_NEVER 1019
#define IDC_IE_DIAL_NO_NETWORK 1020
#define IDC_IE_DIAL_ALWAYS 1021
#define IDC_IE_AUTO_DETECT 1022
#define IDC_IE_USE_SCRIPT 1023
#define IDC_IE_SCRIPT_URL 1024
#define IDC_IE_SCRIPT_GROUP 1025
#define IDC_IE_CONNECTION_LABEL 1031
#define IDC_IE_SERVER_LABEL 1032
#define IDC_IE_PORT_LABEL 1033

// The advanced proxy dialog's group boxes and labels in this template.
#define IDC_IE_ADVANCED_SERVERS_GROUP 1034
#define IDC_IE_ADVANCED_TYPE_LABEL 1035
#define IDC_IE_ADVANCED_EXCEPTIONS_GROUP 1036
#define IDC_IE_ADVANCED_SEPARATORS_LABEL 1037
