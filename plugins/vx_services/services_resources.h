#pragma once
// Resource ids of the services plug-in's own dialog. The list page and its
// button pictures come from the framework (plugin_resources.h).

// The service dialog: one entry's service and action.
#define IDD_SERVICE 101
#define IDC_SERVICE_LIST 1001
#define IDC_SERVICE_ACTION 1002
#define IDC_SERVICE_LABEL 1003
#define IDC_SERVICE_ACTION_LABEL 1004
