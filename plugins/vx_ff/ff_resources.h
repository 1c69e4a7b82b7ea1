#pragma once
// Resource ids of the Firefox plug-in's own page; the tabbed window, the
// general page and the advanced proxy dialog are the browser plug-ins' shared
// ones (browser_resources.h).

// The CONNECTION page: the connection type as four radio buttons (direct,
// auto-detect, manual proxy with its HTTP server and port, configuration
// script address).
#define IDD_FF_CONNECTION_PAGE 206
#define IDC_FF_HTTP_SERVER 1001
#define IDC_FF_HTTP_PORT 1002
#define IDC_FF_DIRECT 1003
#define IDC_FF_MANUAL_GROUP 1004
#define IDC_FF_AUTO_DETECT 1005
#define IDC_FF_MANUAL 1006
#define IDC_FF_ADVANCED 1007
#define IDC_FF_SCRIPT 1008
#define IDC_FF_SCRIPT_URL 1024
#define IDC_FF_SCRIPT_GROUP 1025
#define IDC_FF_SERVER_LABEL 1032
#define IDC_FF_PORT_LABEL 1033
