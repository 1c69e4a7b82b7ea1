#pragma once
// Resource ids of the registry plug-in's own dialogs (its page is the
// framework's list page, plugin_resources.h).

// CRegistryKeyDlg: one entry of the list.
#define IDD_REGISTRY_KEY 101
#define IDC_KEY_PATH 1001
#define IDC_KEY_VALUE_NAME 1002
#define IDC_KEY_VALUE 1003
#define IDC_KEY_TYPE 1004
#define IDC_KEY_PATH_LABEL 1005
#define IDC_KEY_VALUE_NAME_LABEL 1006
#define IDC_KEY_TYPE_LABEL 1007
#define IDC_KEY_VALUE_LABEL 1008
#define IDC_KEY_ACTION_LABEL 1009
#define IDC_KEY_ACTION 1010
