#pragma once
// The programs a profile starts, and their configuration XML:
//   <plugin>
//   	<autorun>
//   		<application>
//   			<path>..</path><cmd_line>..</cmd_line><enable>1</enable><show>1</show><single_instance>1</single_instance>
//   		</application>
//   		...
// The entries keep list order, which is the order they are started in.
#include <windows.h>

#include <string>

#include <vector>

namespace vx {

// One program to start; copied by value.
struct APPLICATION_PARAMS {
    std::wstring path;        // program file, as the user typed or chose it
    std::wstring cmd_line;    // command-line parameters
    DWORD show = 1;           // stored and written back; nothing uses it
    int enable = 1;           // 1: started on apply; 0: skipped
    int single_instance = 1;  // 1: not started while the user runs a process of the same file name
};

using ApplicationList = std::vector<APPLICATION_PARAMS>;

// Empties the list, then reads every `application` of the top element's
// `autorun` child in document order. Missing texts are empty and missing
// numbers 0, except a missing single_instance, which repeats the one of the
// application before it (1 for the first). False, with the list empty, when the
// text does not parse into one top element with an `autorun` child.
bool ReadSettingsXml(const wchar_t* xml, ApplicationList& applications);

// The formatted configuration XML of the list (no declaration).
std::wstring WriteSettingsXml(const ApplicationList& applications);

}  // namespace vx
