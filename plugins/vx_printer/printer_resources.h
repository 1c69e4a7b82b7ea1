#pragma once
// Resource ids of the printer plug-in's configuration page.

// The page: a group box holding the check box that switches the change of the
// default printer on and the drop-down list of the installed printers.
#define IDD_PRINTER_PAGE 206
#define IDC_DEFAULT_PRINTER_GROUP 1003
#define IDC_CHANGE_DEFAULT_PRINTER 1005
#define IDC_PRINTER_LIST 1007
