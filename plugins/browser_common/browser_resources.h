#pragma once
// Resource ids of the browser plug-ins' shared dialogs. A plug-in library
// carries the templates it uses by listing their .rc files among its sources
// (see CMakeLists.txt): the tabbed window (205) in all three, the general page
// with the profile folder (207) in the Firefox and Opera plug-ins, the
// advanced proxy dialog (101) of the Firefox layout in the Firefox and Opera
// plug-ins.

// The tabbed window: one tab control that holds the GENERAL and CONNECTION pages.
#define IDD_BROWSER_WINDOW 205
#define IDC_BROWSER_TABS 1005

// The general page: the browser's profile folder and the home page.
#define IDD_BROWSER_GENERAL_PAGE 207
#define IDC_GENERAL_FOLDER 1009
#define IDC_GENERAL_BROWSE 1010
#define IDC_GENERAL_FOLDER_GROUP 1011
#define IDC_GENERAL_HOME_PAGE 1027
#define IDC_GENERAL_USE_BLANK 1028
#define IDC_GENERAL_HOME_GROUP 1029
#define IDC_GENERAL_SET_HOME_PAGE 1030

// The advanced proxy dialog: a server and port for each protocol, the "use the
// same proxy" switch and the exception list.
#define IDD_ADVANCED_PROXY 101
#define IDC_ADVANCED_HTTP_SERVER 1008
#define IDC_ADVANCED_HTTP_PORT 1009
#define IDC_ADVANCED_SSL_SERVER 1010
#define IDC_ADVANCED_SSL_PORT 1011
#define IDC_ADVANCED_FTP_SERVER 1012
#define IDC_ADVANCED_FTP_PORT 1013
#define IDC_ADVANCED_SOCKS_SERVER 1014
#define IDC_ADVANCED_SOCKS_PORT 1015
#define IDC_ADVANCED_USE_SAME 1016
#define IDC_ADVANCED_EXCEPTIONS_LIST 1017
#define IDC_ADVANCED_EXCEPTIONS_ENABLE 1018
#define IDC_ADVANCED_ADDRESS_LABEL 1032
#define IDC_ADVANCED_PORT_LABEL 1033
#define IDC_ADVANCED_SECURE_LABEL 1050
// The Firefox layout's group boxes and labels (another layout may number them
// apart: see AdvancedProxyLayout).
#define IDC_ADVANCED_SERVERS_GROUP 1019
#define IDC_ADVANCED_TYPE_LABEL 1020
#define IDC_ADVANCED_EXCEPTIONS_GROUP 1021
#define IDC_ADVANCED_SEPARATORS_LABEL 1022
