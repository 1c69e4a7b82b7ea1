#pragma once
// Resource ids of the pages and pictures that the framework's resource files
// (resources/*.rc) carry. A plug-in takes the ones it needs with
// vx_add_plugin(... SDK_RESOURCES list_page flat_buttons ...); its own
// resources must then leave these ids alone.

// Pictures of the flat Up and Down buttons (flat_buttons.rc).
#define IDB_FLAT_DOWN 105
#define IDB_FLAT_UP 106

// The list page (list_page.rc) and the check-box list page (check_list_page.rc).
#define IDD_LIST_PAGE 205
#define IDD_CHECK_LIST_PAGE 206

// Controls of the two list pages.
#define IDC_LIST_CHECK 1001
#define IDC_LIST_ADD 1002
#define IDC_LIST_DELETE 1003
#define IDC_LIST_EDIT 1004
#define IDC_LIST_UP 1005
#define IDC_LIST_DOWN 1006
#define IDC_LIST_GROUP 1030
#define IDC_LIST_VIEW 1031
