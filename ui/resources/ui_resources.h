#pragma once
// Resource ids of the main program's dialogs and pictures.

// The profile dialog's configuration tree: six 15x15 check-box state images on magenta.
#define IDB_CONFIG_TREE_STATES 209

// The group dialog: a group's name.
#define IDD_GROUP 101
#define IDC_GROUP_NAME 1003
#define IDC_GROUP_NAME_LABEL 1008

// The profile dialog's general page: name, description, hot key and icon.
#define IDD_PROFILE_GENERAL 206
#define IDC_PROFILE_NAME 1011
#define IDC_PROFILE_DESCRIPTION 1012
#define IDC_PROFILE_ICON 1013
#define IDC_PROFILE_NAME_LABEL 1017
#define IDC_PROFILE_DESCRIPTION_LABEL 1018
#define IDC_PROFILE_HOTKEY_LABEL 1019
#define IDC_PROFILE_ICON_LABEL 1020
#define IDC_PROFILE_HOTKEY 1021
#define IDC_PROFILE_ICON_BROWSE 1022

// The skinned HTML dialogs: the progress window and the start-up profile selection.
#define IDD_PROGRESS 208
#define IDD_PROFILE_SELECT 218

// The settings dialog: a tree of page names and the page area.
#define IDD_SETTINGS 203
#define IDC_SETTINGS_TREE 1007
#define IDC_SETTINGS_PAGE_AREA 1008
// Its pages.
#define IDD_SETTINGS_GENERAL 209
#define IDD_SETTINGS_STARTUP 219
#define IDD_SETTINGS_GROUPS 220
#define IDD_SETTINGS_PLUGINS 204
#define IDC_SETTINGS_LANGUAGE_GROUP 1016
#define IDC_SETTINGS_LANGUAGE 1019
#define IDC_SETTINGS_SKIN_GROUP 1017
#define IDC_SETTINGS_SKIN 1020
#define IDC_SETTINGS_WINDOW_GROUP 1026
#define IDC_SETTINGS_HIDE_ON_MINIMIZE 1024
#define IDC_SETTINGS_HIDE_ON_CLOSE 1025
#define IDC_SETTINGS_START_GROUP 1015
#define IDC_SETTINGS_START_WITH_WINDOWS 1013
#define IDC_SETTINGS_START_MINIMIZED 1014
#define IDC_SETTINGS_PROFILE_SELECTION 1024
#define IDC_SETTINGS_GROUPS_GROUP 1027
#define IDC_SETTINGS_GROUPS_LIST 1031
#define IDC_SETTINGS_GROUP_ADD 1002
#define IDC_SETTINGS_GROUP_EDIT 1004
#define IDC_SETTINGS_GROUP_DELETE 1003
#define IDC_SETTINGS_PLUGINS_GROUP 1010
#define IDC_SETTINGS_PLUGINS_LIST 1009

// The profile dialog: the tree of pages, the page area and the buttons below.
#define IDD_PROFILE_CONFIG 205
#define IDC_CONFIG_TREE 1007
#define IDC_CONFIG_PAGE_AREA 1008
#define IDC_CONFIG_SEPARATOR 1023
#define IDC_CONFIG_APPLY_NOW 1003
#define IDC_CONFIG_DETECT_CURRENT 1009
// Its header page: the name (#name) and description (#descr) of the page shown.
#define IDH_PROFILE_HEADER 224

// The current-configuration view: its HTML area and page.
#define IDD_CONFIG_VIEW 217
#define IDC_CONFIG_VIEW_AREA 1008
#define IDH_CONFIG_VIEW 221

// The about box and its page.
#define IDD_ABOUT 100
#define IDH_ABOUT 219

// The main window, its keys, icon, product name and notification-area menu.
#define IDD_MAIN 129
#define IDR_MAIN 128
#define IDR_TRAY_MENU 214
#define ID_PROFILE_APPLY 32788
#define ID_PROFILE_RESTORE 32811
#define ID_PROFILE_NEW 32789
#define ID_PROFILE_EDIT 32790
#define ID_PROFILE_DELETE 32791
#define ID_CONFIGURATION_VIEW 32803
#define ID_PROFILE_CREATE_SHORTCUT 32808
#define ID_SETTINGS 32793
#define ID_ABOUT 32795
#define ID_OPEN 32776
#define ID_EXIT 32781
