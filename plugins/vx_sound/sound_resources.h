#pragma once
// Resource ids of the sound plug-in's configuration page.

// The page: three group boxes, each with the check box that switches its
// change on: the default output device (a drop-down list), the master volume
// (a trackbar from 0 to 100 and a mute check box) and the sound scheme (a
// drop-down list).
#define IDD_SOUND_PAGE 206
#define IDC_VOLUME_TRACKBAR 1001
#define IDC_SCHEME_LIST 1002
#define IDC_VOLUME_GROUP 1003
#define IDC_SCHEME_GROUP 1004
#define IDC_CHANGE_VOLUME 1005
#define IDC_CHANGE_SCHEME 1006
#define IDC_MUTE 1007
#define IDC_OUTPUT_GROUP 1008
#define IDC_OUTPUT_LIST 1009
#define IDC_CHANGE_OUTPUT 1010
