// Applies a configuration through a plug-in library's exports in a process
// of its own, for the tests that run the plug-in under an older Windows
// version (Wine's per-program version setting):
//   default_app_apply_probe <library> <configuration file> <result file>
// The configuration file holds UTF-16 text; the result file receives the
// apply result as UTF-16 text, and stays empty when there is none. Exit code
// 0 when there was a result, 1 when there was none, 2 on a failure.
#include <windows.h>

#include <string>

#include "plugin_library.h"
#include "temp_dir.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) return 2;
    vx::testing::PluginLibrary plugin(argv[1]);
    if (!plugin.Loaded() || !plugin.GetInfo(0)) return 2;
    std::string bytes = vx::testing::ReadBytes(argv[2]);
    std::wstring config(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    std::optional<std::wstring> result = plugin.ApplyConfig(config);
    if (!vx::testing::WriteBytes(argv[3], vx::testing::Utf16Bytes(result.value_or(L"")))) return 2;
    return result ? 0 : 1;
}
