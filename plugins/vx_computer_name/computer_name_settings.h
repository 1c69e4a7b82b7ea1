#pragma once
// The computer name plug-in's settings: the paths of its values in the
// configuration store, and the password that stands protected in its XML.
//
// Configuration XML (each value in a CDATA section):
//   <plugin><name><change>1</change><name>PC-1</name></name>
//   <membership><change>1</change><domain>CORP<account>1</account>
//   <login>CORP\joiner</login><password>protected text</password></domain>
//   <workgroup>HOME</workgroup><type>1</type></membership></plugin>
// type 1 joins the domain, 0 the workgroup. The password is never written in
// plain text: the store keeps it plain while the plug-in works with it, its
// XML holds the protected text (stored_password.h), and an empty password
// stays empty.
#include <string>

#include "plugin_sdk/config_store.h"

namespace vx {

inline constexpr wchar_t kNameChangePath[] = L"name/change";
inline constexpr wchar_t kNamePath[] = L"name/name";
inline constexpr wchar_t kMembershipChangePath[] = L"membership/change";
inline constexpr wchar_t kDomainPath[] = L"membership/domain";
inline constexpr wchar_t kWorkgroupPath[] = L"membership/workgroup";
inline constexpr wchar_t kMembershipTypePath[] = L"membership/type";
// The kinds of membership/type; the apply joins a domain for any number but 0.
enum MembershipType : int { kJoinWorkgroup = 0, kJoinDomain = 1 };
inline constexpr wchar_t kAccountPath[] = L"membership/domain/account";
inline constexpr wchar_t kLoginPath[] = L"membership/domain/login";
inline constexpr wchar_t kPasswordPath[] = L"membership/domain/password";

// Loads a configuration XML into the store (CConfigStore::Load) and
// deciphers the password that the text holds into the store; a password that
// cannot be deciphered reads empty. A text without a password leaves the
// store's password as it was.
void LoadWithPlainPassword(CConfigStore& store, const wchar_t* xml);

// The store's XML with its password protected (always present, empty when
// there is none or it cannot be protected); the store keeps the plain password.
std::wstring XmlWithProtectedPassword(CConfigStore& store);

// Computer, domain and workgroup names are the same whatever their letter case.
bool SameNetworkName(const std::wstring& a, const std::wstring& b);

}  // namespace vx
