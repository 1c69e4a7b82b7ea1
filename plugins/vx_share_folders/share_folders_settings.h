#pragma once
// The share folders plug-in's records and their configuration XML.
//
// Configuration XML (every element written for every share):
//   <plugin><shares><stop_sharing_other>1</stop_sharing_other>
//   <share><name>Data</name><path>C:\Data</path><descr>Team files</descr><enabled>1</enabled>
//   <permissions><permission><user>Everyone</user><flags>1</flags><enabled>1</enabled></permission>
//   </permissions></share>...</shares></plugin>
// A backup marks a share that is to stop being shared with <add>0</add> after
// `enabled`; without it a share is shared.
#include <optional>
#include <string>
#include <vector>

namespace vx {

// Rights of a permission entry.
enum SharePermissionFlags { kShareRead = 1, kShareWrite = 2 };

// One account's rights on a share and on its folder.
struct SHARE_PERMISSION {
    int enabled = 1;    // the row's check box: 0 leaves the entry out
    std::wstring user;  // an account name as LookupAccountNameW takes it
    int flags = 0;      // kShareRead | kShareWrite

    friend bool operator==(const SHARE_PERMISSION&, const SHARE_PERMISSION&) = default;
};

// One shared folder.
struct SHARED_RESOURCE {
    int add = 1;      // 1: share the folder; 0: stop sharing it (backups only)
    int enabled = 1;  // 0: ignored by apply and summary (the row's check box)
    std::wstring name;
    std::wstring descr;
    std::wstring path;
    std::vector<SHARE_PERMISSION> permissions;  // in the user's order

    friend bool operator==(const SHARED_RESOURCE&, const SHARED_RESOURCE&) = default;
};

using ShareList = std::vector<SHARED_RESOURCE>;

// The formatted configuration XML of the flag and the shares (no declaration).
std::wstring WriteSettingsXml(int stopSharingOther, const ShareList& shares);

// Empties the list and reads every `share` of the top element's `shares`
// child in document order; `stopSharingOther` is set only when its element is
// there. An empty or unreadable text is a configuration without shares.
// Missing or empty numbers keep the defaults. False, with the list empty, for
// a document without `shares`.
bool ReadSettingsXml(const wchar_t* xml, int& stopSharingOther, ShareList& shares);

// The share name a browsed folder suggests: the text after its last
// backslash (empty for a drive root), or none without a backslash.
std::optional<std::wstring> ShareNameOfFolder(const std::wstring& folder);

// The access mask of an entry's rights, on the share and on its folder:
// read gives GENERIC_READ | GENERIC_EXECUTE, write adds GENERIC_WRITE | DELETE.
unsigned long AccessMaskOfFlags(int flags);
// The rights an access mask grants: read for any bit of read data, read
// attributes or extended attributes (or GENERIC_READ, GENERIC_ALL), write for
// any bit of write or append data, write attributes or extended attributes
// (or GENERIC_WRITE, GENERIC_ALL).
int FlagsOfAccessMask(unsigned long mask);

}  // namespace vx
