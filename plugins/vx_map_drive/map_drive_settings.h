#pragma once
// The map drive plug-in's records and what follows from them without asking
// the system: their configuration XML and the choice of a free drive letter.
//
// Configuration XML (every element written for every mapping):
//   <plugin><mappings><unmap_current_drives>0</unmap_current_drives>
//   <mapping><letter>X:</letter><path>\\server\folder</path>
//   <letter_choose_mode>0</letter_choose_mode><enabled>1</enabled><mount>1</mount>
//   <use_login>1</use_login><login>domain\user</login><password>(protected)</password>
//   </mapping>...</mappings></plugin>
// The password is wrapped in random characters and protected (stored_password.h);
// it is left out when it cannot be protected. The same format carries the
// settings, the backup and the detected mappings.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace vx {

// How a mapping's drive letter is chosen.
enum LetterChooseMode { kFixedLetter = 0, kFirstFreeFromA = 1, kFirstFreeFromZ = 2 };

// One mapped network drive.
struct DRIVE_MAPPINGS {
    int enabled = 1;     // 0: ignored by apply and summary (the row's check box)
    int mount = 1;       // 1: connect the letter; 0: disconnect it
    std::wstring path;   // \\server\folder
    std::wstring letter;  // "X:"; empty for an automatic letter
    int letter_choose_mode = kFixedLetter;
    int use_login = 0;   // 1: connect with the account below and save its credentials
    std::wstring login;  // domain\login
    std::wstring password;  // plain while in memory only

    friend bool operator==(const DRIVE_MAPPINGS&, const DRIVE_MAPPINGS&) = default;
};

using MappingList = std::vector<DRIVE_MAPPINGS>;

// The formatted configuration XML of the flag and the mappings (no declaration).
std::wstring WriteSettingsXml(int unmapCurrentDrives, const MappingList& mappings);

// Empties the list and reads every `mapping` of the top element's `mappings`
// child in document order; `unmapCurrentDrives` is set only when its element
// is there. Missing or empty numbers keep the record's defaults; `login` and
// `password` are read only with a `use_login` element, and a password that
// cannot be deciphered reads empty. False, with the list empty, when the text
// does not parse or has no `mappings`.
bool ReadSettingsXml(const wchar_t* xml, int& unmapCurrentDrives, MappingList& mappings);

// The letters taken for an automatic letter: letter and colon of every drive
// in the mask (bit 0 = A), then every record's letter text whatever its flags
// (an empty one left out).
std::vector<std::wstring> LettersInUse(DWORD logicalDrives, const MappingList& records);

// The first letter ("X:") that is not in use, from A: to Z: for
// kFirstFreeFromA and from Z: to A: for any other mode; none when all are.
std::optional<std::wstring> FirstFreeLetter(int mode, const std::vector<std::wstring>& inUse);

}  // namespace vx
