#pragma once
// Resource ids of the display plug-in's configuration page.

// The page: a group box holding the check box that switches the change of
// the display mode on, and the drop-down lists of resolutions and colour depths.
#define IDD_DISPLAY_PAGE 206
#define IDC_RESOLUTION_LIST 1001
#define IDC_CHANGE_DISPLAY_MODE 1002
#define IDC_DISPLAY_GROUP 1003
#define IDC_COLOR_DEPTH_LIST 1004
#define IDC_RESOLUTION_LABEL 1005
#define IDC_COLOR_DEPTH_LABEL 1006
