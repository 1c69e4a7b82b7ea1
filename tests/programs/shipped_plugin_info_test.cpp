// What every shipped plug-in library says of itself through PluginGetInfo, the
// whole text: its identity, and the name and description of its page in the
// language asked for, from its language files (copied beside this test, the host).
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <regex>
#include <set>
#include <string>

#include "built_path.h"
#include "plugin_library.h"
#include "temp_dir.h"
#include "text/text_encoding.h"

using namespace vx::testing;

namespace {

// The categories.
constexpr wchar_t kApplications[] = L"{86D83BA4-1BA4-46be-9B98-F0C05A3E0AE9}";
constexpr wchar_t kNetwork[] = L"{64E42D04-C1C2-40f4-876B-4F8B60471907}";
constexpr wchar_t kSystem[] = L"{014FA251-D215-4cc6-9079-311E3D220504}";
constexpr wchar_t kBrowsers[] = L"{3DCA68B2-2225-47cd-8DAE-7D1DCC2E2608}";
constexpr wchar_t kDesktop[] = L"{76B86E2A-8E8C-46ee-B80F-AE8DEF689C33}";

struct PluginIdentity {
    const char* file;
    const wchar_t* pid;
    const wchar_t* type;
    bool runsAsSystem;
    const wchar_t* name;
    int order;
    int configOrder;
    int canApply;
    int canDetect;
    const wchar_t* englishPage;
    const wchar_t* englishDescription;
    const wchar_t* russianPage;
    const wchar_t* russianDescription;
};

const PluginIdentity kIdentities[] = {
    {"vx_autorun.dll", L"{0461D481-7CB4-4581-8156-DFAF038245D9}",
     kApplications, false, L"Autorun applications", 700, 100, 1, 0,
     L"Launch", L"Programs launched when the profile is applied",
     L"Запуск", L"Программы, запускаемые при применении профиля"},
    {"vx_chrome.dll", L"{544AD699-F15C-42c8-B418-658F9614CE0D}",
     kBrowsers, false, L"Chrome settings", 500, 100, 1, 1,
     L"Chrome", L"Chrome home page and the system&apos;s proxy settings",
     L"Chrome", L"Домашняя страница и прокси-сервер системы для Chrome"},
    {"vx_computer_name.dll", L"{0FA77BA1-1FFA-463a-8E81-3F41843E8559}",
     kNetwork, true, L"Computer name", 391, 100, 1, 1,
     L"Computer name", L"Computer name and domain or workgroup",
     L"Имя компьютера", L"Имя компьютера и домен или рабочая группа"},
    {"vx_default_app.dll", L"{2C6F4C5B-1793-4b95-B440-42E49525C2DF}",
     kApplications, false, L"Default applications", 699, 99, 1, 1,
     L"Default applications", L"The default Internet browser and e-mail client",
     L"Программы по умолчанию", L"Интернет-обозреватель и почтовая программа по умолчанию"},
    {"vx_display.dll", L"{F35EE0FC-DFA9-479e-AB86-2CB32DF38210}",
     kDesktop, false, L"Display settings", 600, 100, 1, 1,
     L"Display", L"Screen resolution, color depth and refresh rate",
     L"Экран", L"Разрешение экрана, глубина цвета и частота обновления"},
    {"vx_ff.dll", L"{BFE0F865-C9B3-4fef-AE1A-A2F9F0F3398D}",
     kBrowsers, false, L"Firefox settings", 500, 300, 1, 1,
     L"Firefox", L"Firefox home page and proxy settings",
     L"Firefox", L"Домашняя страница и прокси-сервер Firefox"},
    {"vx_hosts.dll", L"{5CAC60EC-7177-44c3-B8E7-9AD37416C765}",
     kNetwork, true, L"Hosts", 100, 200, 1, 1,
     L"Hosts", L"Entries of the hosts file",
     L"Имена узлов", L"Записи файла hosts"},
    {"vx_map_drive.dll", L"{88939A62-23DC-4ce4-99D7-C1226A754130}",
     kNetwork, false, L"Map network drive", 400, 500, 1, 1,
     L"Map network drive", L"Network folders connected as drive letters",
     L"Сетевые диски", L"Сетевые папки, подключённые как диски"},
    {"vx_network.dll", L"{D44446F7-C3B3-4dfd-B08F-27DFA778DC39}",
     kNetwork, true, L"Network configuration settings", 200, 99, 1, 1,
     L"Network connections", L"Network connections: state, IP addresses, DNS, WINS and MAC address",
     L"Сетевые подключения", L"Сетевые подключения: состояние, IP-адреса, DNS, WINS и MAC-адрес"},
    {"vx_opera.dll", L"{E2192324-41A9-4db7-854B-7385B24ED3A3}",
     kBrowsers, false, L"Opera settings", 500, 300, 1, 1,
     L"Opera", L"Opera home page and proxy settings",
     L"Opera", L"Домашняя страница и прокси-сервер Opera"},
    {"vx_power.dll", L"{44B01AD1-4008-41f5-AFC6-BE7C6ED16BCB}",
     kSystem, true, L"Power scheme settings", 600, 99, 1, 1,
     L"Power scheme", L"The active power scheme",
     L"Схема питания", L"Активная схема управления питанием"},
    {"vx_printer.dll", L"{4D918EC3-47B1-44d6-A142-A0B5D9C64AD6}",
     kSystem, false, L"Printer settings", 500, 100, 1, 1,
     L"Printer", L"The default printer",
     L"Принтер", L"Принтер по умолчанию"},
    {"vx_registry.dll", L"{A8FFB84C-DAEE-493e-BB64-E0F0FABF67E4}",
     kSystem, true, L"Windows registry settings", 389, 200, 1, 0,
     L"Registry", L"Registry values to set or delete",
     L"Реестр", L"Значения реестра, которые нужно задать или удалить"},
    {"vx_routes.dll", L"{A78E314A-2141-4085-8825-3AD78481E47D}",
     kNetwork, true, L"Route configuration", 300, 300, 1, 1,
     L"Routes", L"Static IP routes of the computer",
     L"Маршруты", L"Статические IP-маршруты компьютера"},
    {"vx_services.dll", L"{DDEF8D19-9260-4a2f-9303-13B629AE29B8}",
     kSystem, true, L"System services settings", 390, 100, 1, 1,
     L"System services", L"Start, stop and restart Windows services",
     L"Системные службы", L"Запуск, остановка и перезапуск служб Windows"},
    {"vx_share_folders.dll", L"{C38A7298-EB7B-4cbf-B739-181720DFC5BC}",
     kNetwork, true, L"Folder sharing", 400, 400, 1, 1,
     L"Folder sharing", L"Folders shared on the network and who may use them",
     L"Общие папки", L"Папки с общим доступом в сети и кому они доступны"},
    {"vx_sound.dll", L"{0D1EA2E8-89C8-46a0-A1E3-67887A53CC7F}",
     kSystem, false, L"Sound settings", 500, 100, 1, 1,
     L"Sound", L"Output device, volume and sound scheme",
     L"Звук", L"Устройство вывода, громкость и звуковая схема"},
};

const PluginIdentity* IdentityOf(const std::wstring& path) {
    const std::string file = vx::WideToUtf8(path.substr(path.find_last_of(L"\\/") + 1));
    for (const PluginIdentity& identity : kIdentities)
        if (file == identity.file) return &identity;
    return nullptr;
}

std::wstring PageXml(const wchar_t* name, const wchar_t* description) {
    return std::wstring(L"<config><name>") + name + L"</name><description>" + description + L"</description>";
}

bool Contains(const std::optional<std::wstring>& text, const std::wstring& part) {
    return text && text->find(part) != std::wstring::npos;
}

}  // namespace

