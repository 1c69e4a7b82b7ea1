#pragma once
// Resource ids of the hosts plug-in: its list page (the framework's ids of the
// list page, with Import and Export where the move buttons would be) and its
// entry dialog.
#include "plugin_sdk/plugin_resources.h"

#define IDC_HOSTS_EXPORT 1005
#define IDC_HOSTS_IMPORT 1006

// The entry dialog: one host line, its names and its address.
#define IDD_HOST_PARAMETERS 101
#define IDC_HOST_NAME 1003
#define IDC_HOST_ADDRESS 1004
#define IDC_HOST_NAME_LABEL 1006
#define IDC_HOST_ADDRESS_LABEL 1007
