#pragma once
// String resources of the main program that the engine reads.
#define IDS_MAKER_NAME 132
