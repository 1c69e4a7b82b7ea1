/*
 * Names for the numeric ids of the window layer's test dialogs, their controls, a bitmap, a popup
 * menu and two commands. Each group keeps its own range, such as 1011 to 1013 for the modal
 * dialog's controls.
 */
#pragma once
// Resource ids of the window layer's test dialogs.

#define IDD_MODELESS 100
#define IDD_MODAL 101
#define IDD_PAGE 102
#define IDD_CONTROLS 103
#define IDD_BUTTONS 104

#define IDB_IMAGES 200
#define IDM_POPUP 300

#define IDC_NAME 1001
#define IDC_UPPER 1002
#define IDC_LIST 1003
#define IDC_APPLY 1004
#define IDC_LABEL 1005
#define IDC_UP 1006

#define IDC_MODAL_TEXT 1011
#define IDC_MODAL_COMBO 1012
#define IDC_MODAL_CHECK 1013

#define IDC_PAGE_TEXT 1021

#define IDC_TREE 1031
#define IDC_CHECK_LIST 1032
#define IDC_COMBO 1033
#define IDC_HOTKEY 1034

#define IDC_FLAT 1041
#define IDC_PLAIN 1042

#define ID_OPEN 32776
#define ID_EXIT 32781
