// The main window's applies: from the list and the tray, Restore and the mark of what
// is applied now, the taskbar, and what the window tells when the service or a plug-in
// reports a problem.
#include "main_window_fixture.h"

namespace vx::main_window_test {

TEST_F(MainWindowTest, ADoubleClickAppliesTheProfileAndRestoreAppliesTheBackup) {
    AddGroups({{0, L"Дом"}, {1, L"Work"}});
    profiles_.AddProfile(Profile(0, 0, L"Home"));
    profiles_.AddProfile(Profile(1, 1, L"Office"));
    Open();
    EXPECT_TRUE(First(List(), L"#cmd_profile_restore")->HasClass(L"disabled")) << "no backup yet";

    DoubleClick(List(), CentreOf(Option(1) + L" div.title"));
    ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == 1 && NoApplyRunning(); }));
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"Office"}));
    EXPECT_TRUE(First(List(), Option(1))->HasClass(L"highlited"));
    ASSERT_TRUE(PumpUntil([&] { return !First(List(), L"#cmd_profile_restore")->HasClass(L"disabled"); }));
    CProfileList backups;
    ASSERT_EQ(backups.Load(dir_.File(L"backups.xml")), 1);
    EXPECT_EQ(backups.GetProfileCount(), 1u);
    EXPECT_TRUE(IsWindowEnabled(window_->Handle())) << "enabled again when the apply ended";

    Click(List(), CentreOf(L"#cmd_profile_restore"));
    ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == 2 && NoApplyRunning(); }));
    EXPECT_EQ(AppliedGreetings().back(), L"as it was");
    EXPECT_EQ(backups_.GetProfileCount(), 0u) << "a backup is restored once";
}

// The applied mark shows what is applied now: the profile applied, none once
// Restore has undone that apply (also when the list is built again), and the
// next profile applied. The taskbar button shows the progress while each
// apply runs and is cleared after it, always on the window's own thread, whose
// COM apartment the shell's object lives in.
TEST_F(MainWindowTest, TheAppliedMarkShowsWhatIsAppliedNowAndTheTaskbarIsClearedOnTheWindowsThread) {
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Home"));
    profiles_.AddProfile(Profile(1, 0, L"Office"));
    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"main_window_restored_en.png"}, {&russian.Table(), L"main_window_restored_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        Open(c.language);
        auto marked = [&] {
            std::vector<std::wstring> ids;
            for (int32_t id : {0, 1})
                if (First(List(), Option(id))->HasClass(L"highlited")) ids.push_back(std::to_wstring(id));
            return ids;
        };
        auto apply = [&](int32_t id, bool restore) {
            const size_t applied = AppliedGreetings().size();
            ASSERT_TRUE(window_->StartApply(id, restore));
            ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == applied + 1 && NoApplyRunning(); }));
            Pump();
        };
        apply(1, false);
        EXPECT_EQ(marked(), (std::vector<std::wstring>{L"1"}));
        apply(-1, true);
        EXPECT_EQ(AppliedGreetings().back(), L"as it was");
        EXPECT_EQ(marked(), (std::vector<std::wstring>{})) << "Office's changes are undone";
        window_->Send(WM_ENDSESSION, TRUE);  // the list built again from the store
        EXPECT_EQ(marked(), (std::vector<std::wstring>{}));
        Pump(100);
        EXPECT_TRUE(testing::SaveWindowPicture(List(), c.picture));
        apply(0, false);
        EXPECT_EQ(marked(), (std::vector<std::wstring>{L"0"}));
        window_.reset();
        Pump();
    }
    const DWORD window = GetCurrentThreadId();
    using Call = RecordingTaskbarButton::Call;
    const Call busy{true, window}, cleared{false, window};
    EXPECT_EQ(taskbar_.Calls(), (std::vector<Call>{busy, cleared, busy, cleared, busy, cleared, busy, cleared, busy,
                                                   cleared, busy, cleared}));
}

