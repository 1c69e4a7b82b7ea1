/*
 * Checks CSkinTable against skin folders built in a temporary folder, each holding a skin.xml.
 * Scan reads the subfolders, FindSkin looks a title up ignoring case, and FindSkinOrDefault falls
 * back to the default skin when the chosen one is absent.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/skin_table.h"
#include "temp_dir.h"

using namespace vx;
using namespace vx::testing;

namespace {

// A failed ASSERT inside this void helper ends only the helper, not the test that called it.
void AddSkinFolder(const TempDir& dir, const wchar_t* name, const std::string& skinXml) {
    ASSERT_TRUE(CreateDirectoryW(dir.File(name).c_str(), nullptr));
    ASSERT_TRUE(WriteBytes(dir.File(name) + L"\\skin.xml", skinXml));
}

std::string SkinXml(const std::string& inside) { return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<skin>" + inside + "</skin>"; }

}  // namespace

TEST(SkinTable, ScansSkinFolders) {
    TempDir dir;
    AddSkinFolder(dir, L"a", SkinXml("<title>Blue</title><author>Ann</author><email>ann@example.com</email>"));
    AddSkinFolder(dir, L"b", SkinXml("<title>BLUE</title>"));  // found after "a": it wins
    AddSkinFolder(dir, L"c", SkinXml("<author>no title</author>"));
    AddSkinFolder(dir, L"d", "\xEF\xBB\xBF" + SkinXml("<title>\xD0\xA1\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xB9</title>"));
    AddSkinFolder(dir, L"e", "<skin><title>broken</skin>");
    ASSERT_TRUE(WriteBytes(dir.File(L"not-a-folder.xml"), SkinXml("<title>file</title>")));

    CSkinTable table;
    ASSERT_EQ(table.Scan(dir.Path()), 1);
    // Two entries remain. "a" and "b" share a title ignoring case, so one is kept. "c" has no
    // title, "e" is not well-formed, and the loose file is not a folder.
    EXPECT_EQ(std::distance(table.Begin(), table.End()), 2);

    SKIN_INFO skin;
    ASSERT_EQ(table.FindSkin(L"blue", skin), 1);
    // The later folder's entry replaces the earlier one whole, so its author stays empty and
    // nothing is taken from "a".
    EXPECT_EQ(skin.title, L"BLUE");
    // The folder is stored with a trailing backslash.
    EXPECT_EQ(skin.folder, dir.File(L"b\\"));
    EXPECT_TRUE(skin.author.empty());
    ASSERT_EQ(table.FindSkin(L"\u0421\u0418\u041d\u0418\u0419", skin), 1) << "UTF-8 title with a byte-order mark";
    EXPECT_EQ(skin.title, L"\u0421\u0438\u043d\u0438\u0439");
    EXPECT_EQ(table.FindSkin(L"Default", skin), 0);
}

TEST(SkinTable, DefaultWrittenInCapitalsIsFound) {
    TempDir dir;
    AddSkinFolder(dir, L"Default", SkinXml("<title>DEFAULT</title>"));
    CSkinTable table;
    ASSERT_EQ(table.Scan(dir.Path()), 1);
    SKIN_INFO skin;
    EXPECT_EQ(table.FindSkin(L"Default", skin), 1);
    // Scanning a folder that does not exist returns 0.
    EXPECT_EQ(table.Scan(dir.File(L"nothing here\\")), 0);
}

TEST(SkinTable, AMissingChosenSkinFallsBackToTheDefault) {
    TempDir dir;
    AddSkinFolder(dir, L"Blue", SkinXml("<title>Blue</title>"));
    CSkinTable table;
    ASSERT_EQ(table.Scan(dir.Path()), 1);
    SKIN_INFO skin;
    EXPECT_EQ(table.FindSkinOrDefault(L"Green", skin), 0) << "neither the chosen skin nor the default";

    AddSkinFolder(dir, L"Default", SkinXml("<title>Default</title>"));
    // A new scan picks up the folder added since the last one.
    ASSERT_EQ(table.Scan(dir.Path()), 1);
    ASSERT_EQ(table.FindSkinOrDefault(L"blue", skin), 1);
    EXPECT_EQ(skin.title, L"Blue");
    ASSERT_EQ(table.FindSkinOrDefault(L"Green", skin), 1);
    EXPECT_EQ(skin.title, L"Default");
}
