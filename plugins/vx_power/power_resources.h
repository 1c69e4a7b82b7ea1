#pragma once
// Resource ids of the power plug-in's configuration page.

// The page: a group box holding the check box that switches the change of the
// power scheme on and the drop-down list of the installed schemes.
#define IDD_POWER_PAGE 206
#define IDC_POWER_SCHEME_LIST 1001
#define IDC_CHANGE_POWER_SCHEME 1002
#define IDC_POWER_SCHEME_GROUP 1003
