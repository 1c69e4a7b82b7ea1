#pragma once
// What the plug-ins of an apply reported besides their backups: the errors and
// warnings of each plug-in's result, made into the text the user reads.
//
// A plug-in lists its errors and warnings one a line, each a key of its
// language file, then, when the message names something, a TAB and that text.
// The service that applies the SYSTEM plug-ins does not know the user's
// language, so the keys are looked up here, in the plug-in's language file.
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class CLanguageTable;
class CPluginManager;

struct ApplyMessage {
    std::wstring pid;      // of the plug-in that reported it
    bool error = false;    // else a warning
    std::wstring key;      // a key of the plug-in's language file, or a text of its own
    std::wstring subject;  // what the message names; may be empty
};

// The messages of every plug-in result in the apply result, in its order, a
// plug-in's errors before its warnings. Empty lines are skipped; a result that
// does not parse gives none.
std::vector<ApplyMessage> ReadApplyMessages(std::wstring_view applyResult);

bool HasApplyError(const std::vector<ApplyMessage>& messages);

// The key's text in the plug-in's texts with the subject in place of its "%s"
// (after it, when it has none). A key the texts lack is shown as it stands,
// followed by the subject.
std::wstring TranslateApplyMessage(const ApplyMessage& message, const CLanguageTable& pluginTexts);

// One line per message: the plug-in's page name (its pid when the host does
// not know it), ": ", and the message translated with the plug-in's language
// file of that language (English when there is none).
std::vector<std::wstring> DescribeApplyMessages(const std::vector<ApplyMessage>& messages, CPluginManager& host,
                                                const std::wstring& languagesFolder, unsigned long languageId);

// At most this many lines are shown; a last line counts the others.
constexpr size_t kShownApplyMessages = 10;

// The text of the message shown after an apply from the main window: the
// heading (APPLY_PROBLEMS with the profile's name, or RESTORE_PROBLEMS after a
// restore), then the lines, each on its own line behind a bullet.
std::wstring FormatApplyReport(const std::vector<std::wstring>& lines, const CLanguageTable& language,
                               bool restore, const std::wstring& profileName);

}  // namespace vx
