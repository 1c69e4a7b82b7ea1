/*
 * Turns what an apply reported into the text of the message shown afterwards. DescribeApplyOutcome
 * gathers the lines: the service's part first, then each plug-in whose result could not be read,
 * then the plug-ins' messages, which DescribeApplyMessages translates through each plug-in's own
 * language texts via TranslateApplyMessage. FormatApplyReport puts a heading above at most
 * kShownApplyMessages of those lines. ShortenedLine caps every line and the heading's name, so one
 * long message cannot grow the box.
 */
#include "apply_messages.h"

#include <map>

#include "file/module_path.h"
#include "language_table.h"
#include "plugin_manager.h"

namespace vx {
namespace {

// A line longer than kShownApplyLineLength ends, with the ellipsis, within
// that length: after its last word that ends in the line's second half, or
// (a run of letters without a break, such as a path) after as many
// characters as fit, never half a character.
std::wstring ShortenedLine(const std::wstring& line) {
    if (line.size() <= kShownApplyLineLength) return line;
    constexpr wchar_t kBreaks[] = L" \t\r\n";
    const size_t limit = kShownApplyLineLength - 1;
    // The last break at or before index limit, so that cutting there plus the ellipsis stays
    // within kShownApplyLineLength.
    size_t end = line.find_last_of(kBreaks, limit);
    // A break in the first half is ignored: with limit 1023, a space at 300 would leave a line of
    // 300 characters, so the cut falls at 1023 characters instead.
    if (end != std::wstring::npos && end >= limit / 2) {
        // Blanks just before the break are dropped too, so the ellipsis follows the last word
        // directly.
        end = line.find_last_not_of(kBreaks, end) + 1;
    } else {
        end = limit;
        // A low surrogate at index 1023 is the second half of a pair that starts at 1022; cutting
        // at 1022 leaves the pair out whole.
        if (IS_LOW_SURROGATE(line[end])) --end;
    }
    return line.substr(0, end) + L"\x2026";
}

// The plug-in's page name; its pid when the host does not know it.
std::wstring PluginNameOf(const PLUGIN_DESCRIPTOR* plugin, const std::wstring& pid) {
    return plugin && !plugin->config_name.empty() ? plugin->config_name : pid;
}

}  // namespace

std::wstring TranslateApplyMessage(const ApplyMessage& message, const CLanguageTable& pluginTexts) {
    std::wstring format;
    // A key the plug-in's texts lack is shown as it stands, followed by its subject.
    if (!pluginTexts.FindTranslation(message.key, format))
        return message.subject.empty() ? message.key : message.key + L" " + message.subject;
    // A text without "%s" has no place for the subject, so it is appended after a space.
    if (format.find(L"%s") == std::wstring::npos)
        return message.subject.empty() ? format : format + L" " + message.subject;
    return FormatLanguageText(format, message.subject);
}

std::vector<std::wstring> DescribeApplyMessages(const std::vector<ApplyMessage>& messages, CPluginManager& host,
                                                const std::wstring& languagesFolder, unsigned long languageId) {
    std::map<std::wstring, CLanguageTable> textsByPid;
    std::vector<std::wstring> lines;
    for (const ApplyMessage& message : messages) {
        const PLUGIN_DESCRIPTOR* plugin = host.FindPlugin(message.pid);
        // Each pid's table is made and loaded only when the pid is first seen, then reused for the
        // rest of its messages; for a pid the host does not know, no library texts are loaded into
        // it.
        auto [texts, added] = textsByPid.try_emplace(message.pid, languagesFolder);
        if (added && plugin) texts->second.LoadLibraryTexts(BaseNameOf(plugin->file_name), languageId);
        lines.push_back(ShortenedLine(PluginNameOf(plugin, message.pid) + L": " +
                                      TranslateApplyMessage(message, texts->second)));
    }
    return lines;
}

ApplyReportLines DescribeApplyOutcome(ServicePart servicePart, bool hadPlugins, const ApplyResults& results,
                                      CPluginManager& host, const CLanguageTable& language) {
    ApplyReportLines report;
    // Unread results go before the messages, in the order of the results.
    for (const std::wstring& pid : results.unreadResults)
        report.lines.push_back(ShortenedLine(PluginNameOf(host.FindPlugin(pid), pid) + L": " +
                                             language.Translate(L"PLUGIN_RESULT_NOT_READ")));
    if (!results.messages.empty()) {
        const std::vector<std::wstring> lines =
            DescribeApplyMessages(results.messages, host, language.LanguagesFolder(), language.GetLanguage());
        report.lines.insert(report.lines.end(), lines.begin(), lines.end());
    }
    // Warnings alone leave errors false; an unread result or any error message makes it true.
    report.errors = HasApplyError(results);
    // The SYSTEM part was not applied at all: that goes first.
    const wchar_t* servicePartKey = nullptr;
    if (servicePart == ServicePart::Unreachable) servicePartKey = L"SERVICE_NOT_REACHED";
    else if (servicePart == ServicePart::Failed && hadPlugins) servicePartKey = L"SERVICE_REFUSED";
    else if (servicePart == ServicePart::Unread) servicePartKey = L"SERVICE_REPLY_NOT_READ";
    if (servicePartKey) {
        // Inserted at the front so that the SYSTEM part comes before every plug-in line, and it
        // always counts as an error.
        report.lines.insert(report.lines.begin(), language.Translate(servicePartKey));
        report.errors = true;
    }
    return report;
}

std::wstring FormatApplyReport(const wchar_t* headingKey, const std::wstring& name,
                               const std::vector<std::wstring>& lines, const CLanguageTable& language) {
    std::wstring text = FormatLanguageText(language.Translate(headingKey), ShortenedLine(name));
    // A blank line between the heading and the bullets: this line ends the heading, and each
    // bullet begins with its own line break.
    text += L"\r\n";
    for (size_t i = 0; i < lines.size() && i < kShownApplyMessages; ++i) text += L"\r\n\x2022 " + lines[i];
    // With 13 lines, 10 bullets are shown and MORE_PROBLEMS is given "3".
    if (lines.size() > kShownApplyMessages)
        text += L"\r\n" + FormatLanguageText(language.Translate(L"MORE_PROBLEMS"),
                                             std::to_wstring(lines.size() - kShownApplyMessages));
    return text;
}

}  // namespace vx
