#pragma once
// What the plug-ins of an apply reported besides their backups: the errors and
// warnings of each plug-in's result (ApplyResults), made into the text the
// user reads. The service that applies the SYSTEM plug-ins does not know the
// user's language, so the keys are looked up here, in the plug-in's language file.
#include <string>
#include <vector>

#include "apply_results.h"

namespace vx {

class CLanguageTable;
class CPluginManager;
enum class ServicePart;

// The key's text in the plug-in's texts with the subject in place of its "%s"
// (after it, when it has none). A key the texts lack is shown as it stands,
// followed by the subject.
std::wstring TranslateApplyMessage(const ApplyMessage& message, const CLanguageTable& pluginTexts);

// One line per message: the plug-in's page name (its pid when the host does
// not know it), ": ", and the message translated with the plug-in's language
// file of that language (English when there is none), whole unless it is
// longer than kShownApplyLineLength.
std::vector<std::wstring> DescribeApplyMessages(const std::vector<ApplyMessage>& messages, CPluginManager& host,
                                                const std::wstring& languagesFolder, unsigned long languageId);

// The lines the user reads after an apply, in the order of its steps: the
// SYSTEM part not reached, or refused by the service (only when the profile
// had plug-ins to apply: `hadPlugins`), each plug-in whose result could not
// be read (named as its messages are), then the plug-ins' messages.
struct ApplyReportLines {
    std::vector<std::wstring> lines;
    bool errors = false;  // else warnings only
};
ApplyReportLines DescribeApplyOutcome(ServicePart servicePart, bool hadPlugins, const ApplyResults& results,
                                      CPluginManager& host, const CLanguageTable& language);

// At most this many lines are shown; a last line counts the others.
constexpr size_t kShownApplyMessages = 10;
// The message box breaks a long line to its width, so a line is shown whole up
// to this length: a dozen lines of the box on a screen a thousand pixels wide,
// far more than any message of ours with a long path in it. A longer line (and
// a longer name in the heading) is cut at its last word break before this
// length and ends in an ellipsis, so that one plug-in's message of a megabyte
// cannot make the box larger than the screen.
constexpr size_t kShownApplyLineLength = 1024;

// The text of the message shown after an apply: the heading (the language
// text of headingKey with the name of what was applied in place of its "%s":
// APPLY_PROBLEMS, RESTORE_PROBLEMS, APPLY_NOW_PROBLEMS), then the lines, each
// on its own line behind a bullet.
std::wstring FormatApplyReport(const wchar_t* headingKey, const std::wstring& name,
                               const std::vector<std::wstring>& lines, const CLanguageTable& language);

}  // namespace vx
