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
