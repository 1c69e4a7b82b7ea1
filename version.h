// Version of every program and library of the release (resource scripts).
#pragma once
#define VX_VERSION_NUMBERS 1, 0, 0, 1
#define VX_VERSION_TEXT "1, 0, 0, 1"
#define VX_MAKER "Vorlask"
