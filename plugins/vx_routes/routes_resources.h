#pragma once
// Resource ids of the routes plug-in's own dialog. The list page and its
// button pictures come from the framework (plugin_resources.h).

// The route dialog: one route's addresses, metric and persistence.
#define IDD_ROUTE 101
#define IDC_ROUTE_METRIC 1002
#define IDC_ROUTE_PERSISTENT 1003
#define IDC_ROUTE_MASK 1004
#define IDC_ROUTE_DESTINATION 1005
#define IDC_ROUTE_GATEWAY 1006
#define IDC_ROUTE_DESTINATION_LABEL 1007
#define IDC_ROUTE_MASK_LABEL 1008
#define IDC_ROUTE_GATEWAY_LABEL 1009
#define IDC_ROUTE_METRIC_LABEL 1010
