#pragma once
// Resource ids of the Opera plug-in's own page; the tabbed window, the
// general page and the advanced proxy dialog are the browser plug-ins' shared
// ones (browser_resources.h).

// The CONNECTION page: a proxy server and port for each of five protocols,
// each used while its check box is ticked; the proxy for local names; the
// addresses without proxy; the automatic configuration script.
#define IDD_OPERA_CONNECTION_PAGE 206
#define IDC_OPERA_HTTP 1001
#define IDC_OPERA_HTTPS 1002
#define IDC_OPERA_FTP 1003
#define IDC_OPERA_GOPHER 1004
#define IDC_OPERA_WAIS 1005
#define IDC_OPERA_USE_FOR_LOCAL 1006
#define IDC_OPERA_GOPHER_SERVER 1007
#define IDC_OPERA_HTTP_SERVER 1008
#define IDC_OPERA_HTTP_PORT 1009
#define IDC_OPERA_FTP_SERVER 1012
#define IDC_OPERA_FTP_PORT 1013
#define IDC_OPERA_GOPHER_PORT 1014
#define IDC_OPERA_HTTPS_SERVER 1015
#define IDC_OPERA_HTTPS_PORT 1016
#define IDC_OPERA_EXCEPTIONS_LIST 1017
#define IDC_OPERA_EXCEPTIONS_ENABLE 1018
#define IDC_OPERA_WAIS_SERVER 1019
#define IDC_OPERA_WAIS_PORT 1020
#define IDC_OPERA_SCRIPT_ENABLE 1021
#define IDC_OPERA_SCRIPT_URL 1024
#define IDC_OPERA_SERVERS_GROUP 1025
#define IDC_OPERA_SERVER_LABEL 1032
#define IDC_OPERA_PORT_LABEL 1033
// The ':' between each protocol's server and port, HTTP to WAIS.
#define IDC_OPERA_FIRST_COLON 1040
