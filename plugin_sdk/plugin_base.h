#pragma once
// CPlugin: the one plug-in object of a plug-in library. The library holds a
// static instance of a class derived from CPlugin; its construction makes it
// g_plugin, and the eight exports (plugin_exports.h) forward to its virtual
// operations. The object lives from the library's load to its unload, so a
// plug-in keeps nothing between two loads except what it writes to the system.
//
// Texts cross the library boundary as UTF-16 only. Each returned text lives in
// one of four buffers owned by the object (information; configuration, shared
// by GetConfig and DetectConfig; configuration summary; apply result) and stays
// valid until the next call that fills the same buffer.
#include <windows.h>

#include <cstdint>
#include <string>

#include "returned_text.h"

namespace vx {

class CPlugin;

// The library's module handle, set when the library is attached.
extern HMODULE g_module;
// The library's plug-in object, set by its constructor.
extern CPlugin* g_plugin;

// Plug-in categories: the GUID texts of the information's `type`.
inline constexpr wchar_t kTypeApplications[] = L"{86D83BA4-1BA4-46be-9B98-F0C05A3E0AE9}";
inline constexpr wchar_t kTypeNetwork[] = L"{64E42D04-C1C2-40f4-876B-4F8B60471907}";
inline constexpr wchar_t kTypeSystem[] = L"{014FA251-D215-4cc6-9079-311E3D220504}";
inline constexpr wchar_t kTypeBrowsers[] = L"{3DCA68B2-2225-47cd-8DAE-7D1DCC2E2608}";
inline constexpr wchar_t kTypeDesktop[] = L"{76B86E2A-8E8C-46ee-B80F-AE8DEF689C33}";
inline constexpr wchar_t kTypeOther[] = L"{86FBD883-3EC5-43fb-B5B8-A04489928CCF}";

// Who a plug-in is: what its information XML tells the hosts. Each plug-in
// gives its own to the constructor; GetInfo replaces configName by the text
// of CONFIG_NAME in the plug-in's language when the language file has one.
struct PluginIdentity {
    const wchar_t* pid = L"";         // GUID in braces
    const wchar_t* name = L"";        // fixed English name
    bool runsAsSystem = false;        // applied and detected by the service; else as the user
    uint32_t order = 0;               // apply order, ascending
    uint32_t configOrder = 0;         // place of the page among the configuration pages
    const wchar_t* configName = L"";  // caption of the page, an English default
    const wchar_t* type = L"";        // one of the kType... categories
    bool canApply = false;
    bool canDetect = false;
};

class CPlugin {
public:
    CPlugin(const CPlugin&) = delete;
    CPlugin& operator=(const CPlugin&) = delete;

    // The operations behind the exports, in slot order.

    // Loads the language (InitLanguage), takes the page's name and description
    // from the keys CONFIG_NAME and CONFIG_DESCRIPTION and returns the
    // information XML, its values escaped. Without a text for CONFIG_NAME the
    // page's name is its English default, else the plug-in's name; without
    // one for CONFIG_DESCRIPTION the description is empty.
    virtual const wchar_t* GetInfo(DWORD languageId, HMODULE module);
    // The plug-in's configuration page as a child of parent; null on failure.
    virtual HWND CreateConfigWindow(HWND parent, DWORD languageId, const wchar_t* xml, HMODULE module) = 0;
    // BuildConfigXml into the configuration buffer; never null.
    virtual const wchar_t* GetConfig();
    // LoadSettings of the text.
    virtual int SetConfig(const wchar_t* xml);
    // Applies the configuration; the apply result (BuildApplyResult), or null
    // when nothing was applied.
    virtual const wchar_t* ApplyConfig(const wchar_t* xml) = 0;
    // The configuration of the current system state (SetDetectResult), or null;
    // the base detects nothing.
    virtual const wchar_t* DetectConfig();
    // Stores the open page's values into the settings; the base has no page: 0.
    virtual int SaveConfig();
    // The summary HTML of a configuration (SetInfoHtml), or null; the base has none.
    virtual const wchar_t* GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml);
    // The plug-in's reader and writer of its configuration XML.
    virtual int LoadSettings(const wchar_t* xml) = 0;
    virtual int BuildConfigXml(std::wstring& xml) = 0;
    // Closes the open page; the base has none: 0.
    virtual int DestroyConfigWindow();

protected:
    explicit CPlugin(const PluginIdentity& identity);
    ~CPlugin();

    // Wraps the backup (a configuration XML rooted at `plugin`) into the apply
    // result and returns it from the apply-result buffer.
    const wchar_t* BuildApplyResult(std::wstring errors, std::wstring warnings, std::wstring backup);
    // Puts a detected configuration into the configuration buffer and returns
    // it; an empty text leaves the buffer null. Errors and warnings are not used.
    const wchar_t* SetDetectResult(std::wstring errors, std::wstring warnings, std::wstring xml);
    // Puts a summary into the summary buffer and returns it; an empty text
    // leaves the buffer null.
    const wchar_t* SetInfoHtml(std::wstring html);

    // Identity, from the PluginIdentity given to the constructor.
    std::wstring pid;           // GUID in braces
    std::wstring name;          // fixed English name
    int run_as = 0;             // 1: runs as SYSTEM (applied by the service); else USER
    uint32_t order = 0;         // apply order, ascending
    uint32_t config_order = 0;  // place of the page among the configuration pages
    std::wstring config_name;   // caption of the page
    std::wstring config_description;
    std::wstring type;          // one of the kType... categories
    int can_apply = 0;
    int can_detect = 0;

private:
    std::wstring FormatInfoXml() const;

    std::wstring english_config_name;  // the identity's configName

    ReturnedText info_xml;
    ReturnedText config_xml;
    ReturnedText info_html;
    ReturnedText apply_result;
};

}  // namespace vx
