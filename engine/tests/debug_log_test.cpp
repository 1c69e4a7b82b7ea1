/*
 * Tests the debug log from both ends: which folders serve it, how one line is stamped and cut, and
 * that a client call with no server does not block. It also checks that a server writing to a temp
 * file gathers lines from several threads and from a helper process, within a byte cap. Each
 * server test calls Stop before it reads the file.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/debug_log.h"
#include "engine/debug_log_server.h"
#include "temp_dir.h"

using namespace vx;
using namespace vx::testing;

namespace {

std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

// Taken by value because CreateProcessW may write into the command-line buffer. Returns true only
// when the process starts and ends within 20 seconds; its exit code is not looked at.
bool RunAndWait(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    bool ended = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(DebugLog, ServedOnlyFromDevelopmentFolders) {
    EXPECT_TRUE(ShouldServeDebugLog(L"C:\\build\\Debug\\"));
    EXPECT_TRUE(ShouldServeDebugLog(L"C:\\Veltrix-RELEASE\\bin\\"));
    EXPECT_FALSE(ShouldServeDebugLog(L"C:\\Program Files\\Veltrix\\"));
}

TEST(DebugLog, FormatsTheLine) {
    // The fields are year, month, day of week, day, hour, minute, second and milliseconds: month
    // 12 prints as Dec, day of week 6 as Sat, and day 5 as 05.
    SYSTEMTIME t{2026, 12, 6, 5, 9, 7, 3, 0};
    EXPECT_EQ(FormatLogLine(t, L"VX: Calling service."), L"Sat Dec 05 09:07:03 2026 VX: Calling service.\n");
    EXPECT_EQ(FormatLogLine(t, L"ends\n"), L"Sat Dec 05 09:07:03 2026 ends\n");
    std::wstring longLine = FormatLogLine(t, std::wstring(10000, L'x'));
    EXPECT_EQ(longLine.size(), kDebugLogLineChars - 1);
    EXPECT_EQ(longLine.back(), L'\n');
}

TEST(DebugLog, WithoutAServerACallReturnsAtOnce) {
    ULONGLONG start = GetTickCount64();
    CDebugLog().Print(L"VX: nobody listens");
    EXPECT_LT(GetTickCount64() - start, 400u) << "must not wait for a server that does not exist";
}

TEST(DebugLog, LinesFromThreadsAndAnotherProcessAllArrive) {
    TempDir dir;
    const std::wstring file = dir.File(L"debug_log.txt");
    ASSERT_TRUE(WriteBytes(file, "old content\n"));
    CDebugLogServer server;
    ASSERT_EQ(server.Start(file), 1);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 10; ++i) CDebugLog().Print(L"VX: thread %d line %d %s", t, i, L"wide");
        });
    ASSERT_TRUE(RunAndWait(L"\"" + BesideThisProgram(L"engine_log_client.exe") + L"\" 10"));
    for (auto& thread : threads) thread.join();
    server.Stop();

    std::vector<std::string> lines = Lines(ReadBytes(file));
    // 4 threads times 10 lines, plus the helper's 10, make 50. The earlier old content line must
    // be gone, since it would be a 51st line and fail the format.
    EXPECT_EQ(lines.size(), 50u);
    const std::regex format(R"((Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d\d \d\d:\d\d:\d\d \d{4} VX: (thread \d line \d wide|process line \d))");
    int fromProcess = 0;
    for (const auto& line : lines) {
        EXPECT_TRUE(std::regex_match(line, format)) << line;
        if (line.find("process line") != std::string::npos) ++fromProcess;
    }
    EXPECT_EQ(fromProcess, 10);
}

TEST(DebugLog, TheFileStopsGrowingAtItsCap) {
    TempDir dir;
    CDebugLogServer server;
    ASSERT_EQ(server.Start(dir.File(L"debug_log.txt"), 100), 1);
    for (int i = 0; i < 5; ++i) CDebugLog().Print(L"VX: line %d", i);
    server.Stop();
    std::string bytes = ReadBytes(dir.File(L"debug_log.txt"));
    EXPECT_LE(bytes.size(), 100u);
    EXPECT_EQ(Lines(bytes).size(), 2u) << "whole lines only";
}
