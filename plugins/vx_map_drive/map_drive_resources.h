#pragma once
// Resource ids of the map drive plug-in's own dialog. The check-box list page
// comes from the framework (plugin_resources.h).

// The mapping dialog: one mapping's letter, network folder and account.
#define IDD_MAP_DRIVE 208
#define IDC_MAP_FIXED_LETTER 1001
#define IDC_MAP_AUTO_LETTER 1002
#define IDC_MAP_LETTER 1003
#define IDC_MAP_ORDER 1004
#define IDC_MAP_PATH 1005
#define IDC_MAP_BROWSE 1006
#define IDC_MAP_USE_LOGIN 1007
#define IDC_MAP_LOGIN 1008
#define IDC_MAP_PASSWORD 1009
#define IDC_MAP_LETTER_GROUP 1010
#define IDC_MAP_PATH_GROUP 1011
#define IDC_MAP_LOGIN_GROUP 1012
#define IDC_MAP_LOGIN_LABEL 1013
#define IDC_MAP_PASSWORD_LABEL 1014
#define IDC_MAP_EXAMPLE 1015
