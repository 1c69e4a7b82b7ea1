#pragma once
// Paths of the settings that the browser plug-ins' shared pages edit, in
// their configuration store (config_store.h).
namespace vx {

// The general page.
inline constexpr wchar_t kGeneralProfilesPath[] = L"general/profiles_path";
inline constexpr wchar_t kGeneralHomePage[] = L"general/home_page";
inline constexpr wchar_t kGeneralSetHomePage[] = L"general/set_home_page";
inline constexpr wchar_t kBlankPage[] = L"about:blank";

// The advanced proxy dialog (the SOCKS server's path is the layout's, see
// advanced_proxy_dialog.h).
inline constexpr wchar_t kProxyHttpServer[] = L"proxy/http/server";
inline constexpr wchar_t kProxyHttpPort[] = L"proxy/http/port";
inline constexpr wchar_t kProxyHttpsServer[] = L"proxy/https/server";
inline constexpr wchar_t kProxyHttpsPort[] = L"proxy/https/port";
inline constexpr wchar_t kProxyFtpServer[] = L"proxy/ftp/server";
inline constexpr wchar_t kProxyFtpPort[] = L"proxy/ftp/port";
inline constexpr wchar_t kProxySocksServer[] = L"proxy/socks/server";
inline constexpr wchar_t kProxySocksPort[] = L"proxy/socks/port";
inline constexpr wchar_t kProxyUseSame[] = L"proxy/use_same";
inline constexpr wchar_t kProxyExceptionsEnable[] = L"proxy/exceptions/enable";
inline constexpr wchar_t kProxyExceptionsList[] = L"proxy/exceptions/list";

}  // namespace vx
