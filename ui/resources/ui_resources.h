#pragma once
// Resource ids of the main program's dialogs and pictures.

// The profile dialog's configuration tree: six 15x15 check-box state images on magenta.
#define IDB_CONFIG_TREE_STATES 209
