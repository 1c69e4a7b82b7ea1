#pragma once
// Copies of the recording test program (launch_recorder.cpp) in a temporary
// folder, what they recorded, and the programs that the code under test starts.
#include <windows.h>

#include <string>
#include <vector>

#include "temp_dir.h"

namespace vx::testing {

// How long a test waits for a program it started, or that the plug-in started.
constexpr DWORD kProgramWaitMs = 10000;

// Copies the recorder to that full path (its folder must exist); false when
// it could not be copied.
bool InstallRecorder(const std::wstring& path);

// Makes the copy at that full path answer every later start whose command
// line holds `text`: with the exit code `answer` names, or, for "stay", by
// running on as a StayingProgram does. Answers added earlier come first.
bool AddRecorderAnswer(const std::wstring& program, const std::wstring& text, const std::wstring& answer);

class LaunchFolder {
public:
    const std::wstring& Path() const { return dir_.Path(); }

    // Copies the recorder to the path below the folder (subfolders are made)
    // and returns the copy's full path.
    std::wstring Install(const std::wstring& relativePath) const;
    // The command lines the copy at that full path was started with, in the
    // order they were recorded.
    static std::vector<std::wstring> Records(const std::wstring& program);

private:
    TempDir dir_;
};

// A copy of the recorder started by the test with " stay", so that it keeps
// running until this object ends it.
class StayingProgram {
public:
    explicit StayingProgram(const std::wstring& program);
    ~StayingProgram();
    StayingProgram(const StayingProgram&) = delete;
    StayingProgram& operator=(const StayingProgram&) = delete;

    // True once the program runs and has recorded its start.
    bool Running() const { return running_; }
    DWORD ProcessId() const { return started_.dwProcessId; }

private:
    PROCESS_INFORMATION started_{};
    bool running_ = false;
};

// Waits until every child process of this test process has ended, but the one
// with the given id; false when one is still running after kProgramWaitMs.
// The plug-in's apply has created its programs when it returns, so they are
// all found.
bool WaitForStartedPrograms(DWORD exceptProcessId = 0);

}  // namespace vx::testing
