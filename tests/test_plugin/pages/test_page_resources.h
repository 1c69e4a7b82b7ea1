#pragma once
// Resource ids of the test page plug-ins' own dialogs.

// The entry dialog of the list test plug-in.
#define IDD_TEST_ENTRY 300
#define IDC_ENTRY_NAME 1101
#define IDC_ENTRY_VALUE 1102

// The form page of the form test plug-in: a group box switched by a check box,
// holding an edit, a combo box and a label; a note outside the group.
#define IDD_TEST_FORM 206
#define IDC_FORM_GROUP 1003
#define IDC_FORM_NAME 1004
#define IDC_FORM_ENABLED 1005
#define IDC_FORM_LABEL 1006
#define IDC_FORM_CHOICE 1007
#define IDC_FORM_NOTE 1008