// The service is installed but does not answer: the profile's SYSTEM part is
// not applied in the window's process, the rest is, and a message box says so
// in the window's language.
TEST_F(MainWindowTest, AnApplyWhoseServiceIsNotReachedSaysSoInTheWindowsLanguage) {
    testing::InstallTestPlugin(plugins_, L"sys", "<answers><pid>{5A000000-0000-4000-8000-000000000002}</pid>"
                                                 "<run_as>1</run_as></answers>");
    host_.LoadPlugins(plugins_, settings_);
    testing::RegisteredService stopped;
    ASSERT_TRUE(stopped.Registered());
    ServiceEndpoint endpoint;
    endpoint.serviceName = stopped.Name();
    endpoint.pipeName = L"\\\\.\\pipe\\vxtest-stopped-service-" + std::to_wstring(GetCurrentProcessId());
    host_.SetServiceEndpoint(endpoint);
    PROFILE_PARAMS office = Profile(0, 0, L"Office");
    office.plugins.insert(office.plugins.rfind(L"</plugins>"),
                          L"<plugin><pid>{5A000000-0000-4000-8000-000000000002}</pid><enabled>1</enabled></plugin>");
    profiles_.AddProfile(office);
    ASSERT_EQ(profiles_.Save(), 1);
    AddGroups({{0, L"Home"}});

    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"service_not_reached.png"}, {&russian.Table(), L"service_not_reached_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        Open(c.language);
        const std::wstring said =
            AnswerReport(*c.language, c.picture, [&] { ASSERT_TRUE(window_->StartApply(0, false)); });
        EXPECT_NE(said.find(c.language->Translate(L"SERVICE_NOT_REACHED")), std::wstring::npos) << said;
        window_.reset();
        Pump();
    }
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"Office", L"Office"})) << "the user's part is applied";
    EXPECT_TRUE(testing::CallsOf(testing::ReadTestPluginLog(plugins_, L"sys"), L"PluginApplyConfig").empty())
        << "the SYSTEM part is not run as the user";
}

// Of two profiles of one name, the one chosen is applied and stamped, from
// the list, from its tray item and by its hot key.
TEST_F(MainWindowTest, TheSecondOfTwoSameNamedProfilesIsAppliedFromTheListTheTrayAndItsHotKey) {
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Twin"));
    PROFILE_PARAMS second = Profile(1, 0, L"Twin", VK_F11, HOTKEYF_CONTROL | HOTKEYF_ALT);
    second.plugins = Profile(1, 0, L"second twin").plugins;
    profiles_.AddProfile(second);
    ASSERT_EQ(profiles_.Save(), 1);
    Open();

    const std::function<void()> ways[] = {
        [&] { DoubleClick(List(), CentreOf(Option(1) + L" div.title")); },
        [&] { window_->Send(WM_COMMAND, kTrayCommandBase + 1); },
        [&] { window_->Send(WM_HOTKEY, kHotKeyIdBase + 1); },
    };
    for (size_t i = 0; i < std::size(ways); ++i) {
        ways[i]();
        ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == i + 1 && NoApplyRunning(); }));
        EXPECT_EQ(AppliedGreetings().back(), L"second twin") << i;
    }
    CProfileList saved;
    ASSERT_EQ(saved.Load(dir_.File(L"configs.xml")), 1);
    PROFILE_PARAMS first, stamped;
    ASSERT_TRUE(saved.GetProfile(0, first) && saved.GetProfile(1, stamped));
    EXPECT_EQ(first.hits, 0u);
    EXPECT_EQ(stamped.hits, 3u);
    EXPECT_TRUE(First(List(), Option(1))->HasClass(L"highlited"));
}

// The service took the SYSTEM part and answered nothing (count 0): the window
// says so as for a service not reached, in its language. A profile whose id
// is below 0 gets its SYSTEM part: the id reaches the service as a value.
TEST_F(MainWindowTest, ASystemPartTheServiceRefusesIsReportedAndANegativeIdReachesTheService) {
    testing::InstallTestPlugin(plugins_, L"sys", "<answers><pid>{5A000000-0000-4000-8000-000000000002}</pid>"
                                                 "<run_as>1</run_as></answers>");
    host_.LoadPlugins(plugins_, settings_);
    // Refuses Office (as the real service refuses a request it cannot carry
    // out) and applies the others' part.
    testing::ScriptedService service([](const std::wstring& request) {
        testing::ScriptedAnswer answer;
        if (request.find(L"\"Office\"") == std::wstring::npos) answer.reply = L"";
        return answer;
    });
    host_.SetServiceEndpoint(service.Endpoint());
    AddGroups({{0, L"Home"}});
    for (const auto& [id, name] : {std::pair{0, L"Office"}, std::pair{-5, L"Below"}}) {
        PROFILE_PARAMS profile = Profile(id, 0, name);
        profile.plugins.insert(profile.plugins.rfind(L"</plugins>"),
                               L"<plugin><pid>{5A000000-0000-4000-8000-000000000002}</pid><enabled>1</enabled></plugin>");
        profiles_.AddProfile(profile);
    }
    ASSERT_EQ(profiles_.Save(), 1);

    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"service_refused.png"}, {&russian.Table(), L"service_refused_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        Open(c.language);
        const std::wstring said =
            AnswerReport(*c.language, c.picture, [&] { ASSERT_TRUE(window_->StartApply(0, false)); });
        EXPECT_NE(said.find(c.language->Translate(L"SERVICE_REFUSED")), std::wstring::npos) << said;
        window_.reset();
        Pump();
    }
    Open();
    ASSERT_TRUE(window_->StartApply(-5, false));
    ASSERT_TRUE(PumpUntil(NoApplyRunning));
    Pump(100);
    ASSERT_FALSE(service.Requests().empty());
    EXPECT_EQ(service.Requests().back(),
              L"-apply \"Below\" -id \"-5\" -config \"" + dir_.File(L"configs.xml") + L"\"");
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"Office", L"Office", L"Below"}));
}

