#pragma once
// What every HTML window of the program shares: the command map that turns
// element names into command ids, the answers to a page's requests for the
// program's own resources, and which links may be opened.
#include <windows.h>

#include <map>
#include <string>

#include "html/htmlayout.h"

namespace vx {

// Element name (id or name attribute) -> command id, without regard to case.
class CommandMap {
public:
    void Add(const std::wstring& name, UINT command);
    // False when the name is empty or not in the map.
    bool Find(const std::wstring& name, UINT& command) const;

private:
    std::map<std::wstring, UINT> commands_;  // by lower-cased name
};

// Answers a request for "NAME.ext" or "res:NAME.ext" with the program's
// resource NAME of type EXT (any case), and "NAME" or "NAME.html" with its
// HTML resource. file:, http: and https: addresses are left to the engine
// (which refuses the network); false when the request was left unanswered.
bool AnswerFromResources(const HTMLLoadRequest& request);

// Installs AnswerFromResources as the window's host callback.
bool InstallResourceCallback(HWND window);

// Only web and mail links are handed to the shell: a page cannot make the
// program run or open a file.
bool IsOpenableLink(const std::wstring& href);
// Opens an openable link with the shell's "open" verb; failures are ignored.
void OpenLink(const std::wstring& href);

// The attribute's value, empty when the element has none.
std::wstring AttributeOf(HELEMENT element, const char* name);

std::wstring LowerCase(std::wstring text);

}  // namespace vx
