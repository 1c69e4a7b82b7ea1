#pragma once
// The program's English texts where a language table of this bench finds
// them: lang\1033\<the bench's own name>.xml in the folder given.
#include <windows.h>

#include <string>

#include "file/module_path.h"
#include "temp_dir.h"

namespace vx::bench {

// The folder, for CLanguageTable.
inline std::wstring InstallEnglishProgramTexts(const vx::testing::TempDir& languages) {
    CreateDirectoryW(languages.File(L"1033").c_str(), nullptr);
    vx::testing::WriteBytes(languages.File(L"1033\\") + vx::BaseNameOf(vx::ModuleFileName(nullptr)) + L".xml",
                            vx::testing::ReadBytes(std::wstring(VX_DATA_DIR) + L"lang\\1033\\Veltrix.xml"));
    return languages.Path();
}

}  // namespace vx::bench