// backups.xml spoiled by another program while the window runs: Restore sets
// it aside (never writes over it), restores the backup the window holds, and
// its box names where the file went; the service, which did its part with the
// backup written afresh, is not blamed.
TEST_F(MainWindowTest, RestoreSetsABackupFileSpoiledMeanwhileAsideAndSaysWhere) {
    testing::ScriptedService service(testing::AnswerReadingTheProfileFile);
    host_.SetServiceEndpoint(service.Endpoint());
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Office"));
    ASSERT_EQ(profiles_.Save(), 1);

    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"restore_backup_set_aside.png"},
                 {&russian.Table(), L"restore_backup_set_aside_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        Open(c.language);
        const size_t applied = AppliedGreetings().size();
        ASSERT_TRUE(window_->StartApply(0, false));
        ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == applied + 1 && NoApplyRunning(); }));
        const std::string spoiled = "<profiles><config><name>Off";
        ASSERT_TRUE(testing::WriteBytes(dir_.File(L"backups.xml"), spoiled));

        const std::wstring said =
            AnswerReport(*c.language, c.picture, [&] { ASSERT_TRUE(window_->StartApply(-1, true)); });
        const std::vector<std::wstring> aside = testing::FindFiles(dir_.File(L"backups.xml.unreadable-*"));
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testing::ReadBytes(dir_.File(aside[0])), spoiled) << "set aside as it was";
        EXPECT_NE(said.find(FormatLanguageText(c.language->Translate(L"BACKUP_FILE_SET_ASIDE"), dir_.File(aside[0]))),
                  std::wstring::npos)
            << said;
        EXPECT_EQ(said.find(c.language->Translate(L"SERVICE_REFUSED")), std::wstring::npos) << said;
        EXPECT_EQ(AppliedGreetings().back(), L"as it was") << "the backup held was restored";
        EXPECT_EQ(backups_.GetProfileCount(), 0u);
        DeleteFileW(dir_.File(aside[0]).c_str());
        window_.reset();
        Pump();
    }
}

// A plug-in's message of a megabyte without a space: the box after the apply
// stays within the screen's work area, its text broken into lines.
TEST_F(MainWindowTest, TheApplyReportOfAMegabyteLineStaysOnTheScreen) {
    const std::wstring pid(kPid);
    testing::WriteTestPluginAnswers(plugins_, L"a",
                                    "<answers><pid>" + std::string(pid.begin(), pid.end()) +
                                        "</pid><backup><![CDATA[<plugin/>]]></backup><errors>" +
                                        std::string(1024 * 1024, 'W') + "</errors></answers>");
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Office"));
    Open();
    RECT box{}, work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::wstring said;
    AnswerBoxesDuring(english_.Table().Translate(L"APPLY_REPORT"), [&] {
        ASSERT_TRUE(window_->StartApply(0, false));
        PumpUntil([&] { return !said.empty() && NoApplyRunning(); });
    },
                        {[&](const win::Window& shown) {
                            said = shown.Item(0xFFFF).Text();
                            GetWindowRect(shown.Handle(), &box);
                            SaveBoxPicture(shown.Handle(), L"apply_report_long_line.png");
                            return IDOK;
                        }});
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.find(L"WWWW"), std::wstring::npos);
    EXPECT_GE(box.left, work.left);
    EXPECT_LE(box.right, work.right) << "box " << box.left << ".." << box.right;
    EXPECT_GE(box.top, work.top);
    EXPECT_LE(box.bottom, work.bottom);
}

}  // namespace vx::main_window_test
