#pragma once
// Resource ids of the template plug-in's configuration page.

// The page: a group box holding the check box that switches the change of the
// text on and the text's edit box.
#define IDD_TEMPLATE_PAGE 206
#define IDC_TEMPLATE_TEXT 1001
#define IDC_CHANGE_TEMPLATE_TEXT 1002
#define IDC_TEMPLATE_GROUP 1003
