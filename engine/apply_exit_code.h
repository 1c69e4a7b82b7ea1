#pragma once
// Exit codes of Veltrix.exe -apply, so that scripts can tell what happened
// (README.md lists them). When several things went wrong, the first in
// the order of the apply is given: the service's part, the plug-ins' errors,
// then the stamp.
namespace vx {

enum ApplyExitCode : int {
    kApplyDone = 0,                // applied and stamped
    kApplyProfileNotFound = 1,     // the profile file holds no profile of that name
    kApplyFileMissing = 2,         // no profile file there
    kApplyFileInUse = 3,           // another program holds the profile file
    kApplyFileIsFolder = 4,        // the profile file's path names a folder
    kApplyFileNotReadable = 5,     // the profile file may not be read
    kApplyFileTooLarge = 6,        // the profile file is too large to be read
    kApplyFileNotProfiles = 7,     // the profile file is no profile file (it does not parse)
    kApplyNoSkin = 8,              // no skin for the progress window: nothing applied
    kApplyServiceFailed = 9,       // the service took the request but did not apply its part
    kApplyStampReadOnly = 10,      // applied; the stamp was not saved: the file is read-only
    kApplyStampNotSaved = 11,      // applied; the stamp was not saved: the file could not be read again or written
                                   // (or would have grown past what can be read back; it is as it was)
    kApplyPluginError = 12,        // applied; a plug-in reported an error, or its result could not be read (the rest was applied)
    kApplyServiceNotReached = 13,  // the service is installed but was not reached: the SYSTEM part was not applied
    kApplyShortcutNotRead = 14,    // the file given is no profile shortcut that can be read: nothing applied
};

}  // namespace vx
