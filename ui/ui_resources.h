#pragma once
// Resource ids of the program's windows.
#define IDD_PROGRESS 208
#define IDD_PROFILE_SELECT 218
