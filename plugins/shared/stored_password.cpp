/*
 * Enciphers passwords into hexadecimal text and back. Each call takes the machine's pass phrase
 * unless one is given, and derives an RC2 key from its MD5 hash in a PassPhraseKey. It then runs
 * the cipher in place in a WorkBuffer and turns the cipher bytes into four hex digits per unit
 * (UnitsToHex), or back (HexToUnits). Both objects release their handles or wipe their bytes when
 * they go out of scope.
 */
#include "stored_password.h"

#include <ntsecapi.h>
#include <wincrypt.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwchar>

#include "os/reg_key.h"

namespace vx {
namespace {

// The work buffer: the cipher is told that kCipherBytes of it are available,
// so that the plain text of the longest password fits with its padding.
constexpr size_t kWorkUnits = 1032;
// A password of at most 515 units is 1030 bytes, which padding takes to the next 8-byte block,
// 1032; the buffer's 1032 units also hold the 2064 bytes of the longest cipher text to decipher.
constexpr DWORD kCipherBytes = 1032;

// The buffer the plain text passes through, wiped when it goes.
class WorkBuffer {
public:
    WorkBuffer() { units_.fill(L'\0'); }
    ~WorkBuffer() { SecureZeroMemory(units_.data(), sizeof units_); }
    WorkBuffer(const WorkBuffer&) = delete;
    WorkBuffer& operator=(const WorkBuffer&) = delete;

