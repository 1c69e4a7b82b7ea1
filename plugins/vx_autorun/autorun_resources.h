#pragma once
// Resource ids of the launch plug-in: its page (dialog 206, the framework's
// list page ids with the move buttons, whose pictures come from the framework)
// and the dialog that edits one program to start.
#include "plugin_sdk/plugin_resources.h"

#define IDD_AUTORUN_PAGE 206

// One program to start: its path, its parameters and whether a running copy
// holds it back.
#define IDD_APPLICATION_PARAMETERS 101
#define IDC_APPLICATION_PATH 1003
#define IDC_APPLICATION_PARAMETERS 1004
#define IDC_APPLICATION_BROWSE 1006
#define IDC_APPLICATION_SINGLE_INSTANCE 1007
#define IDC_APPLICATION_PATH_LABEL 1008
#define IDC_APPLICATION_PARAMETERS_LABEL 1009