TEST(ShippedPluginInfo, EachNamesItselfAndItsPageInEachLanguage) {
    std::set<const PluginIdentity*> seen;
    for (const std::wstring& path : ShippedPluginPaths()) {
        SCOPED_TRACE(::testing::PrintToString(path));
        const PluginIdentity* identity = IdentityOf(path);
        ASSERT_NE(identity, nullptr) << "a shipped plug-in without its identity here";
        seen.insert(identity);
        PluginLibrary plugin(path);
        ASSERT_TRUE(plugin.Loaded()) << "error " << plugin.LoadError();

        const std::optional<std::wstring> english = plugin.GetInfo(1033);
        const std::wstring head = std::wstring(L"<plugin><pid>") + identity->pid + L"</pid><type>" + identity->type +
                                  L"</type><run_as>" + (identity->runsAsSystem ? L"SYSTEM" : L"USER") +
                                  L"</run_as><name>" + identity->name + L"</name><order>" +
                                  std::to_wstring(identity->order) + L"</order>";
        const std::wstring page = PageXml(identity->englishPage, identity->englishDescription) + L"<order>" +
                                  std::to_wstring(identity->configOrder) + L"</order><can_apply>" +
                                  std::to_wstring(identity->canApply) + L"</can_apply><can_detect>" +
                                  std::to_wstring(identity->canDetect) + L"</can_detect></config></plugin>";
        EXPECT_EQ(english, L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>" + head +
                               L"<author>Vorlask</author><homepage>https://vorlask.example/veltrix</homepage>"
                               L"<copyright>Copyright (C) Vorlask</copyright>" +
                               page)
            << vx::WideToUtf8(english.value_or(L"no text"));

        const std::optional<std::wstring> russian = plugin.GetInfo(1049);
        EXPECT_TRUE(Contains(russian, PageXml(identity->russianPage, identity->russianDescription)))
            << vx::WideToUtf8(russian.value_or(L"no text"));
    }
    EXPECT_EQ(seen.size(), std::size(kIdentities)) << "an identity here without its shipped plug-in";
}