    wchar_t* Units() { return units_.data(); }
    BYTE* Bytes() { return reinterpret_cast<BYTE*>(units_.data()); }

private:
    std::array<wchar_t, kWorkUnits> units_;
};

// A provider context with the RC2 key of a pass phrase, released with this object.
class PassPhraseKey {
public:
    explicit PassPhraseKey(const std::wstring& passPhrase) {
        // CRYPT_VERIFYCONTEXT needs no key container; on failure both handles stay zero, so Get
        // gives null.
        if (!CryptAcquireContextW(&provider_, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) {
            provider_ = 0;
            return;
        }
        HCRYPTHASH hash = 0;
        if (!CryptCreateHash(provider_, CALG_MD5, 0, 0, &hash)) return;
        // Hashes the pass phrase's UTF-16 bytes without a terminator; the key is derived only when
        // hashing succeeds, and the hash is destroyed either way.
        if (CryptHashData(hash, reinterpret_cast<const BYTE*>(passPhrase.data()),
                          static_cast<DWORD>(passPhrase.size() * sizeof(wchar_t)), 0) &&
            !CryptDeriveKey(provider_, CALG_RC2, hash, 0, &key_))
            key_ = 0;
        CryptDestroyHash(hash);
    }
    ~PassPhraseKey() {
        if (key_) CryptDestroyKey(key_);
        if (provider_) CryptReleaseContext(provider_, 0);
    }
    PassPhraseKey(const PassPhraseKey&) = delete;
    PassPhraseKey& operator=(const PassPhraseKey&) = delete;

    // Null when the context, the hash or the key could not be made.
    HCRYPTKEY Get() const { return key_; }

private:
    HCRYPTPROV provider_ = 0;
    HCRYPTKEY key_ = 0;
};

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

}  // namespace

std::wstring ReadPassPhrase() {
    vx::win::RegKey key;
    std::wstring passPhrase;
    // A missing key or value, or an empty value, gives the default pass phrase.
    if (key.Open(HKEY_LOCAL_MACHINE, kPassPhraseKey, KEY_QUERY_VALUE) != ERROR_SUCCESS ||
        key.QueryString(kPassPhraseValue, passPhrase) != ERROR_SUCCESS || passPhrase.empty())
        return kDefaultPassPhrase;
    return passPhrase;
}

void UnitsToHex(const wchar_t* units, size_t count, std::wstring& text) {
    text.clear();
    text.reserve(count * 4);
    // Room for four digits and a terminator; %.4x zero-pads, so 0x00af gives "00af".
    wchar_t group[8];
    for (size_t i = 0; i < count; ++i) {
        std::swprintf(group, 8, L"%.4x", static_cast<unsigned>(units[i]));
        text += group;
    }
}

bool HexToUnits(std::wstring_view text, std::vector<wchar_t>& units) {
    units.clear();
    // Groups start every four characters and substr shortens the last one, so "beef12" gives
    // 0xBEEF, then 0x12.
    for (size_t start = 0; start < text.size(); start += 4) {
        unsigned value = 0;
        for (wchar_t c : text.substr(start, 4)) {
            int digit = HexDigit(c);
            if (digit < 0) {
                units.clear();
                return false;
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        units.push_back(static_cast<wchar_t>(value & 0xFFFF));
    }
    return true;
}

bool EncryptPassword(const std::wstring& password, std::wstring& protectedText) {
    return EncryptPassword(password, protectedText, ReadPassPhrase());
}

bool EncryptPassword(const std::wstring& password, std::wstring& protectedText, const std::wstring& passPhrase) {
    if (password.size() > kMaxProtectedPasswordLength) return false;
    PassPhraseKey key(passPhrase);
    if (!key.Get()) return false;
    WorkBuffer buffer;
    password.copy(buffer.Units(), password.size());
    DWORD length = static_cast<DWORD>(password.size() * sizeof(wchar_t));
    // TRUE pads the last block: "Secret-1", 16 bytes, becomes 24 cipher bytes, which is 12 units
    // or 48 digits; the empty password gives one 8-byte block, 16 digits.
    if (!CryptEncrypt(key.Get(), 0, TRUE, 0, buffer.Bytes(), &length, kCipherBytes)) return false;
    // The text is written only after the cipher succeeds, so a failure leaves it as it was.
    UnitsToHex(buffer.Units(), length / sizeof(wchar_t), protectedText);
    return true;
}

bool DecryptPassword(const std::wstring& protectedText, std::wstring& password) {
    return DecryptPassword(protectedText, password, ReadPassPhrase());
}

bool DecryptPassword(const std::wstring& protectedText, std::wstring& password, const std::wstring& passPhrase) {
    std::vector<wchar_t> units;
    // Bad digits, no units, or more units than the buffer holds fail before any key is made.
    if (!HexToUnits(protectedText, units) || units.empty() || units.size() > kWorkUnits) return false;
    PassPhraseKey key(passPhrase);
    if (!key.Get()) return false;
    WorkBuffer buffer;
    std::copy(units.begin(), units.end(), buffer.Units());
    DWORD length = static_cast<DWORD>(units.size() * sizeof(wchar_t));
    // Fails when the bytes are not whole blocks or the padding does not check; the password is
    // assigned only afterwards.
    if (!CryptDecrypt(key.Get(), 0, TRUE, 0, buffer.Bytes(), &length)) return false;
    // The plain text ends at its first zero unit, or with the deciphered bytes.
    password.assign(buffer.Units(), wcsnlen(buffer.Units(), length / sizeof(wchar_t)));
    return true;
}

std::wstring PasswordOrEmpty(const std::wstring& protectedText) {
    std::wstring password;
    if (!DecryptPassword(protectedText, password)) return std::wstring();
    return password;
}

std::optional<std::wstring> MakeRandomText(size_t count) {
    // The units a wrapping may hold: 1 to 65532.
    constexpr uint32_t kUnitValues = 65532;
    std::vector<uint32_t> draws(count);
    if (count > 0 && !RtlGenRandom(draws.data(), static_cast<ULONG>(count * sizeof(uint32_t)))) return std::nullopt;
    std::wstring text;
    // draw % 65532 runs from 0 to 65531, so each unit is 1 to 65532; a draw of 65532 gives 1.
    for (uint32_t draw : draws) text += static_cast<wchar_t>(1 + draw % kUnitValues);
    SecureZeroMemory(draws.data(), draws.size() * sizeof(uint32_t));
    return text;
}

}  // namespace vx
