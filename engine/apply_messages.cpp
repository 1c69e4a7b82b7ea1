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

std::wstring ShortenedLine(const std::wstring& line) {
    if (line.size() <= kShownApplyLineLength) return line;
    size_t end = kShownApplyLineLength - 1;
    if (IS_LOW_SURROGATE(line[end])) --end;  // not half a character
    return line.substr(0, end) + L"\x2026";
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
        lines.push_back(ShortenedLine(name + L": " + TranslateApplyMessage(message, texts->second)));
    }
    return lines;
}

ApplyReportLines DescribeApplyOutcome(ServicePart servicePart, bool applied, std::wstring_view applyResult,
                                      CPluginManager& host, const CLanguageTable& language) {
    ApplyReportLines report;
    const std::vector<ApplyMessage> messages = ReadApplyMessages(applyResult);
    if (!messages.empty())
        report.lines = DescribeApplyMessages(messages, host, language.LanguagesFolder(), language.GetLanguage());
    report.errors = HasApplyError(messages);
    // The SYSTEM part was not applied at all: that goes first.
    const wchar_t* servicePartKey = nullptr;
    if (servicePart == ServicePart::Unreachable) servicePartKey = L"SERVICE_NOT_REACHED";
    else if (servicePart == ServicePart::Failed && applied) servicePartKey = L"SERVICE_REFUSED";
    if (servicePartKey) {
        report.lines.insert(report.lines.begin(), language.Translate(servicePartKey));
        report.errors = true;
    }
    return report;
}

std::wstring FormatApplyReport(const wchar_t* headingKey, const std::wstring& name,
                               const std::vector<std::wstring>& lines, const CLanguageTable& language) {
    std::wstring text = FormatLanguageText(language.Translate(headingKey), ShortenedLine(name));
    text += L"\r\n";
    for (size_t i = 0; i < lines.size() && i < kShownApplyMessages; ++i) text += L"\r\n\x2022 " + lines[i];
    if (lines.size() > kShownApplyMessages)
        text += L"\r\n" + FormatLanguageText(language.Translate(L"MORE_PROBLEMS"),
                                             std::to_wstring(lines.size() - kShownApplyMessages));
    return text;
}

}  // namespace vx
