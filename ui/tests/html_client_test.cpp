// The profile list view on the shipped Default skin, under the X server:
// list operations, selection and buttons, drag and drop between groups,
// commands and activation, escaping of inserted texts, and pictures of the
// main list for review.
#include <gtest/gtest.h>

#include "html_windows/html_client.h"
#include "html/html_node.h"
#include "html/html_view.h"
#include "engine/profile_list.h"
#include "ui_test_support.h"
#include "screenshot.h"

namespace vx {
namespace {

using namespace vx::uitest;

// Each test builds a CHTMLClient on a recording parent window with the shipped skin. parent_ keeps
// the commands and notices the client sends, and backups_ decides whether restore is enabled.
class HTMLClientTest : public ::testing::Test {
protected:
    // 1033 opens the client with English texts.
    void SetUp() override { Open(1033); }

    // Can be called again to change language. The old client goes first, then the language, and a
    // new client is created on the same parent and backups_, loaded with the skin and sized to the
    // skin's minimum size.
    void Open(unsigned long languageId) {
        // Resetting client_ before replacing language_ means no client outlives the table it was
        // built from.
        client_.reset();
        language_ = std::make_unique<ShippedLanguage>(languageId);
        client_ = std::make_unique<CHTMLClient>(language_->Table(), backups_);
        ASSERT_NE(client_->Create(parent_.Handle()), nullptr);
        ASSERT_TRUE(client_->LoadSkin(SkinFolder()));
        // Both the parent and the client are sized to this minimum; a size of 300 or less by
        // either measure fails the test.
        const SIZE size = client_->GetMinSize();
        ASSERT_GT(size.cx, 300);
        ASSERT_GT(size.cy, 300);
        SetWindowPos(parent_.Handle(), nullptr, 20, 20, size.cx, size.cy, SWP_NOZORDER);
        SetWindowPos(Window(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER);
        // Handles pending messages so layout is done before tests measure elements.
        Pump();
    }

    HWND Window() const { return client_->Handle(); }
    HELEMENT Option(const wchar_t* id) { return client_->FindOption(id); }
    // Looks at the first element that matches; a missing element counts as lacking the class.
    bool HasClass(const wchar_t* selector, const wchar_t* name) {
        HELEMENT element = First(Window(), selector);
        return element && element->HasClass(name);
    }
    // Tells which container an option sits in: a group's content or the list itself.
    std::wstring ParentId(HELEMENT element) { return Attribute(HTMLayoutGetParentElement(element), "id"); }
    POINT CentreOf(HELEMENT element) { return Centre(ElementRect(Window(), element)); }
    // Selects with a real mouse click at the option's centre, then pumps so the notice reaches
    // parent_.
    void Select(const wchar_t* id) {
        Click(Window(), CentreOf(Option(id)));
        Pump();
    }

    // Parent window of 700 by 560 pixels; the client is created on it and it records the commands
    // and notices the client sends.
    RecordingParent parent_{700, 560};
    // Passed to each client; a profile added to it later enables the restore command.
    CProfileList backups_;
    // Declared before client_, so members are destroyed client first, language after.
    std::unique_ptr<ShippedLanguage> language_;
    std::unique_ptr<CHTMLClient> client_;
};

// The version and the apply button's text and tip come from placeholders in the skin, filled from
// the language table.
TEST_F(HTMLClientTest, FillsThePlaceholdersWithTheVersionAndTheLanguageTexts) {
    EXPECT_EQ(Text(First(Window(), L"#header .version")), L"Version: 1.0.0.1");
    HELEMENT apply = First(Window(), L"#cmd_profile_apply");
    EXPECT_EQ(Text(apply), L"Apply profile");
    EXPECT_EQ(Attribute(apply, "title"), L"Apply the selected profile to this computer (Ctrl+A)");
}

TEST_F(HTMLClientTest, AddsGroupsAndProfilesAndClears) {
    ASSERT_TRUE(client_->Clear());
    // Each add returns 0 on success. A profile for group 7, which does not exist, still returns 0
    // and lands at the top level of #profiles_list.
    EXPECT_EQ(client_->AddGroup(L"Home", L"0"), 0);
    EXPECT_EQ(client_->AddGroup(L"Work", L"1"), 0);
    EXPECT_EQ(client_->AddProfile(0, L"Desk", L"0"), 0);
    EXPECT_EQ(client_->AddProfile(1, L"Office", L"1"), 0);
    EXPECT_EQ(client_->AddProfile(7, L"Stray", L"2"), 0);  // no such group

    // An option is placed in group_content_<index> of its group.
    EXPECT_EQ(ParentId(Option(L"0")), L"group_content_0");
    EXPECT_EQ(ParentId(Option(L"1")), L"group_content_1");
    EXPECT_EQ(ParentId(Option(L"2")), L"profiles_list");
    EXPECT_EQ(Text(First(Window(), L"#group_content_1 option div.title")), L"Office");

    std::map<int, int> membership, order;
    // membership maps profile id to group index and holds only profiles inside a group, so the
    // stray id 2 is absent. order holds every profile.
    ASSERT_TRUE(client_->GetMembership(membership));
    EXPECT_EQ(membership, (std::map<int, int>{{0, 0}, {1, 1}}));
    ASSERT_TRUE(client_->GetOrder(order));
    EXPECT_EQ(order, (std::map<int, int>{{0, 0}, {1, 1}, {2, 2}}));

    EXPECT_TRUE(client_->SetTitle(L"Desk at home", L"0"));
    EXPECT_EQ(Text(First(Window(), L"option[value=\"0\"] div.title")), L"Desk at home");
    EXPECT_TRUE(client_->DeleteProfile(L"2"));
    // Deleting an id a second time, or titling an unknown id, returns false.
    EXPECT_FALSE(client_->DeleteProfile(L"2"));
    EXPECT_FALSE(client_->SetTitle(L"x", L"9"));

    // Clear removes groups as well as profiles, so no .group is left.
    ASSERT_TRUE(client_->Clear());
    order.clear();
    client_->GetOrder(order);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(First(Window(), L"#profiles_list .group"), nullptr);

    // The page goes with the window when the object goes.
    HWND window = Window();
    // Destroying the object destroys its window and drops the view bound to that window.
    client_.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(vx::html::FindView(window), nullptr);
}

TEST_F(HTMLClientTest, HighlightAndButtonsFollowSelectionAndBackups) {
    client_->AddGroup(L"Home", L"0");
    client_->AddProfile(0, L"Desk", L"0");
    client_->AddProfile(0, L"Garden", L"1");
    // Highlight returns 1 here, and highlighting another id moves the "highlited" class, so only
    // one option carries it.
    EXPECT_EQ(client_->Highlight(L"0"), 1);
    EXPECT_EQ(client_->Highlight(L"1"), 1);
    EXPECT_FALSE(HasClass(L"option[value=\"0\"]", L"highlited"));
    EXPECT_TRUE(HasClass(L"option[value=\"1\"]", L"highlited"));

    // Highlighting is not selecting: the current id stays empty, so the commands needing a profile
    // are disabled. Restore is disabled as backups_ is empty, while new is enabled.
    client_->UpdateButtons();
    EXPECT_EQ(client_->GetCurrentId(), L"");
    for (const wchar_t* id : {L"#cmd_profile_apply", L"#cmd_profile_edit", L"#cmd_profile_delete", L"#cmd_profile_restore"})
        EXPECT_TRUE(HasClass(id, L"disabled")) << "without selection or backup";
    EXPECT_FALSE(HasClass(L"#cmd_profile_new", L"disabled"));

    // A click selects, and the parent is told with LVN_ITEMCHANGED.
    Select(L"1");
    EXPECT_EQ(client_->GetCurrentId(), L"1");
    EXPECT_NE(std::find(parent_.notices.begin(), parent_.notices.end(), static_cast<UINT>(LVN_ITEMCHANGED)),
              parent_.notices.end());
    // A selection moved with the keyboard is told too.
    parent_.notices.clear();
    // VK_UP from Garden moves the selection to Desk, the option above it.
    SendMessageW(Window(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(client_->GetCurrentId(), L"0");
    EXPECT_NE(std::find(parent_.notices.begin(), parent_.notices.end(), static_cast<UINT>(LVN_ITEMCHANGED)),
              parent_.notices.end());
    for (const wchar_t* id : {L"#cmd_profile_apply", L"#cmd_profile_edit", L"#cmd_profile_delete"})
        EXPECT_FALSE(HasClass(id, L"disabled")) << "with a selection";
    // Restore stays disabled with a selection, since it depends only on backups_.
    EXPECT_TRUE(HasClass(L"#cmd_profile_restore", L"disabled"));
    // The classes the page gave the buttons stay.
    EXPECT_TRUE(HasClass(L"#cmd_profile_apply", L"primary"));

    // The apply worker asks from its own thread when it ends.
    PROFILE_PARAMS backup;
    backup.name = L"Backup";
    backups_.AddProfile(backup);
    // OnWorker makes the call from another thread. With a profile now in backups_, restore becomes
    // enabled.
    OnWorker([&] { client_->UpdateButtons(); });
    EXPECT_FALSE(HasClass(L"#cmd_profile_restore", L"disabled"));

    // Rows are found by id without a search: a highlighted row deleted and
    // its id added again is the new row, and the mark goes there alone.
    ASSERT_TRUE(client_->DeleteProfile(L"1"));
    EXPECT_EQ(client_->GetCurrentId(), L"0");
    // The id "1" is reused. SetTitle must reach the new option, and highlighting moves off it to
    // "0" leaving one mark.
    client_->AddProfile(0, L"Garden again", L"1");
    EXPECT_TRUE(client_->SetTitle(L"Garden", L"1"));
    EXPECT_EQ(Text(First(Window(), L"option[value=\"1\"] div.title")), L"Garden");
    EXPECT_EQ(client_->Highlight(L"1"), 1);
    EXPECT_EQ(client_->Highlight(L"0"), 1);
    EXPECT_FALSE(HasClass(L"option[value=\"1\"]", L"highlited"));
    EXPECT_TRUE(HasClass(L"option[value=\"0\"]", L"highlited"));
    // After Clear and a fresh add, highlight finds the new "0" option rather than one from before.
    ASSERT_TRUE(client_->Clear());
    client_->AddGroup(L"Home", L"0");
    client_->AddProfile(0, L"Desk", L"0");
    EXPECT_EQ(client_->Highlight(L"0"), 1);
    EXPECT_TRUE(HasClass(L"option[value=\"0\"]", L"highlited"));
}

// A command that cannot run is disabled: a click on it sends nothing, Tab
// passes it by, and its tip says why, in the user's language.
TEST_F(HTMLClientTest, CommandsThatCannotRunTakeNoClickAndSayWhy) {
    // For each language: the tip of the four commands that need a profile, the tip of restore
    // without backups, and the shortcut command's own tip once enabled.
    struct Language {
        unsigned long id;
        const wchar_t* noSelection;
        const wchar_t* noBackup;
        const wchar_t* shortcutTip;
    } languages[] = {
        {1033, L"Select a profile in the list first", L"Nothing to restore yet: what a profile changes is kept when it is applied",
         L"Create profile shortcut"},
        {1049, L"Сначала выберите профиль в списке",
         L"Пока нечего восстанавливать: изменённые профилем параметры сохраняются при его применении",
         L"Создать ярлык профиля"},
    };
    for (const Language& language : languages) {
        // Open builds a fresh client in this language, so the list starts empty and nothing is
        // selected.
        Open(language.id);
        // Clicks from the previous language must not count here.
        parent_.commands.clear();
        client_->AddGroup(L"Home", L"0");
        client_->AddProfile(0, L"Desk", L"0");
        client_->UpdateButtons();
        Pump();
        HELEMENT shortcut = First(Window(), L"#cmd_profile_create_shortcut");
        for (const wchar_t* id : {L"#cmd_profile_apply", L"#cmd_profile_edit", L"#cmd_profile_delete",
                                  L"#cmd_profile_create_shortcut"}) {
            EXPECT_TRUE(HasClass(id, L"disabled")) << "without a selection";
            EXPECT_EQ(Attribute(First(Window(), id), "title"), language.noSelection);
        }
        EXPECT_EQ(Attribute(First(Window(), L"#cmd_profile_restore"), "title"), language.noBackup);
        // The shortcut is disabled, so this click must not reach the parent.
        Click(Window(), CentreOf(shortcut));
        EXPECT_TRUE(parent_.commands.empty()) << "a disabled command sends nothing";
        // Tab from the first command passes the disabled ones by.
        HTMLayoutSetFocusElement(First(Window(), L"#cmd_profile_new"));
        SendMessageW(Window(), WM_KEYDOWN, VK_TAB, 0);
        EXPECT_EQ(Attribute(HTMLayoutGetFocusElement(Window()), "id"), L"cmd_configuration_view");
        SendMessageW(Window(), WM_KEYDOWN, VK_TAB, 0);
        EXPECT_EQ(Attribute(HTMLayoutGetFocusElement(Window()), "id"), L"cmd_settings");
        Pump(100);
        EXPECT_TRUE(testing::SaveWindowPicture(Window(), language.id == 1033 ? L"commands_disabled_en.png"
                                                                              : L"commands_disabled_ru.png"));

        // Selecting the profile enables the shortcut command.
        Select(L"0");
        EXPECT_FALSE(HasClass(L"#cmd_profile_create_shortcut", L"disabled"));
        // The disabled attribute is removed too and reads back as empty.
        EXPECT_EQ(Attribute(shortcut, "disabled"), L"");
        EXPECT_EQ(Attribute(shortcut, "title"), language.shortcutTip) << "its own tip again";
        Click(Window(), CentreOf(shortcut));
        // Enabled, the same click now sends one command, 32808, to the parent.
        EXPECT_EQ(parent_.commands, (std::vector<UINT>{32808}));
    }
}

// Classes are whole words of their own letter case, on the first element that matches.
TEST_F(HTMLClientTest, AddsAndRemovesClassesAsWholeWords) {
    struct Case {
        // before selects the element at 423: with a class, #cmd_about gets that class set; without
        // one, add uses #header and remove uses #commands, each touched only once.
        const wchar_t* before;  // null: an element without class attribute
        bool add;
        const wchar_t* after;   // null: still without class attribute
        // Per the cases, 1 whenever the class is added or the element has a class attribute, even
        // if unchanged. 0 when removing from an element without one or when nothing matches.
        int answer;
    } cases[] = {
        {nullptr, true, L"disabled", 1},   // #header
        {nullptr, false, nullptr, 0},      // #commands
        {L"button Primary", true, L"button Primary disabled", 1},
        {L"notdisabled", true, L"notdisabled disabled", 1},
        {L"button disabled", true, L"button disabled", 1},
        {L"DISABLED", true, L"DISABLED disabled", 1},
        {L"button disabled Primary", false, L"button Primary", 1},
        {L"notdisabled disabled2", false, L"notdisabled disabled2", 1},
        {L"disabled  x disabled", false, L"x", 1},
        {L"DISABLED", false, L"DISABLED", 1},
    };
    for (const Case& c : cases) {
        const wchar_t* selector = c.before ? L"#cmd_about" : (c.add ? L"#header" : L"#commands");
        HELEMENT element = First(Window(), selector);
        if (c.before) HTMLayoutSetAttributeByName(element, "class", c.before);
        // Matching is by whole word and case: "notdisabled" and "DISABLED" are not "disabled".
        // Removal takes every occurrence and the extra blanks ("disabled  x disabled" becomes
        // "x").
        const int answer = c.add ? client_->AddClass(selector, L"disabled") : client_->RemoveClass(selector, L"disabled");
        const std::wstring* after = element->GetAttribute(L"class");
        // The case texts are ASCII, so copying each wide character into a char keeps the label
        // readable.
        const std::string label = std::string(c.add ? "add to " : "remove from ") +
                                  (c.before ? std::string(c.before, c.before + wcslen(c.before)) : "no class");
        EXPECT_EQ(answer, c.answer) << label;
        // Compares presence first, so a missing attribute is never dereferenced.
        ASSERT_EQ(after != nullptr, c.after != nullptr) << label;
        if (after) {
            EXPECT_EQ(*after, c.after) << label;
        }
    }
    // The look follows the class list at once.
    HELEMENT element = First(Window(), L"#cmd_about");
    HTMLayoutSetAttributeByName(element, "class", L"button");
    client_->AddClass(L"#cmd_about", L"disabled");
    Pump();
    // Colour with the class applied; after removal and a pump the colour must differ, so the style
    // is recomputed when the class list changes.
    const vx::html::Color grey = element->CurrentStyle().color;
    client_->RemoveClass(L"#cmd_about", L"disabled");
    Pump();
    EXPECT_NE(element->CurrentStyle().color, grey);
    // A selector matching nothing returns 0 for both add and remove.
    EXPECT_EQ(client_->AddClass(L"#nothing", L"disabled"), 0);
    EXPECT_EQ(client_->RemoveClass(L"#nothing", L"disabled"), 0);
}

TEST_F(HTMLClientTest, DraggingAProfileIntoAnotherGroupChangesMembershipAndOrder) {
    client_->AddGroup(L"Home", L"0");
    client_->AddGroup(L"Work", L"1");
    client_->AddProfile(0, L"Desk", L"0");
    client_->AddProfile(0, L"Garden", L"1");
    client_->AddProfile(1, L"Office", L"2");
    Pump();
    // Drops Desk, profile 0 of Home, below Office in Work.
    DragOptionBelow(Window(), Option(L"0"), Option(L"2"));  // after Office
    Pump();

    std::map<int, int> membership, order;
    ASSERT_TRUE(client_->GetMembership(membership));
    // Desk is now in group 1 with Office; Garden stays in group 0. Order gives Office 0, Desk 1
    // and Garden 2.
    EXPECT_EQ(membership, (std::map<int, int>{{0, 1}, {1, 0}, {2, 1}}));
    ASSERT_TRUE(client_->GetOrder(order));
    EXPECT_EQ(order, (std::map<int, int>{{0, 1}, {1, 2}, {2, 0}}));
}

TEST_F(HTMLClientTest, CommandElementsAndDoubleClicksReachTheParent) {
    client_->AddGroup(L"Home", L"0");
    client_->AddProfile(0, L"Desk", L"0");
    Pump();
    Click(Window(), CentreOf(First(Window(), L"#cmd_settings")));
    HELEMENT about = First(Window(), L"#cmd_about");
    // Matching ids without regard to case keeps the renamed element a command; settings and then
    // about reach the parent as 32793 and 32795.
    HTMLayoutSetAttributeByName(about, "id", L"CMD_About");  // ids are compared without regard to case
    Click(Window(), CentreOf(about));
    EXPECT_EQ(parent_.commands, (std::vector<UINT>{32793, 32795}));

    parent_.notices.clear();
    // A double click on a profile's title is passed on as LVN_ITEMACTIVATE.
    DoubleClick(Window(), CentreOf(First(Window(), L"option[value=\"0\"] div.title")));
    EXPECT_NE(std::find(parent_.notices.begin(), parent_.notices.end(), static_cast<UINT>(LVN_ITEMACTIVATE)),
              parent_.notices.end());
    // A double click beside the list activates nothing.
    parent_.notices.clear();
    // A double click on the pane caption, outside the list, sends no LVN_ITEMACTIVATE.
    DoubleClick(Window(), CentreOf(First(Window(), L"#profiles_pane .caption")));
    EXPECT_EQ(std::find(parent_.notices.begin(), parent_.notices.end(), static_cast<UINT>(LVN_ITEMACTIVATE)),
              parent_.notices.end());
}

TEST_F(HTMLClientTest, InsertedTextsShowLiterally) {
    // Each text holds markup characters; they must come back as typed, and no b or i element may
    // appear in the list.
    const std::wstring group = L"<b>g</b> & \"q\"", name = L"<b>x</b> & \"y\" 'z'", description = L"<i>d</i>";
    ASSERT_EQ(client_->AddGroup(group, L"0"), 0);
    ASSERT_EQ(client_->AddProfile(0, name, L"0", description, L"Ctrl+<"), 0);
    EXPECT_EQ(Text(First(Window(), L".group-head")), group);
    EXPECT_EQ(Text(First(Window(), L"option div.title")), name);
    EXPECT_EQ(Text(First(Window(), L"option div.description")), description);
    EXPECT_EQ(Text(First(Window(), L"option div.hotkey")), L"Ctrl+<");
    EXPECT_EQ(First(Window(), L"#profiles_list b"), nullptr);
    EXPECT_EQ(First(Window(), L"#profiles_list i"), nullptr);
    // No length limit cuts a long name, not even inside a character.
    const std::wstring longName(1500, L'\u0416');
    ASSERT_EQ(client_->AddProfile(0, longName, L"1"), 0);
    EXPECT_EQ(Text(First(Window(), L"option[value=\"1\"] div.title")), longName);
    // Selectors built from an id keep a quote inside the value.
    EXPECT_EQ(client_->FindOption(L"0\"] , #cmd_about, x[y=\""), nullptr);
    // SetDetails takes the id, the description and the hot key text; quotes in the description
    // show literally.
    EXPECT_TRUE(client_->SetDetails(L"0", L"a \"b\"", L""));
    EXPECT_EQ(Text(First(Window(), L"option div.description")), L"a \"b\"");
}

TEST_F(HTMLClientTest, IconsComeFromQuotedPathsOrTheSkin) {
    testing::TempDir dir;
    // The folder name has blanks and parentheses and the file name an apostrophe, so the path must
    // survive being placed in a style.
    const std::wstring folder = dir.File(L"Program Files (x86)");
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring icon = folder + L"\\it's.png";
    // A copy of the skin's logo, so the file is an image that loads.
    ASSERT_TRUE(testing::WriteBytes(icon, testing::ReadBytes(SkinFolder() + L"images\\logo.png")));
    client_->AddGroup(L"Home", L"0");
    client_->AddProfile(0, L"Desk", L"0");
    client_->AddProfile(0, L"Garden", L"1");
    EXPECT_TRUE(client_->SetIcon(L"0", icon));
    // An existing option takes a path to a missing file and returns true; that option falls back
    // to the skin's images/profile.png, the last 18 characters checked below.
    EXPECT_TRUE(client_->SetIcon(L"1", folder + L"\\missing.ico"));
    // An unknown id returns false.
    EXPECT_FALSE(client_->SetIcon(L"5", icon));
    Pump();
    HELEMENT set = First(Window(), L"option[value=\"0\"] div.icon");
    HELEMENT fallback = First(Window(), L"option[value=\"1\"] div.icon");
    EXPECT_EQ(set->CurrentStyle().backgroundImage, icon);
    const std::wstring skinIcon = fallback->CurrentStyle().backgroundImage;
    EXPECT_EQ(skinIcon.substr(skinIcon.size() - 18), L"images/profile.png");

    // The option added last is found at once only while it is in the list.
    EXPECT_TRUE(client_->DeleteProfile(L"1"));
    // Once deleted, "1" is not found; after Clear neither is "0", while a new option added with id
    // "1" is found at once.
    EXPECT_FALSE(client_->SetIcon(L"1", icon));
    client_->Clear();
    EXPECT_FALSE(client_->SetIcon(L"0", icon));
    client_->AddGroup(L"Home", L"0");
    client_->AddProfile(0, L"Desk", L"1");
    EXPECT_TRUE(client_->SetIcon(L"1", icon));
    Pump();
    EXPECT_EQ(First(Window(), L"option[value=\"1\"] div.icon")->CurrentStyle().backgroundImage, icon);
}

// Names and language texts reach the page as UTF-8 whatever the ANSI code page.
TEST_F(HTMLClientTest, TextsSurviveAnyLocale) {
    // Opens the client in Russian; names in Cyrillic and Chinese are compared as wide strings, so
    // any lossy conversion shows.
    Open(1049);
    const std::wstring cyrillic = L"\u0414\u043e\u043c\u0430", chinese = L"\u5bb6\u91cc\u7684\u7f51\u7edc";
    client_->AddGroup(cyrillic, L"0");
    client_->AddProfile(0, chinese, L"0", cyrillic + L" " + chinese);
    EXPECT_EQ(Text(First(Window(), L".group-head")), cyrillic);
    EXPECT_EQ(Text(First(Window(), L"option div.title")), chinese);
    EXPECT_EQ(Text(First(Window(), L"#profiles_pane .caption")), L"\u041f\u0440\u043e\u0444\u0438\u043b\u0438");
    // Only the first five characters of the tooltip are compared.
    EXPECT_EQ(Attribute(First(Window(), L"#cmd_profile_new"), "title").substr(0, 5), L"\u0421\u043e\u0437\u0434\u0430");
}

// A name alone stands in the middle of its row, as a name and its
// description do together, beside the icon.
TEST_F(HTMLClientTest, ANameWithoutDescriptionIsCentredInItsRow) {
    client_->AddGroup(L"Home", L"0");
    client_->AddProfile(0, L"Desk", L"0", L"Static address, printer", L"Ctrl+Alt+1");
    client_->AddProfile(0, L"Garden", L"1");
    // Shed had a description that SetDetails then clears; Garden never had one.
    client_->AddProfile(0, L"Shed", L"2", L"Was described");
    ASSERT_TRUE(client_->SetDetails(L"2", L"", L""));
    Pump();
    auto middle = [&](const std::wstring& selector) {
        const RECT r = ElementRect(Window(), First(Window(), selector));
        // Vertical middle as a double, so half pixels are kept.
        return (r.top + r.bottom) / 2.0;
    };
    for (const wchar_t* id : {L"0", L"1", L"2"}) {
        const std::wstring option = std::wstring(L"option[value=\"") + id + L"\"]";
        const RECT title = ElementRect(Window(), First(Window(), option + L" div.title"));
        const RECT description = ElementRect(Window(), First(Window(), option + L" div.description"));
        // The text block runs from the title's top to the lower of the two bottoms, so an empty
        // description adds nothing. Its middle must lie within one pixel of the icon's.
        const double text = (title.top + std::max(title.bottom, description.bottom)) / 2.0;
        EXPECT_NEAR(text, middle(option + L" div.icon"), 1.0) << "profile " << id;
    }
}

// The tooltip of a row holds the whole name and description, as they are changed.
TEST_F(HTMLClientTest, RowTipsFollowTheNameAndDescription) {
    client_->AddGroup(L"Home", L"0");
    client_->AddProfile(0, L"Desk", L"0", L"Static address, printer");
    client_->AddProfile(0, L"Garden", L"1");
    // The tip is the name, a newline and the description; without a description it is the name
    // alone.
    EXPECT_EQ(Attribute(Option(L"0"), "title"), L"Desk\nStatic address, printer");
    EXPECT_EQ(Attribute(Option(L"1"), "title"), L"Garden");
    ASSERT_TRUE(client_->SetTitle(L"Desk <at> home", L"0"));
    EXPECT_EQ(Attribute(Option(L"0"), "title"), L"Desk <at> home\nStatic address, printer");
    ASSERT_TRUE(client_->SetDetails(L"0", L"", L"Ctrl+Alt+1"));
    // Clearing the description drops it from the tip, and the hot key given is not added.
    EXPECT_EQ(Attribute(Option(L"0"), "title"), L"Desk <at> home");
    ASSERT_TRUE(client_->SetDetails(L"1", L"Lights & pump", L""));
    EXPECT_EQ(Attribute(Option(L"1"), "title"), L"Garden\nLights & pump");
}

// One sample row; an empty description or hot key leaves that part out.
struct SampleProfile {
    const wchar_t* name;
    const wchar_t* description;
    const wchar_t* hotKey;
};

// 30 profiles in 4 groups, some named in Cyrillic, one too long for its row.
void FillSample(CHTMLClient& client) {
    // The index of each group is also its id, as text.
    const wchar_t* groups[] = {L"Home", L"\u0414\u0430\u0447\u0430", L"Office", L"Travel"};
    const SampleProfile profiles[] = {
        {L"Home Wi-Fi", L"DHCP, home printer, hosts for the NAS", L"Ctrl+Alt+1"},
        {L"Home wired", L"Static 192.168.1.20, gateway .1", L"Ctrl+Alt+2"},
        // Remote work from the country house - backup line: cut with an ellipsis.
        {L"\u0423\u0434\u0430\u043b\u0451\u043d\u043d\u0430\u044f \u0440\u0430\u0431\u043e\u0442\u0430 "
         L"\u0438\u0437 \u0437\u0430\u0433\u043e\u0440\u043e\u0434\u043d\u043e\u0433\u043e "
         L"\u0434\u043e\u043c\u0430 \u2014 \u0440\u0435\u0437\u0435\u0440\u0432\u043d\u044b\u0439 "
         L"\u043a\u0430\u043d\u0430\u043b",
         L"\u0421\u0442\u0430\u0442\u0438\u0447\u0435\u0441\u043a\u0438\u0439 \u0430\u0434\u0440\u0435\u0441 "
         L"192.168.10.25, \u043f\u0440\u043e\u043a\u0441\u0438 \u043a\u043e\u0440\u043f\u043e\u0440\u0430"
         L"\u0442\u0438\u0432\u043d\u043e\u0439 \u0441\u0435\u0442\u0438 \u0438 \u043f\u0440\u0438\u043d"
         L"\u0442\u0435\u0440 \u0432 \u043a\u0430\u0431\u0438\u043d\u0435\u0442\u0435",
         L"Ctrl+Alt+F7"},
        {L"Kids' account", L"Proxy on, restricted home page", L""},
        {L"\u0414\u0430\u0447\u0430 \u2014 \u0441\u043f\u0443\u0442\u043d\u0438\u043a",
         L"\u0421\u043f\u0443\u0442\u043d\u0438\u043a\u043e\u0432\u044b\u0439 \u043c\u043e\u0434\u0435\u043c", L"Ctrl+Alt+D"},
        {L"\u0413\u043e\u0441\u0442\u0435\u0432\u0430\u044f \u0441\u0435\u0442\u044c", L"", L""},
        {L"\u0413\u0430\u0440\u0430\u0436", L"\u041f\u0440\u0438\u043d\u0442\u0435\u0440 \u0432 \u0433\u0430\u0440\u0430\u0436\u0435", L""},
        {L"\u0422\u0435\u043f\u043b\u0438\u0446\u0430", L"", L""},
        {L"Office LAN", L"Domain DNS, drive S: and P: mapped", L"Ctrl+Alt+O"},
        {L"Office Wi-Fi", L"Proxy 10.0.0.8:3128", L""},
        {L"Meeting room", L"Projector as second display", L"Ctrl+Alt+M"},
        {L"VPN", L"Routes to 10.20.0.0/16 via tunnel", L""},
        {L"Lab bench", L"Static 172.16.4.50, test printer", L""},
        {L"Build server", L"Services on, sleep off", L""},
        {L"Presentation", L"Do not disturb, mirror display", L"Ctrl+Alt+P"},
        {L"Help desk", L"", L""},
        {L"Night mode", L"Power saver, sound muted", L"Ctrl+Alt+N"},
        {L"Game night", L"High performance, headset", L""},
        {L"Hotel", L"Captive portal, proxy off", L"Ctrl+Alt+H"},
        {L"Airport", L"Metered connection", L""},
        {L"Train", L"Phone tethering", L""},
        {L"Conference", L"", L""},
        {L"Client site A", L"Their DNS, our VPN", L""},
        {L"Client site B", L"", L""},
        {L"Hotspot", L"", L""},
        {L"Guest network", L"", L""},
        {L"Basement", L"", L""},
        {L"Camping", L"", L""},
        {L"Cafe", L"Open Wi-Fi, firewall strict", L""},
        {L"Offline", L"All adapters off", L"Ctrl+Alt+0"},
    };
    // Group index of each profile: profiles 0 to 3 in group 0, 4 to 7 in group 1, 8 to 17 in group
    // 2, 18 to 29 in group 3.
    const int groupOf[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    client.Clear();
    for (int g = 0; g < 4; ++g) client.AddGroup(groups[g], std::to_wstring(g));
    // Profile ids are the indices as text, "0" to "29".
    for (int p = 0; p < 30; ++p)
        client.AddProfile(groupOf[p], profiles[p].name, std::to_wstring(p), profiles[p].description, profiles[p].hotKey);
    // Marks Home Wi-Fi and sets the buttons to match.
    client.Highlight(L"0");
    client.UpdateButtons();
}

TEST_F(HTMLClientTest, PicturesOfTheMainList) {
    for (unsigned long language : {1033ul, 1049ul}) {
        Open(language);
        FillSample(*client_);
        Pump();
        // Selecting "1" while "0" is highlighted puts both marks in the picture, and the mouse
        // rests over "3" so a hovered row shows as well.
        Select(L"1");
        MoveMouse(Window(), CentreOf(Option(L"3")));
        Pump(100);
        // The click must not move the highlight away from "0".
        EXPECT_TRUE(HasClass(L"option[value=\"0\"]", L"highlited"));
        EXPECT_TRUE(testing::SaveWindowPicture(Window(), language == 1033 ? L"main_list_en.png" : L"main_list_ru.png"));
    }
}

}  // namespace
}  // namespace vx
