#pragma once
// Resource ids of the framework tests' own dialogs.

#define IDD_TAB_HOLDER 400
#define IDD_TAB_PAGE 401
#define IDC_TABS 1201
#define IDC_PAGE_EDIT 1202
