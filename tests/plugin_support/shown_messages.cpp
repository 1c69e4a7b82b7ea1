/*
 * Renders an apply result's messages as the main program shows them, using a language table read
 * from the lang folder beside the test executable.
 */
#include "shown_messages.h"

#include "engine/apply_messages.h"
#include "file/module_path.h"
#include "engine/language_table.h"

namespace vx::testing {

std::vector<std::wstring> ShownMessages(const std::wstring& applyResult, MessageList list,
                                        const std::wstring& libraryPath, DWORD languageId) {
    CLanguageTable texts(FolderWithSlash(ModuleFileName(nullptr)) + L"lang\\");
    texts.LoadLibraryTexts(BaseNameOf(libraryPath), languageId);
    std::vector<std::wstring> shown;
    for (const ApplyMessage& message : ReadApplyResults(applyResult).messages)
        if (message.error == (list == MessageList::kErrors)) shown.push_back(TranslateApplyMessage(message, texts));
    return shown;
}

}  // namespace vx::testing
