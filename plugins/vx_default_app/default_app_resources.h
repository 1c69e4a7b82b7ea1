#pragma once
// Resource ids of the default applications plug-in's configuration page.

// The page: for the browser and the mail client a check box that switches the
// change on, the drop-down list of the registered clients and the chosen
// client's icon; the audio and video player rows are kept hidden.
#define IDD_DEFAULT_APP_PAGE 206
#define IDC_BROWSER_LIST 1001
#define IDC_EMAIL_LIST 1004
#define IDC_AUDIO_LIST 1006
#define IDC_VIDEO_LIST 1008
#define IDC_CHANGE_BROWSER 1009
#define IDC_CHANGE_EMAIL 1010
#define IDC_CHANGE_AUDIO 1011
#define IDC_CHANGE_VIDEO 1012
#define IDC_BROWSER_ICON 1013
#define IDC_EMAIL_ICON 1014
