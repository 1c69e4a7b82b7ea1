#pragma once
// Resource ids of the share folders plug-in's page and dialogs. The page is
// the framework's check-box list page with Edit and Delete at ids of its own,
// so the plug-in carries its own dialog 206 (plugin_resources.h has the rest).
#define IDC_SHARES_EDIT 1006
#define IDC_SHARES_DELETE 1004

// The share dialog: one share's folder, name, description and permissions.
#define IDD_SHARE 101
#define IDC_SHARE_PERMISSION_ADD 1002
#define IDC_SHARE_PERMISSIONS 1003
#define IDC_SHARE_PERMISSION_DELETE 1004
#define IDC_SHARE_PATH 1005
#define IDC_SHARE_PERMISSION_EDIT 1006
#define IDC_SHARE_NAME 1007
#define IDC_SHARE_DESCRIPTION 1008
#define IDC_SHARE_BROWSE 1009
#define IDC_SHARE_PATH_LABEL 1010
#define IDC_SHARE_PERMISSIONS_GROUP 1011
#define IDC_SHARE_DESCRIPTION_LABEL 1012
#define IDC_SHARE_NAME_LABEL 1013

// The permission dialog: one account and its rights.
#define IDD_PERMISSION 207
#define IDC_PERMISSION_RIGHTS 1003
#define IDC_PERMISSION_USER 1004
#define IDC_PERMISSION_RIGHTS_LABEL 1011
#define IDC_PERMISSION_USER_LABEL 1014
