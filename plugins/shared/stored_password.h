#pragma once
// Stored-password protection, shared by the plug-ins that keep a password in
// their configuration XML: the computer name plug-in (the account that joins a
// domain) and the map drive plug-in (the login of each mapping, which it wraps
// in random characters before protecting it). That XML goes into configs.xml,
// backups.xml and the messages to the service, so the password is never
// written there in plain text: it is enciphered and written as hexadecimal
// text, and deciphered when the settings are read back.
//
// Protected text: the cipher text's bytes read as little-endian 16-bit units,
// each written as four lower-case hexadecimal digits ("%.4x"), without
// separators; its length is a multiple of 16 characters. The cipher is the
// CryptoAPI base provider's RC2 with the provider's defaults, its key derived
// from the MD5 hash of the pass phrase's UTF-16LE bytes (no terminator).
//
// The key depends on the pass phrase alone, so a text written by the main
// program in the user's account is read by the service as LocalSystem, and on
// any other machine with the same pass phrase. The pass phrase is the machine
// setting HKEY_LOCAL_MACHINE\Software\Veltrix, value "PasswordPassPhrase"
// (REG_SZ), readable by every user and the service; without it (or when it is
// empty) the program's default pass phrase applies.
//
// What this is: it keeps passwords out of plain sight in the profile files
// and the pipe. What it is not: a secret from anyone who can read the pass
// phrase (the default ships with the program; the setting is readable by every
// user of the machine), so whoever can read a profile file and the pass phrase
// can recover its passwords.
//
// The routines keep no state between calls and may run on any thread; every
// call acquires its own provider context (CRYPT_VERIFYCONTEXT: no key container
// is needed or created) and releases it before it returns.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

inline constexpr wchar_t kPassPhraseKey[] = L"Software\\Veltrix";
inline constexpr wchar_t kPassPhraseValue[] = L"PasswordPassPhrase";
inline constexpr wchar_t kDefaultPassPhrase[] = L"{7E1A93B2-64DC-4F0E-A85B-2C9D17F06E34}";

// The longest password that can be protected, in UTF-16 units.
constexpr size_t kMaxProtectedPasswordLength = 515;

// The machine's pass phrase: the setting above, or the default.
std::wstring ReadPassPhrase();

// The text becomes "%.4x" of each unit, in order.
void UnitsToHex(const wchar_t* units, size_t count, std::wstring& text);
// The text cut into groups of four hexadecimal digits from its start (a last,
// shorter group is read as well), each group one unit. False, with `units`
// emptied, when a character is not a hexadecimal digit.
bool HexToUnits(std::wstring_view text, std::vector<wchar_t>& units);

// Enciphers the password (at most kMaxProtectedPasswordLength units) into its
// protected text; false on failure, and the text is then left as it was.
bool EncryptPassword(const std::wstring& password, std::wstring& protectedText);
bool EncryptPassword(const std::wstring& password, std::wstring& protectedText, const std::wstring& passPhrase);

// Deciphers a protected text; false when it is not one (not hexadecimal, a
// length that is not whole cipher blocks, made with another pass phrase, too
// long), and the password is then left as it was.
bool DecryptPassword(const std::wstring& protectedText, std::wstring& password);
bool DecryptPassword(const std::wstring& protectedText, std::wstring& password, const std::wstring& passPhrase);

// The password of a protected text, or an empty text when it cannot be
// deciphered (what every reader of a stored password uses).
std::wstring PasswordOrEmpty(const std::wstring& protectedText);

// `count` random UTF-16 units from 1 to 65532 (never zero), to wrap a
// password in before it is protected, so that one password gives another
// protected text at each write, also at two writes within one second: they
// are drawn from the system's random generator (RtlGenRandom). None when the
// system gives no random bytes.
std::optional<std::wstring> MakeRandomText(size_t count);

}  // namespace vx
