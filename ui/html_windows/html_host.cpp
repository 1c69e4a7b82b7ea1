/*
 * Holds the helpers shared by the HTML windows: a case-blind map from element names to command
 * ids, and the host callback that serves a page's requests from the program's resources. It also
 * has a filter on which links reach the shell, and attribute reading that gives empty for missing
 * values.
 */
#include "html_host.h"

#include <shellapi.h>

#include "wtl/module.h"

namespace vx {
namespace {

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
    const size_t length = wcslen(prefix);
    return text.size() >= length && LowerCase(text.substr(0, length)) == prefix;
}

}  // namespace

std::wstring LowerCase(std::wstring text) {
    if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// A second Add with the same name, in any case, replaces the earlier command.
void CommandMap::Add(const std::wstring& name, UINT command) { commands_[LowerCase(name)] = command; }

bool CommandMap::Find(const std::wstring& name, UINT& command) const {
    if (name.empty()) return false;
    auto found = commands_.find(LowerCase(name));
    if (found == commands_.end()) return false;
    command = found->second;
    return true;
}

bool AnswerFromResources(const HTMLLoadRequest& request) {
    std::wstring name = request.uri;
    if (StartsWithNoCase(name, L"file:") || StartsWithNoCase(name, L"http:") || StartsWithNoCase(name, L"https:"))
        return false;
    if (StartsWithNoCase(name, L"res:")) name.erase(0, 4);
    // Only flat names are looked up; e.g. "res:logo.png" becomes "logo.png", while "img/logo.png"
    // is refused.
    if (name.empty() || name.find_first_of(L":/\\") != std::wstring::npos) return false;
    std::wstring type;
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) {
        type = name.substr(dot + 1);
        // Split at the last dot: "logo.png" asks for resource "logo" of type "PNG"; "main" and
        // "main.html" both ask for "main" of type 23, the standard HTML resource type.
        name.resize(dot);
        CharUpperBuffW(type.data(), static_cast<DWORD>(type.size()));
    }
    const bool html = type.empty() || type == L"HTML";
    HMODULE module = win::ThisModule();
    HRSRC found = FindResourceW(module, name.c_str(), html ? MAKEINTRESOURCEW(23) : type.c_str());
    if (!found) return false;
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return false;
    // The data is handed over under the URI as requested, not under the shortened name.
    return HTMLayoutDataReady(request.hwnd, request.uri,
                              std::string_view(static_cast<const char*>(data), SizeofResource(module, found)));
}

bool InstallResourceCallback(HWND window) {
    // The lambda drops AnswerFromResources' result.
    return HTMLayoutSetCallback(window, [](const HTMLLoadRequest& request) { AnswerFromResources(request); });
}

bool IsOpenableLink(const std::wstring& href) {
    return StartsWithNoCase(href, L"http://") || StartsWithNoCase(href, L"https://") ||
           StartsWithNoCase(href, L"mailto:");
}

void OpenLink(const std::wstring& href) {
    if (IsOpenableLink(href)) ShellExecuteW(nullptr, L"open", href.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::wstring AttributeOf(HELEMENT element, const char* name) {
    std::wstring value;
    // A null element and a missing attribute both give an empty string, the same as an empty
    // value.
    if (!element || !HTMLayoutGetAttributeByName(element, name, value)) value.clear();
    return value;
}

}  // namespace vx
