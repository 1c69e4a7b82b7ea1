// A password protected by the main program in the user's account is
// deciphered by the service, through profiles that Veltrix.exe applies from
// its command line: first with no service to answer (the SYSTEM plug-in then
// runs in Veltrix.exe), then through VXService.exe installed and started from
// the same program folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "built_path.h"
#include "program_folder.h"
#include "service_control.h"
#include "service_requests.h"
#include "temp_dir.h"
#include "text/text_encoding.h"

namespace vx::testing {
namespace {

constexpr wchar_t kWitnessPid[] = L"{6C1D2B0E-4F37-4B8A-9E51-0D7A3C9F2E18}";

std::wstring WitnessPart(const wchar_t* element, const std::wstring& text) {
    return std::wstring(L"<plugins><plugin><pid>") + kWitnessPid + L"</pid><enabled>1</enabled><" + element + L">" +
           text + L"</" + element + L"></plugin></plugins>";
}

// The witness's lines: program, tab, result.
std::vector<std::wstring> WitnessLines(const std::wstring& witness) {
    std::wstring text = Utf8ToWide(ReadBytes(witness + L".txt"));
    std::vector<std::wstring> lines;
    for (size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(StoredPasswordAcrossPrograms, ATextWrittenByVeltrixIsReadByTheServiceAsSystem) {
    ProgramFolder folder;
    ASSERT_TRUE(CopyFileW(WindowsPathOfBuilt(VXSERVICE_EXE).c_str(), folder.File(L"VXService.exe").c_str(), FALSE));
    const std::wstring witness = folder.PluginsFolder() + L"vx_password_witness.dll";
    ASSERT_TRUE(CopyFileW(WindowsPathOfBuilt(VX_PASSWORD_WITNESS_DLL).c_str(), witness.c_str(), FALSE));
    const std::wstring profiles = folder.File(L"configs.xml");
    ASSERT_TRUE(WriteProfileFile(profiles, L"Write", WitnessPart(L"protect", L"Secret-1")));
    RemoveServiceLeftover();

    ASSERT_EQ(folder.RunVeltrix(L"-apply \"Write\" -config \"" + profiles + L"\""), 0);
    std::vector<std::wstring> lines = WitnessLines(witness);
    ASSERT_EQ(lines.size(), 1u);
    const std::wstring written = L"Veltrix.exe\te1cf4ae0e0361b745b2f3d97000a009a122fea37f652dadb";
    ASSERT_EQ(lines[0], written);

    const std::wstring protectedText = lines[0].substr(lines[0].find(L'\t') + 1);
    ASSERT_TRUE(WriteProfileFile(profiles, L"Read", WitnessPart(L"reveal", protectedText)));
    {
        InstalledService service(folder.File(L"VXService.exe"));
        ASSERT_TRUE(service.Serving());
        EXPECT_EQ(folder.RunVeltrix(L"-apply \"Read\" -config \"" + profiles + L"\""), 0);
    }
    EXPECT_EQ(WitnessLines(witness), (std::vector<std::wstring>{written, L"VXService.exe\tSecret-1"}));
}

}  // namespace
}  // namespace vx::testing
