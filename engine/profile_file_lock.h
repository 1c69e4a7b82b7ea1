#pragma once
// Holds a profile file against every other instance of the program in the
// logon while it is read, changed and written back, so that no change is
// lost between two instances (ten command-line applies at once each stamp
// the file). A named mutex per file: an instance that ends while it holds
// the file frees it with its end. The mutex is named after the file itself
// (its folder's volume and file id, and its long name), so that every path
// that reaches the file, through another drive letter or a share too, holds
// the same one.
#include <windows.h>

#include <string>

#include "os/handle.h"

namespace vx {

class ProfileFileLock {
public:
    // Waits up to waitMs for the file; a thread that holds it already holds it again.
    explicit ProfileFileLock(const std::wstring& path, DWORD waitMs = 60000);
    ~ProfileFileLock();
    ProfileFileLock(const ProfileFileLock&) = delete;
    ProfileFileLock& operator=(const ProfileFileLock&) = delete;

    // Another instance held the file for all of the wait. Where no mutex can
    // be made at all (the service, reading a file as its client, may not make
    // one), the file is used unheld, as by a program that knows no lock.
    bool TimedOut() const { return timedOut_; }

private:
    win::Handle mutex_;
    bool held_ = false;
    bool timedOut_ = false;
};

}  // namespace vx
