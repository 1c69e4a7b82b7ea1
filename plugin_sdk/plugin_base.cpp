/*
 * Implements CPlugin: its constructor registers the object as g_plugin, and GetInfo formats the
 * information XML. The export operations the base does not serve answer null or 0. Each returned
 * text is stored in one of the object's buffers through ReturnedText::Set.
 */
#include "plugin_base.h"

#include "apply_result.h"
#include "plugin_language.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

// Fixed texts written into every plug-in's information XML.
constexpr wchar_t kAuthor[] = L"Vorlask";
constexpr wchar_t kHomepage[] = L"https://vorlask.example/veltrix";
constexpr wchar_t kCopyright[] = L"Copyright (C) Vorlask";

// Escapes only the value; the element name is written as given, so names must be plain tag names.
void AppendElement(std::wstring& out, const wchar_t* name, std::wstring_view value) {
    out += L'<';
    out += name;
    out += L'>';
    out += xml::EscapeText(value);
    out += L"</";
    out += name;
    out += L'>';
}

}  // namespace

HMODULE g_module = nullptr;
CPlugin* g_plugin = nullptr;

// Each constructed plug-in becomes g_plugin, replacing any earlier one.
CPlugin::CPlugin(const PluginIdentity& identity)
    : pid(identity.pid),
      name(identity.name),
      run_as(identity.runsAsSystem ? 1 : 0),
      order(identity.order),
      config_order(identity.configOrder),
      config_name(identity.configName),
      type(identity.type),
      can_apply(identity.canApply ? 1 : 0),
      can_detect(identity.canDetect ? 1 : 0),
      english_config_name(identity.configName) {
    g_plugin = this;
}

// Clears g_plugin only if it still points here, so destroying an object that was replaced leaves
// the newer one registered.
CPlugin::~CPlugin() {
    if (g_plugin == this) g_plugin = nullptr;
}

const wchar_t* CPlugin::GetInfo(DWORD languageId, HMODULE module) {
    InitLanguage(module, languageId);
    // A text the language file lacks is the plug-in's own English one, never
    // the key: the hosts show these texts to the user as they come.
    if (!FindTranslation(L"CONFIG_NAME", config_name))
        config_name = english_config_name.empty() ? name : english_config_name;
    // Clears an old description, so a language without the key never keeps the previous language's
    // text.
    if (!FindTranslation(L"CONFIG_DESCRIPTION", config_description)) config_description.clear();
    return info_xml.Set(FormatInfoXml());
}

// One line without white space between the tags. The declaration names utf-8
// although the text travels as UTF-16; readers parse the text as it is.
std::wstring CPlugin::FormatInfoXml() const {
    std::wstring out = L"<?xml version=\"1.0\" encoding=\"utf-8\" ?><plugin>";
    AppendElement(out, L"pid", pid);
    AppendElement(out, L"type", type);
    AppendElement(out, L"run_as", run_as == 1 ? L"SYSTEM" : L"USER");
    AppendElement(out, L"name", name);
    AppendElement(out, L"order", std::to_wstring(order));
    AppendElement(out, L"author", kAuthor);
    AppendElement(out, L"homepage", kHomepage);
    AppendElement(out, L"copyright", kCopyright);
    out += L"<config>";
    AppendElement(out, L"name", config_name);
    AppendElement(out, L"description", config_description);
    AppendElement(out, L"order", std::to_wstring(config_order));
    AppendElement(out, L"can_apply", std::to_wstring(can_apply));
    AppendElement(out, L"can_detect", std::to_wstring(can_detect));
    out += L"</config></plugin>";
    return out;
}

// Whatever BuildConfigXml answers, its text goes into the configuration buffer, so the result is
// never null.
const wchar_t* CPlugin::GetConfig() {
    std::wstring xml;
    BuildConfigXml(xml);
    return config_xml.Set(std::move(xml));
}

int CPlugin::SetConfig(const wchar_t* xml) { return LoadSettings(xml); }

const wchar_t* CPlugin::DetectConfig() { return nullptr; }

int CPlugin::SaveConfig() { return 0; }

const wchar_t* CPlugin::GetConfigInfo(DWORD, HMODULE, const wchar_t*) { return nullptr; }

int CPlugin::DestroyConfigWindow() { return 0; }

const wchar_t* CPlugin::BuildApplyResult(std::wstring errors, std::wstring warnings, std::wstring backup) {
    return apply_result.Set(WrapApplyResult(errors, warnings, backup));
}

// The buffer is cleared first, so an empty text leaves it null rather than holding the previous
// configuration.
const wchar_t* CPlugin::SetDetectResult(std::wstring, std::wstring, std::wstring xml) {
    config_xml.Clear();
    if (xml.empty()) return nullptr;
    return config_xml.Set(std::move(xml));
}

// Cleared first in the same way: an empty summary returns null, and no earlier summary is left.
const wchar_t* CPlugin::SetInfoHtml(std::wstring html) {
    info_html.Clear();
    if (html.empty()) return nullptr;
    return info_html.Set(std::move(html));
}

}  // namespace vx
