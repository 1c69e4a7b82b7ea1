/*
 * Handles copies of the built test plug-in in a test folder. InstallTestPlugin copies the library
 * as <name>.dll and can write <name>.answers.xml beside it, which WriteTestPluginAnswers can later
 * overwrite. ReadTestPluginLog turns the <name>.log that the copy writes into calls, and CallsOf
 * filters those calls by export name. A test installs a copy, lets the host call it, then reads
 * the log.
 */
#include "test_plugin_files.h"

#include <windows.h>

#include "temp_dir.h"
#include "test_plugin_log.h"

namespace vx::testing {

std::wstring BuiltTestPluginPath() { return WindowsPathOfBuilt(VX_TEST_PLUGIN_FILE); }

std::wstring InstallTestPlugin(const std::wstring& folder, std::wstring_view name, std::string_view answersXml) {
    std::wstring library = folder + std::wstring(name) + L".dll";
    // FALSE lets the copy overwrite a library of the same name, so a test can install the same
    // name again.
    if (!CopyFileW(BuiltTestPluginPath().c_str(), library.c_str(), FALSE)) return {};
    // Empty answers write no file, so an answers file already in the folder stays as it was.
    if (!answersXml.empty() && !WriteTestPluginAnswers(folder, name, answersXml)) return {};
    return library;
}

bool WriteTestPluginAnswers(const std::wstring& folder, std::wstring_view name, std::string_view answersXml) {
    // The UTF-8 byte order mark goes before the given bytes, which are written unchanged.
    return WriteBytes(folder + std::wstring(name) + L".answers.xml", "\xEF\xBB\xBF" + std::string(answersXml));
}

std::vector<TestPluginCall> ReadTestPluginLog(const std::wstring& folder, std::wstring_view name) {
    std::string bytes = ReadBytes(folder + std::wstring(name) + L".log");
    std::vector<TestPluginCall> calls;
    // Only lines ended by '\n' are taken, so a line still being written at the end of the file is
    // skipped; a line with fewer than the four fixed fields is dropped too.
    for (size_t start = 0, end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        std::vector<std::wstring> fields = ParseLogLine(std::string_view(bytes).substr(start, end - start));
        if (fields.size() < 4) continue;
        // Fields in order are call, program, "com" or anything else for false, and the performance
        // counter as a base-10 number; any fields after these four are the arguments.
        TestPluginCall call{fields[0], fields[1], fields[2] == L"com", wcstoll(fields[3].c_str(), nullptr, 10), {}};
        call.arguments.assign(fields.begin() + 4, fields.end());
        calls.push_back(std::move(call));
    }
    return calls;
}

std::vector<TestPluginCall> CallsOf(const std::vector<TestPluginCall>& log, std::wstring_view call) {
    std::vector<TestPluginCall> found;
    for (const auto& entry : log)
        if (entry.call == call) found.push_back(entry);
    return found;
}

}  // namespace vx::testing
