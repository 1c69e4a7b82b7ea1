#include "autorun_launch.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include "file/module_path.h"
#include "temp_dir.h"

namespace vx {
namespace {

using testing::TempDir;

TEST(AutorunLaunch, TheFileNameIsWhatFollowsTheLastBackslash) {
    struct Case {
        const wchar_t* path;
        const wchar_t* fileName;
    };
    const Case cases[] = {
        {L"C:\\Program Files\\Tool\\tool.exe", L"tool.exe"},
        {L"notepad.exe", L"notepad.exe"},
        {L"C:\\Tools\\", L""},
        {L"", L""},
        {L"\"C:\\Program Files\\Tool\\tool.exe\"", L"tool.exe"},
        {L"\"tool.exe\"", L"tool.exe"},
        {L"\"C:\\Tools\\tool.exe", L"tool.exe"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgramFileName(c.path), c.fileName) << c.path;
}

TEST(AutorunLaunch, TheCommandLineIsThePathABlankAndTheParameters) {
    TempDir dir;
    const std::wstring blanks = dir.File(L"with blank.exe");
    const std::wstring plain = dir.File(L"plain.exe");
    ASSERT_TRUE(testing::WriteBytes(blanks, "x"));
    ASSERT_TRUE(testing::WriteBytes(plain, "x"));
    struct Case {
        std::wstring path;
        std::wstring parameters;
        std::wstring line;
    };
    const Case cases[] = {
        {plain, L"-a \"b c\"", plain + L" -a \"b c\""},
        {plain, L"", plain + L" "},
        // A path with a blank is quoted, whether it names a file or not: a
        // missing program must fail rather than start "C:\tools\dir.exe" ...
        {blanks, L"x", L"\"" + blanks + L"\" x"},
        {L"C:\\tools\\dir with space\\missing.exe", L"", L"\"C:\\tools\\dir with space\\missing.exe\" "},
        {L"C:\\tools\\tab\tmissing.exe", L"-x", L"\"C:\\tools\\tab\tmissing.exe\" -x"},
        // ... but not twice.
        {L"\"" + blanks + L"\"", L"x", L"\"" + blanks + L"\" x"},
        {L"notepad", L"", L"notepad "},
    };
    for (const Case& c : cases) {
        std::optional<std::wstring> line = BuildCommandLine({c.path, c.parameters, 1, 1, 1});
        ASSERT_TRUE(line) << c.path;
        EXPECT_EQ(*line, c.line);
    }
}

// No file name holds a quote: one inside a path would end the program's name
// on the command line and hand the rest of the path to it as arguments.
TEST(AutorunLaunch, APathHoldingAQuoteFormsNoLine) {
    struct Case {
        const wchar_t* path;
        bool holdsQuote;
    };
    const Case cases[] = {
        {L"C:\\tools\\rec.exe\" -x \"", true},
        {L"\"C:\\tools\\rec.exe\" -x \"", true},
        {L"\"C:\\tools\\rec.exe\" -x", true},
        {L"C:\\to\"ols\\rec.exe", true},
        {L"\"C:\\tools\\rec.exe", true},
        {L"C:\\tools\\rec.exe\"", true},
        {L"\"", true},
        {L"\"\"\"", true},
        {L"\"C:\\Program Files\\rec.exe\"", false},
        {L"\"\"", false},
        {L"C:\\tools\\rec.exe", false},
        {L"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathHoldsQuote(c.path), c.holdsQuote) << ::testing::PrintToString(std::wstring(c.path));
        EXPECT_EQ(BuildCommandLine({c.path, L"-y", 1, 1, 1}).has_value(), !c.holdsQuote)
            << ::testing::PrintToString(std::wstring(c.path));
    }
}

TEST(AutorunLaunch, ALineThatDoesNotFitItsBufferIsNotFormed) {
    const std::wstring path = L"C:\\tool.exe";
    const size_t fits = kCommandLineBufferChars - 1 - path.size() - 1;
    std::optional<std::wstring> longest = BuildCommandLine({path, std::wstring(fits, L'a'), 1, 1, 1});
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->size(), kCommandLineBufferChars - 1);
    EXPECT_FALSE(BuildCommandLine({path, std::wstring(fits + 1, L'a'), 1, 1, 1}));

    // The quotes a path gets count too.
    TempDir dir;
    const std::wstring blanks = dir.File(L"with blank.exe");
    ASSERT_TRUE(testing::WriteBytes(blanks, "x"));
    const size_t unquotedFits = kCommandLineBufferChars - 1 - blanks.size() - 1;
    EXPECT_FALSE(BuildCommandLine({blanks, std::wstring(unquotedFits, L'a'), 1, 1, 1}));
    EXPECT_TRUE(BuildCommandLine({blanks, std::wstring(unquotedFits - 2, L'a'), 1, 1, 1}));
}

// The snapshot holds this test process, owned by the calling user.
TEST(AutorunLaunch, TheSnapshotHoldsThisProcessWithItsOwnerAndImagePath) {
    CProcessList processes;
    const _PROCESS_INFORMATION_EX* self = nullptr;
    for (const _PROCESS_INFORMATION_EX& info : processes.Processes())
        if (info.process.th32ProcessID == GetCurrentProcessId()) self = &info;
    ASSERT_NE(self, nullptr);
    const std::wstring ownPath = ModuleFileName(nullptr);
    EXPECT_EQ(std::wstring(self->process.szExeFile), ownPath.substr(ownPath.rfind(L'\\') + 1));
    EXPECT_TRUE(CompareStringOrdinal(self->image_path.c_str(), -1, ownPath.c_str(), -1, TRUE) == CSTR_EQUAL)
        << self->image_path;
    std::wstring account;
    ASSERT_TRUE(AccountNameOf(self->Owner(), account));
    EXPECT_FALSE(account.empty());
    EXPECT_EQ(account, CurrentUserName());

    _PROCESS_INFORMATION_EX copy = *self;
    EXPECT_NE(copy.Owner(), self->Owner());
    EXPECT_TRUE(EqualSid(copy.Owner(), self->Owner()));
}

// Wine runs every process under one account: the processes of other accounts
// are made by hand here, with real SIDs that the system looks up.
class ProcessOwners : public ::testing::Test {
protected:
    static std::vector<BYTE> Sid(const wchar_t* text) {
        PSID sid = nullptr;
        if (!ConvertStringSidToSidW(text, &sid)) return {};
        std::vector<BYTE> bytes(static_cast<BYTE*>(sid), static_cast<BYTE*>(sid) + GetLengthSid(sid));
        LocalFree(sid);
        return bytes;
    }

    static std::vector<BYTE> OwnSid() {
        const CProcessList processes;
        for (const _PROCESS_INFORMATION_EX& info : processes.Processes())
            if (info.process.th32ProcessID == GetCurrentProcessId()) return info.owner;
        return {};
    }

    static _PROCESS_INFORMATION_EX Process(const wchar_t* exeFile, std::vector<BYTE> owner) {
        _PROCESS_INFORMATION_EX info;
        info.process.dwSize = sizeof info.process;
        wcscpy_s(info.process.szExeFile, exeFile);
        info.owner = std::move(owner);
        return info;
    }

    const std::wstring user = CurrentUserName();
    const std::vector<BYTE> own = OwnSid();
    const std::vector<BYTE> system = Sid(L"S-1-5-18");
    const std::vector<BYTE> unknown = Sid(L"S-1-5-21-1111-2222-3333-4444");
};

TEST_F(ProcessOwners, OnlyTheUsersOwnProcessesOrOnesOfAnUnknownAccountHoldBackAStart) {
    ASSERT_FALSE(user.empty());
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(system.empty());
    struct Case {
        const wchar_t* name;
        std::vector<_PROCESS_INFORMATION_EX> processes;
        bool running;
    };
    const Case cases[] = {
        {L"the user's own", {Process(L"Tool.EXE", own)}, true},
        {L"another account's", {Process(L"tool.exe", system)}, false},
        {L"an account that cannot be looked up", {Process(L"tool.exe", unknown)}, true},
        {L"one without owner", {Process(L"tool.exe", {})}, false},
        {L"another program's", {Process(L"tool2.exe", own), Process(L"tool", own)}, false},
        {L"the user's among others", {Process(L"tool.exe", system), Process(L"tool.exe", own)}, true},
        {L"none", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRunningForUser(L"tool.exe", CProcessList(c.processes), user), c.running) << c.name;
}

TEST_F(ProcessOwners, TheUserNameIsComparedWithoutRegardToCase) {
    CProcessList processes({Process(L"tool.exe", own)});
    std::wstring upper = user;
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    EXPECT_TRUE(IsRunningForUser(L"tool.exe", processes, upper));
    EXPECT_FALSE(IsRunningForUser(L"tool.exe", processes, user + L"x"));
}

}  // namespace
}  // namespace vx
