// What the main window saves and tells: the shortcut, the settings, and files it
// cannot write or read.
#include "main_window_fixture.h"

namespace vx::main_window_test {

// "Create profile shortcut" on a name of 1,100 characters writes the whole
// line, where older versions cut it at 1,023 bytes and so named another profile.
TEST_F(MainWindowTest, TheShortcutCommandWritesALongNameWhole) {
    AddGroups({{0, L"Home"}});
    const std::wstring name(1100, L'a');
    profiles_.AddProfile(Profile(0, 0, name));
    profiles_.AddProfile(Profile(1, 0, std::wstring(1015, L'a')));
    Open();
    Select(0);
    const std::wstring path = dir_.File(L"long.vxp");
    AnswerCommand(*window_, ID_PROFILE_CREATE_SHORTCUT, [&](HWND dialog) {
        SetWindowTextW(GetDlgItem(dialog, testing::kFileNameBox), path.c_str());
    });
    EXPECT_EQ(testing::ReadBytes(path), "-apply \"" + std::string(1100, 'a') + "\"");
}

TEST_F(MainWindowTest, SettingsOkSavesBothFilesAndAPlugInTickedOffIsNoLongerApplied) {
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Office"));
    profiles_.Save();
    Open();
    const SavedProfiles before = Saved();
    ASSERT_EQ(before.size(), 1u);
    AnswerCommand(*window_, ID_SETTINGS, [](HWND dialog) {
        ListView_SetCheckState(uitest::FindControl(dialog, IDC_SETTINGS_PLUGINS_LIST), 0, FALSE);
        HWND startWithWindows = uitest::FindControl(dialog, IDC_SETTINGS_START_WITH_WINDOWS);
        SendMessageW(startWithWindows, BM_SETCHECK, BST_CHECKED, 0);
    });
    CSettingsStore written;
    ASSERT_TRUE(written.Load(dir_.File(L"settings.xml")));
    EXPECT_EQ(written.GetInt(L"plugins/a.dll/enabled", 1), 0) << "settings.xml saved at OK";
    EXPECT_EQ(written.GetInt(L"general/start/with_windows", 0), 1);
    EXPECT_EQ(Saved(), before) << "configs.xml saved at OK, profiles as they were";
    win::RegKey run;
    std::wstring command;
    ASSERT_EQ(run.Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"), ERROR_SUCCESS);
    EXPECT_EQ(run.QueryString(L"Veltrix", command), ERROR_SUCCESS) << "the Run value is written";
    run.DeleteValue(L"Veltrix");

    Select(0);
    window_->Send(WM_COMMAND, ID_PROFILE_APPLY);
    EXPECT_TRUE(PumpUntil(NoApplyRunning));
    EXPECT_TRUE(AppliedGreetings().empty()) << "the plug-in ticked off is not applied";
}

TEST_F(MainWindowTest, SettingsCancelLeavesTheFilesAsTheyWere) {
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Office"));
    profiles_.Save();
    settings_.Save();
    Open();
    const std::string configs = testing::ReadBytes(dir_.File(L"configs.xml"));
    const std::string settings = testing::ReadBytes(dir_.File(L"settings.xml"));
    AnswerCommand(
        *window_, ID_SETTINGS,
        [](HWND dialog) { ListView_SetCheckState(uitest::FindControl(dialog, IDC_SETTINGS_PLUGINS_LIST), 0, FALSE); },
        IDCANCEL);
    EXPECT_EQ(testing::ReadBytes(dir_.File(L"configs.xml")), configs);
    EXPECT_EQ(testing::ReadBytes(dir_.File(L"settings.xml")), settings);
}

// Answers, from a helper thread, the dialogs that `action` makes this thread
// show one after another; each step is given its dialog and names the button.
size_t AnswerDialogsDuring(HWND main, const std::function<void()>& action,
                           const std::vector<std::function<int(const win::Window&)>>& steps) {
    size_t answered = 0;
    std::thread user([&, thread = GetCurrentThreadId()] {
        for (const auto& step : steps) {
            win::Window dialog = testing::WaitForDialog(thread, main);
            if (!dialog) return;
            testing::ClickDialogButton(dialog, step(dialog));
            if (!testing::WaitUntilClosed(dialog)) return;
            ++answered;
        }
    });
    action();
    user.join();
    return answered;
}

// The window's Edit of the first profile (its description changed) and
// Delete of the second, each save's message then answered by `told`.
void EditFirstAndDeleteSecond(HWND main, const std::function<void(int32_t)>& select,
                              const std::function<int(const win::Window&)>& told) {
    select(0);
    EXPECT_EQ(AnswerDialogsDuring(main, [&] { SendMessageW(main, WM_COMMAND, ID_PROFILE_EDIT, 0); },
                                  {[](const win::Window& dialog) {
                                       SetWindowTextW(uitest::FindControl(dialog.Handle(), IDC_PROFILE_DESCRIPTION),
                                                      L"by the window");
                                       return IDOK;
                                   },
                                   told}),
              2u);
    select(1);
    EXPECT_EQ(AnswerDialogsDuring(main, [&] { SendMessageW(main, WM_COMMAND, ID_PROFILE_DELETE, 0); },
                                  {[](const win::Window&) { return IDYES; }, told}),
              2u);
}

// configs.xml held open by another program that lets others only read it (a
// backup, sync or search program): the window's Edit and Delete are told at
// once, with the file and why, kept in the window, and tried again; at exit
// the user is told again and may try again, which writes them once the file
// is let go.
TEST_F(MainWindowTest, SavesTheHeldFileCannotTakeAreToldKeptAndWrittenOnceItIsFree) {
    SaveProfilesABC();
    const std::wstring path = dir_.File(L"configs.xml");
    const std::string before = testing::ReadBytes(path);
    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"profiles_not_saved_en.png"}, {&russian.Table(), L"profiles_not_saved_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        ASSERT_EQ(profiles_.Load(path), 1);
        Open(c.language);
        HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        std::vector<std::wstring> said;
        bool pictured = false;  // the first message, told at the time of the Edit
        const auto tell = [&](int button) {
            return [&, button](const win::Window& box) {
                said.push_back(box.Item(0xFFFF).Text());
                if (!std::exchange(pictured, true)) SaveBoxPicture(box.Handle(), c.picture);
                return button;
            };
        };
        EditFirstAndDeleteSecond(window_->Handle(), [&](int32_t id) { Select(id); }, tell(IDOK));
        // Log-off saves too: told the same way.
        EXPECT_EQ(AnswerBoxesDuring(c.language->Translate(L"FILE_NOT_SAVED_CAPTION"),
                                    [&] { window_->Send(WM_ENDSESSION, TRUE, 0); }, {tell(IDOK)}),
                  1u);
        const std::wstring kept = c.language->Translate(L"CHANGE_KEPT_UNSAVED");
        ASSERT_EQ(said.size(), 3u);
        for (const std::wstring& text : said) {
            EXPECT_NE(text.find(L"configs.xml"), std::wstring::npos) << "the file";
            EXPECT_NE(text.find(c.language->Translate(L"SAVE_FAILED_IN_USE")), std::wstring::npos) << "why";
            EXPECT_NE(text.find(kept), std::wstring::npos) << "what became of the change";
        }
        EXPECT_EQ(testing::ReadBytes(path), before) << "nothing written";
        // B deleted in the window, whose log-off save renumbered the rest.
        EXPECT_EQ(Title(0), L"A");
        EXPECT_EQ(Title(1), L"C");
        EXPECT_EQ(First(List(), Option(2)), nullptr);
        PROFILE_PARAMS a;
        ASSERT_TRUE(profiles_.GetProfile(0, a));
        EXPECT_EQ(a.description, L"by the window");

        // At exit, still held: told; tried again once the holder let it go.
        said.clear();
        EXPECT_EQ(AnswerBoxesDuring(c.language->Translate(L"FILE_NOT_SAVED_CAPTION"), [&] { AskToExit(); },
                                      {tell(IDRETRY), [&](const win::Window& box) {
                                           said.push_back(box.Item(0xFFFF).Text());
                                           CloseHandle(holder);
                                           return IDRETRY;
                                       }}),
                  2u);
        ASSERT_EQ(said.size(), 2u);
        EXPECT_NE(said[0].find(c.language->Translate(L"CHANGES_NOT_SAVED_AT_EXIT")), std::wstring::npos);
        EXPECT_EQ(Saved(), (SavedProfiles{{0, {L"A", 0}}, {1, {L"C", 0}}})) << "written at the second try";
        CProfileList saved;
        PROFILE_PARAMS savedA;
        ASSERT_EQ(saved.Load(path), 1);
        ASSERT_TRUE(saved.GetProfile(0, savedA));
        EXPECT_EQ(savedA.description, L"by the window");
        window_.reset();
        Pump();
        ASSERT_TRUE(testing::WriteBytes(path, before));
    }
}

// Why the small disk is not there: what its mount step wrote, else that the
// step did not run.
std::string WhyNoSmallDisk() {
    std::string refusal = testing::ReadBytes(VX_SMALL_DISK_REFUSAL);
    while (!refusal.empty() && refusal.back() == '\n') refusal.pop_back();
    if (!refusal.empty()) return refusal;
    return "it is not mounted (the ctest entry ui_small_disk_mount mounts it)";
}

// On a disk without room (a small one the test fills), the window's Edit and
// Delete are told with that reason and kept; at exit the user is told again,
// and the changes are written once there is room. The profiles are the
// store's first (the file is not there yet): Wine replaces a file on another
// file system than its temporary folder's by a copy across them, which fails.
// Where the small disk could not be made, the test is skipped with the reason.
TEST_F(MainWindowTest, SavesOnAFullDiskAreToldKeptAndWrittenOnceThereIsRoom) {
    const std::wstring disk = VX_SMALL_DISK;
    // Filled below: never the disk the build is on, should the small one not be mounted.
    ULARGE_INTEGER size{};
    if (!GetDiskFreeSpaceExW(disk.c_str(), nullptr, &size, nullptr) || size.QuadPart > 1024u * 1024u)
        GTEST_SKIP() << "no small disk: " << WhyNoSmallDisk();
    for (const wchar_t* name : {L"configs.xml", L"filler"}) DeleteFileW((disk + name).c_str());
    const std::wstring path = disk + L"configs.xml";
    profiles_.Load(path);
    AddGroups({{0, L"Home"}});
    for (const auto& [id, name] : {std::pair{0, L"A"}, std::pair{1, L"B"}, std::pair{2, L"C"}})
        profiles_.AddProfile(Profile(id, 0, name));
    // The rest of the disk taken up.
    const std::wstring filler = disk + L"filler";
    {
        win::Handle file(CreateFileW(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file);
        const std::string chunk(4096, 'x');
        DWORD written = 0;
        for (DWORD size : {4096u, 1u})
            while (WriteFile(file.Get(), chunk.data(), size, &written, nullptr) && written == size) {}
    }
    Open();
    std::vector<std::wstring> said;
    const auto tell = [&](int button) {
        return [&, button](const win::Window& box) {
            said.push_back(box.Item(0xFFFF).Text());
            return button;
        };
    };
    EditFirstAndDeleteSecond(window_->Handle(), [&](int32_t id) { Select(id); }, tell(IDOK));
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing written";
    EXPECT_EQ(AnswerBoxesDuring(english_.Table().Translate(L"FILE_NOT_SAVED_CAPTION"), [&] { AskToExit(); },
                                {tell(IDRETRY), [&](const win::Window& box) {
                                     said.push_back(box.Item(0xFFFF).Text());
                                     DeleteFileW(filler.c_str());  // room again
                                     return IDRETRY;
                                 }}),
              2u);
    ASSERT_EQ(said.size(), 4u);
    for (const std::wstring& text : said)
        EXPECT_NE(text.find(english_.Table().Translate(L"SAVE_FAILED_DISK_FULL")), std::wstring::npos) << text;
    EXPECT_NE(said[0].find(english_.Table().Translate(L"CHANGE_KEPT_UNSAVED")), std::wstring::npos);
    EXPECT_NE(said[2].find(english_.Table().Translate(L"CHANGES_NOT_SAVED_AT_EXIT")), std::wstring::npos);

    CProfileList saved;
    ASSERT_EQ(saved.Load(path), 1);
    std::vector<std::pair<std::wstring, std::wstring>> profiles;
    for (auto it = saved.ProfilesBegin(); it != saved.ProfilesEnd(); ++it)
        profiles.emplace_back(it->second.name, it->second.description);
    EXPECT_EQ(profiles, (std::vector<std::pair<std::wstring, std::wstring>>{{L"A", L"by the window"}, {L"C", L""}}));
    DeleteFileW(path.c_str());
}

// Why a save failed, as the user reads it: a full disk, a file another
// program holds or the user made read-only, and any other error by its number.
TEST_F(MainWindowTest, ASaveFailureSaysWhyInTheUsersWords) {
    const struct {
        ProfileFileStatus status;
        unsigned long error;
        const wchar_t* key;
    } cases[] = {
        {ProfileFileStatus::NotWritten, ERROR_DISK_FULL, L"SAVE_FAILED_DISK_FULL"},
        {ProfileFileStatus::NotWritten, ERROR_HANDLE_DISK_FULL, L"SAVE_FAILED_DISK_FULL"},
        {ProfileFileStatus::NotWritten, ERROR_SHARING_VIOLATION, L"SAVE_FAILED_IN_USE"},
        {ProfileFileStatus::InUse, 0, L"SAVE_FAILED_IN_USE"},
        {ProfileFileStatus::ReadOnly, ERROR_FILE_READ_ONLY, L"SAVE_FAILED_READ_ONLY"},
        {ProfileFileStatus::NotWritten, ERROR_ACCESS_DENIED, L"SAVE_FAILED_DENIED"},
        {ProfileFileStatus::NotWritten, ERROR_PATH_NOT_FOUND, L"SAVE_FAILED_NO_FOLDER"},
        {ProfileFileStatus::Folder, 0, L"SAVE_FAILED_FOLDER"},
        {ProfileFileStatus::TooLargeToReadBack, ERROR_FILE_TOO_LARGE, L"SAVE_FAILED_TOO_LARGE"},
    };
    ShippedLanguage russian(1049);
    for (const CLanguageTable* language : {&english_.Table(), &russian.Table()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::PrintToString(std::wstring(c.key)));
            const std::wstring reason = SaveFailureReason(*language, c.status, c.error);
            EXPECT_EQ(reason, language->Translate(c.key));
            EXPECT_FALSE(reason.empty());
        }
        EXPECT_NE(SaveFailureReason(*language, ProfileFileStatus::NotWritten, 1234).find(L"1234"), std::wstring::npos);
    }
}

// A configs.xml, backups.xml or settings.xml that cannot be read is set aside
// at start and the window says so, with its new name; a configs.xml whose
// document type only names the root is simply read.
TEST_F(MainWindowTest, FilesThatCannotBeReadAreToldAtStartWithTheirNewNames) {
    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"files_set_aside_en.png"}, {&russian.Table(), L"files_set_aside_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        for (const wchar_t* name : {L"configs.xml", L"settings.xml"}) {
            ASSERT_TRUE(testing::WriteBytes(dir_.File(name), "not <xml"));
        }
        settings_.Load(dir_.File(L"settings.xml"));
        EXPECT_EQ(profiles_.Load(dir_.File(L"configs.xml")), 0);
        std::wstring said;
        EXPECT_EQ(AnswerBoxesDuring(c.language->Translate(L"FILE_NOT_READ_CAPTION"), [&] {
                      Open(c.language);
                      PumpUntil([&] { return !said.empty(); });
                  },
                                      {[&](const win::Window& box) {
                                          said = box.Item(0xFFFF).Text();
                                          SaveBoxPicture(box.Handle(), c.picture);
                                          return IDOK;
                                      }}),
                  1u);
        const std::vector<std::wstring> aside = testing::FindFiles(dir_.File(L"*.unreadable-*"));
        ASSERT_EQ(aside.size(), 2u);
        for (const std::wstring& name : aside) {
            EXPECT_NE(said.find(name), std::wstring::npos) << "the new name";
            EXPECT_EQ(testing::ReadBytes(dir_.File(name.c_str())), "not <xml") << "kept as it was";
            DeleteFileW(dir_.File(name.c_str()).c_str());
        }
        EXPECT_EQ(GetFileAttributesW(dir_.File(L"configs.xml").c_str()), INVALID_FILE_ATTRIBUTES);
        window_.reset();
        Pump();
        settings_.Load(dir_.File(L"settings.xml"));
    }

    SaveProfilesABC();
    std::string bytes = testing::ReadBytes(dir_.File(L"configs.xml"));
    bytes.insert(bytes.find(testing::Utf16Bytes(L"<profiles>")), testing::Utf16Bytes(L"<!DOCTYPE profiles>\n"));
    ASSERT_TRUE(testing::WriteBytes(dir_.File(L"configs.xml"), bytes));
    ASSERT_EQ(profiles_.Load(dir_.File(L"configs.xml")), 1);
    EXPECT_EQ(profiles_.GetProfileCount(), 3u);
    Open();
    Pump(200);
    EXPECT_FALSE(testing::WaitForDialog(GetCurrentThreadId(), window_->Handle(), 500)) << "nothing to tell";
    EXPECT_EQ(Title(2), L"C");
    EXPECT_TRUE(testing::FindFiles(dir_.File(L"*.unreadable-*")).empty());
}