namespace {

// A shipped text (UTF-8) of a plug-in's language file beside this test.
std::string ShippedText(const wchar_t* language, const wchar_t* plugin, const char* key) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring path(program);
    path = path.substr(0, path.find_last_of(L'\\') + 1) + L"lang\\" + language + L"\\" + plugin + L".xml";
    const std::string file = ReadBytes(path);
    std::smatch found;
    if (!std::regex_search(file, found, std::regex(std::string("<item id=\"") + key + "\">([^<]*)</item>")))
        return "(no text)";
    return found[1].str();
}

std::wstring Lower(const std::string& utf8) {
    std::wstring text = vx::Utf8ToWide(utf8);
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

// One word for one thing, in each language: a page's description names what
// its control's label names alike, plug-ins sharing a key give it one text,
// and the secure proxy's row, named by its protocol, has that name in both
// languages.
TEST(ShippedTexts, OneThingIsNamedWithOneWord) {
    for (const wchar_t* language : {L"1033", L"1049"}) {
        SCOPED_TRACE(vx::WideToUtf8(language));
        const std::string depth = ShippedText(language, L"vx_display", "COLOR_DEPTH");
        const std::string display = ShippedText(language, L"vx_display", "CONFIG_DESCRIPTION");
        EXPECT_NE(Lower(display).find(Lower(depth)), std::wstring::npos) << depth << " | " << display;
        const struct {
            const char* key;
            const wchar_t* plugin;
            const wchar_t* other;
        } shared[] = {{"IP_ADDRESS", L"vx_hosts", L"vx_network"},
                      {"CHANGE_ORDER", L"vx_registry", L"vx_services"},
                      {"CHANGE_ORDER", L"vx_routes", L"vx_services"}};
        for (const auto& c : shared)
            EXPECT_EQ(ShippedText(language, c.plugin, c.key), ShippedText(language, c.other, c.key)) << c.key;
    }
    for (const wchar_t* plugin : {L"vx_ff", L"vx_chrome"}) {
        SCOPED_TRACE(vx::WideToUtf8(plugin));
        EXPECT_EQ(ShippedText(L"1033", plugin, "PROXY_SECURE"), ShippedText(L"1049", plugin, "PROXY_SECURE"));
    }
}
