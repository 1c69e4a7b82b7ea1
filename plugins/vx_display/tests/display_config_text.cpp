#include "display_config_text.h"

#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx::testing {

std::wstring DisplayConfig(const std::wstring& change, const std::wstring& width, const std::wstring& height,
                           const std::wstring& bpp, const std::wstring& frequency) {
    auto value = [](const wchar_t* name, const std::wstring& text) {
        return L"<" + std::wstring(name) + L"><![CDATA[" + text + L"]]></" + name + L">";
    };
    return L"<plugin><pid>{F35EE0FC-DFA9-479e-AB86-2CB32DF38210}</pid><enabled>1</enabled><display>" +
           value(L"change_resolution", change) + value(L"width", width) + value(L"height", height) +
           value(L"bpp", bpp) + value(L"frequensy", frequency) + L"</display></plugin>";
}

std::wstring DisplayConfig(int change, const DISPLAY_MODE& mode) {
    return DisplayConfig(std::to_wstring(change), std::to_wstring(mode.width), std::to_wstring(mode.height),
                         std::to_wstring(mode.bpp), std::to_wstring(mode.frequency));
}

CConfigStore::ValueMap ValuesOf(const std::optional<std::wstring>& xml) {
    if (!xml) return {};
    CConfigStore store;
    store.Load(xml->c_str());
    return store.Values();
}

CConfigStore::ValueMap ModeValues(const std::wstring& change, const DISPLAY_MODE& mode) {
    return {{kChangeResolutionPath, change},
            {kWidthPath, std::to_wstring(mode.width)},
            {kHeightPath, std::to_wstring(mode.height)},
            {kBppPath, std::to_wstring(mode.bpp)},
            {kFrequencyPath, std::to_wstring(mode.frequency)}};
}

namespace {

const xml::Node* ResultPart(const xml::ParseResult& parsed, const wchar_t* name) {
    return parsed.root ? parsed.root->Child(name) : nullptr;
}

}  // namespace

std::wstring BackupOf(const std::optional<std::wstring>& result) {
    if (!result) return {};
    xml::ParseResult parsed = xml::ParseText(*result);
    const xml::Node* backup = ResultPart(parsed, L"backup");
    return backup ? xml::ToXmlString(*backup) : std::wstring();
}

std::wstring ErrorsOf(const std::optional<std::wstring>& result) {
    if (!result) return {};
    size_t start = result->find(L"<errors>");
    size_t end = result->find(L"</errors>");
    if (start == std::wstring::npos || end == std::wstring::npos) return {};
    return result->substr(start + 8, end - start - 8);
}

DISPLAY_MODE ModeNow() {
    DEVMODEW devMode{};
    devMode.dmSize = sizeof devMode;
    ::EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &devMode);
    return {devMode.dmBitsPerPel, devMode.dmPelsWidth, devMode.dmPelsHeight, devMode.dmDisplayFrequency};
}

}  // namespace vx::testing
