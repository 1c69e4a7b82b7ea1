/*
 * Exercises CSettingsStore on real files in a temporary folder: Load of a missing, hand-written or
 * broken file, the typed getters with their defaults, the setters, and Save. The file a save
 * produces is compared byte for byte with one built by FileBytes, then read back through a second
 * store.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/settings_store.h"
#include "temp_dir.h"

using namespace vx;
using namespace vx::testing;

namespace {

// A UTF-16 byte-order mark, then the XML declaration and the given text as UTF-16 bytes, which is
// the exact form Save is expected to write.
std::string FileBytes(const wchar_t* text) {
    return std::string("\xFF\xFE", 2) + Utf16Bytes(std::wstring(L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n") + text);
}

}  // namespace

TEST(SettingsStore, AMissingFileReadsDefaults) {
    TempDir dir;
    CSettingsStore settings;
    // A missing file still loads with 1, and every getter then returns its default.
    ASSERT_EQ(settings.Load(dir.File(L"settings.xml")), 1);
    EXPECT_EQ(settings.GetNumber(L"general/language", 1033), 1033);
    EXPECT_EQ(settings.GetString(L"general/skin", L"Default"), L"Default");
    EXPECT_EQ(settings.GetInt(L"general/window/minimize/hide", 1), 1);
    EXPECT_EQ(settings.GetInt(L"plugins/vx_hosts.dll/enabled", 1), 1);
}

TEST(SettingsStore, WritesValuesAsCDataOnTheirOwnLines) {
    TempDir dir;
    {
        CSettingsStore settings;
        settings.Load(dir.File(L"settings.xml"));
        settings.SetInt(L"general/start/minimized", 1);
        settings.SetULong(L"general/language", 1049);
        // The second set replaces the first value, and language keeps the place its first set gave
        // it, after start.
        settings.SetULong(L"general/language", 1033);
        // The & and < are kept unescaped because values are written inside CDATA.
        settings.SetString(L"general/skin", L"Blue & <Gold>");
        ASSERT_EQ(settings.Save(), 1);
    }
    EXPECT_EQ(ReadBytes(dir.File(L"settings.xml")),
              FileBytes(L"<settings>\n"
                        L"\t<general>\n"
                        L"\t\t<start>\n"
                        L"\t\t\t<minimized>\n"
                        L"\t\t\t\t<![CDATA[1]]>\n"
                        L"\t\t\t</minimized>\n"
                        L"\t\t</start>\n"
                        L"\t\t<language>\n"
                        L"\t\t\t<![CDATA[1033]]>\n"
                        L"\t\t</language>\n"
                        L"\t\t<skin>\n"
                        L"\t\t\t<![CDATA[Blue & <Gold>]]>\n"
                        L"\t\t</skin>\n"
                        L"\t</general>\n"
                        L"</settings>\n"));
    CSettingsStore reread;
    reread.Load(dir.File(L"settings.xml"));
    // The path parts differ in case from the written ones and still match.
    EXPECT_EQ(reread.GetInt(L"General/Start/Minimized", 0), 1);
    EXPECT_EQ(reread.GetString(L"general/skin", L""), L"Blue & <Gold>");
}

TEST(SettingsStore, ReadsOnlyCDataValues) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File(L"settings.xml"),
                           "<?xml version=\"1.0\"?><settings><general>"
                           "<language>1049</language>"
                           "<skin><![CDATA[Dark]]></skin>"
                           "<number><![CDATA[1049.9]]></number>"
                           "<bad><![CDATA[abc]]></bad>"
                           "</general></settings>"));
    CSettingsStore settings;
    settings.Load(dir.File(L"settings.xml"));
    EXPECT_EQ(settings.GetNumber(L"general/language", 7), 7) << "plain text is not a value";
    EXPECT_EQ(settings.GetString(L"general/skin", L"Default"), L"Dark");
    // 1049.9 reads as 1049 through GetNumber, and a present but non-numeric value gives 0 through
    // GetInt rather than the default 5.
    EXPECT_EQ(settings.GetNumber(L"general/number", 0), 1049);
    EXPECT_EQ(settings.GetInt(L"general/bad", 5), 0);
}

TEST(SettingsStore, SavesOnlyWhenSomethingChanged) {
    TempDir dir;
    const std::string original = "<?xml version=\"1.0\"?><settings><general><skin><![CDATA[Dark]]></skin></general></settings>";
    ASSERT_TRUE(WriteBytes(dir.File(L"settings.xml"), original));
    {
        CSettingsStore settings;
        settings.Load(dir.File(L"settings.xml"));
        // Setting the value the file already holds is no change, so Save returns 1 without
        // rewriting and the plain original bytes stay instead of the UTF-16 form.
        settings.SetString(L"general/skin", L"Dark");
        EXPECT_EQ(settings.Save(), 1);
    }
    EXPECT_EQ(ReadBytes(dir.File(L"settings.xml")), original) << "neither Save nor the destructor rewrote it";

    CSettingsStore nothing;
    nothing.Load(dir.File(L"absent.xml"));
    // With nothing set on a missing file, Save still returns 1 and creates no file.
    EXPECT_EQ(nothing.Save(), 1);
    EXPECT_FALSE(FileExists(dir.File(L"absent.xml")));
}

TEST(SettingsStore, AnUnreadableFileIsSetAsideBeforeSaving) {
    TempDir dir;
    // The unclosed elements make the file unreadable, so Save moves it to a
    // settings.xml.unreadable-* name with its bytes intact.
    ASSERT_TRUE(WriteBytes(dir.File(L"settings.xml"), "<settings><general>"));
    CSettingsStore settings;
    settings.Load(dir.File(L"settings.xml"));
    settings.SetInt(L"general/start/minimized", 1);
    ASSERT_EQ(settings.Save(), 1);
    auto setAside = FindFiles(dir.File(L"settings.xml.unreadable-*"));
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(ReadBytes(dir.File(setAside[0])), "<settings><general>");
}
