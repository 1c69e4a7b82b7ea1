/*
 * Moves the password between the store, which keeps it plain, and the XML, which holds it
 * protected, and compares network names without letter case.
 */
#include "computer_name_settings.h"

#include <windows.h>

#include "stored_password.h"
#include "text/text_compare.h"

namespace vx {

void LoadWithPlainPassword(CConfigStore& store, const wchar_t* xml) {
    store.Load(xml);
    // The text is loaded again on its own to tell whether it holds a password itself, since the
    // main store may keep one from an earlier load.
    CConfigStore given;
    given.Load(xml);
    auto password = given.Values().find(kPasswordPath);
    if (password == given.Values().end()) return;
    store.SetString(kPasswordPath, password->second.empty() ? std::wstring() : PasswordOrEmpty(password->second));
}

std::wstring XmlWithProtectedPassword(CConfigStore& store) {
    const std::wstring plain = store.GetString(kPasswordPath);
    std::wstring stored;
    // If the password cannot be protected, an empty one is written rather than the plain text.
    if (!plain.empty() && !EncryptPassword(plain, stored)) stored.clear();
    store.SetString(kPasswordPath, stored);
    std::wstring xml = store.ToXml();
    // After the XML is taken, the plain password is put back, so the store is unchanged for the
    // caller.
    store.SetString(kPasswordPath, plain);
    return xml;
}

bool SameNetworkName(const std::wstring& a, const std::wstring& b) {
    return EqualsIgnoringCase(a, b);
}

}  // namespace vx
