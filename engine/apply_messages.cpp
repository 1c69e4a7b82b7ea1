#include "apply_messages.h"

#include <map>

#include "file/module_path.h"
#include "language_table.h"
#include "plugin_manager.h"
#include "xml/xml_reader.h"
#include "xml_text.h"

namespace vx {
namespace {

std::wstring_view TrimBlanks(std::wstring_view text) {
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring_view::npos) return {};
    return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

void ReadList(const xml::Node* list, const std::wstring& pid, bool error, std::vector<ApplyMessage>& messages) {
    std::wstring text;
    if (!GetNodeText(list, text)) return;
    std::wstring_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find(L'\n');
        std::wstring_view line = TrimBlanks(rest.substr(0, end));
        rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
        if (line.empty()) continue;
        const size_t tab = line.find(L'\t');
        ApplyMessage message{pid, error, std::wstring(TrimBlanks(line.substr(0, tab))), {}};
        if (tab != std::wstring_view::npos) message.subject = TrimBlanks(line.substr(tab + 1));
        messages.push_back(std::move(message));
    }
}

}  // namespace

std::wstring TranslateApplyMessage(const ApplyMessage& message, const CLanguageTable& pluginTexts) {
    std::wstring format;
    if (!pluginTexts.FindTranslation(message.key, format))
        return message.subject.empty() ? message.key : message.key + L" " + message.subject;
    if (format.find(L"%s") == std::wstring::npos)
        return message.subject.empty() ? format : format + L" " + message.subject;
    return FormatLanguageText(format, message.subject);
}

std::vector<ApplyMessage> ReadApplyMessages(std::wstring_view applyResult) {
    std::vector<ApplyMessage> messages;
    xml::ParseResult parsed = xml::ParseText(applyResult);
    if (!parsed) return messages;
    std::vector<const xml::Node*> results;
    if (parsed.root->IsElement()) {
        results.push_back(parsed.root.get());
    } else {
        for (const xml::Node& node : parsed.root->Elements()) results.push_back(&node);
    }
    for (const xml::Node* result : results) {
        if (!xml::NamesEqual(result->Name(), L"plugin")) continue;
        std::wstring pid;
        GetNodeText(result->Child(L"pid"), pid);
        ReadList(result->Child(L"errors"), pid, true, messages);
        ReadList(result->Child(L"warnings"), pid, false, messages);
    }
    return messages;
}

bool HasApplyError(const std::vector<ApplyMessage>& messages) {
    for (const ApplyMessage& message : messages)
        if (message.error) return true;
    return false;
}

std::vector<std::wstring> DescribeApplyMessages(const std::vector<ApplyMessage>& messages, CPluginManager& host,
                                                const std::wstring& languagesFolder, unsigned long languageId) {
    std::map<std::wstring, CLanguageTable> textsByPid;
    std::vector<std::wstring> lines;
    for (const ApplyMessage& message : messages) {
        const PLUGIN_DESCRIPTOR* plugin = host.FindPlugin(message.pid);
        auto [texts, added] = textsByPid.try_emplace(message.pid, languagesFolder);
        if (added && plugin) texts->second.LoadLibraryTexts(BaseNameOf(plugin->file_name), languageId);
        const std::wstring name = plugin && !plugin->config_name.empty() ? plugin->config_name : message.pid;
        lines.push_back(name + L": " + TranslateApplyMessage(message, texts->second));
    }
    return lines;
}

std::wstring FormatApplyReport(const std::vector<std::wstring>& lines, const CLanguageTable& language,
                               bool restore, const std::wstring& profileName) {
    std::wstring text = restore ? language.Translate(L"RESTORE_PROBLEMS")
                                : FormatLanguageText(language.Translate(L"APPLY_PROBLEMS"), profileName);
    text += L"\r\n";
    for (size_t i = 0; i < lines.size() && i < kShownApplyMessages; ++i) text += L"\r\n\x2022 " + lines[i];
    if (lines.size() > kShownApplyMessages)
        text += L"\r\n" + FormatLanguageText(language.Translate(L"MORE_PROBLEMS"),
                                             std::to_wstring(lines.size() - kShownApplyMessages));
    return text;
}

}  // namespace vx