// A backups.xml that cannot be read, nor renamed at start (another program
// holds it), is told as left as it is; the save that sets it aside later
// (the next apply's backup, once the other program let it go) says so then,
// with its new name.
TEST_F(MainWindowTest, ADamagedFileLeftInPlaceIsToldAgainWhenASaveSetsItAside) {
    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"file_set_aside_later_en.png"},
                 {&russian.Table(), L"file_set_aside_later_ru.png"}};
    SaveProfilesABC();
    const std::wstring backups = dir_.File(L"backups.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        const std::wstring caption = c.language->Translate(L"FILE_NOT_READ_CAPTION");
        ASSERT_TRUE(testing::WriteBytes(backups, "not <xml"));
        HANDLE holder = CreateFileW(backups.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        EXPECT_EQ(backups_.Load(backups), 0);
        std::wstring atStart;
        EXPECT_EQ(AnswerBoxesDuring(caption, [&] {
                      Open(c.language);
                      PumpUntil([&] { return !atStart.empty(); });
                  },
                                      {[&](const win::Window& box) {
                                          atStart = box.Item(0xFFFF).Text();
                                          return IDOK;
                                      }}),
                  1u);
        EXPECT_NE(atStart.find(c.language->Translate(L"FILE_NOT_READ_LEFT")), std::wstring::npos);
        EXPECT_TRUE(testing::FindFiles(dir_.File(L"*.unreadable-*")).empty());
        CloseHandle(holder);

        std::wstring later;
        EXPECT_EQ(AnswerBoxesDuring(caption, [&] {
                      Select(0);
                      window_->Send(WM_COMMAND, ID_PROFILE_APPLY);
                      PumpUntil([&] { return !later.empty() && NoApplyRunning(); });
                  },
                                      {[&](const win::Window& box) {
                                          later = box.Item(0xFFFF).Text();
                                          SaveBoxPicture(box.Handle(), c.picture);
                                          return IDOK;
                                      }}),
                  1u);
        const std::vector<std::wstring> aside = testing::FindFiles(dir_.File(L"*.unreadable-*"));
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(later.find(aside[0]), std::wstring::npos) << "the new name";
        EXPECT_NE(later.find(backups), std::wstring::npos) << "the file";
        EXPECT_EQ(testing::ReadBytes(dir_.File(aside[0].c_str())), "not <xml") << "kept as it was";
        CProfileList saved;
        EXPECT_EQ(saved.Load(backups), 1) << "the backup is written in its place";
        EXPECT_EQ(saved.GetProfileCount(), 1u);
        DeleteFileW(dir_.File(aside[0].c_str()).c_str());
        window_.reset();
        Pump();
    }
}

}  // namespace vx::main_window_test
