#pragma once
// The base of the tests of a plug-in's list page under Xvfb: the page that the
// library's PluginCreateConfigWindow opens in a host window, its list view,
// and its buttons pressed as a user presses them. Base is the test class that
// loads the library (a test build's, say).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "modal_dialog_answer.h"
#include "page_host.h"
#include "plugin_library.h"
#include "plugin_sdk/plugin_resources.h"
#include "ui_probe.h"
#include "wtl/list_view.h"

namespace vx::testing {

template <class Base = ::testing::Test>
class ListPageTest : public Base {
protected:
    // Opens and shows the library's page on the configuration; a test
    // failure when it opens none.
    void OpenPage(const PluginLibrary& plugin, const std::wstring& xml, DWORD languageId) {
        page_ = vx::win::Window(plugin.CreateConfigWindow(host_.Handle(), xml, languageId));
        ASSERT_NE(page_.Handle(), nullptr);
        page_.Show(SW_SHOW);
        list_ = vx::win::ListView(page_.Item(IDC_LIST_VIEW));
    }

    // Presses a page button that opens a dialog, which `answer` (a
    // ModalDialogAnswer or one wrapping it) answers and closes in time.
    template <class Answer>
    void PressAndAnswer(int id, Answer& answer) {
        Watchdog watchdog(kModalDialogTimeout);
        PressPageButton(page_, id);
        EXPECT_TRUE(answer.Answered());
        EXPECT_FALSE(watchdog.Fired());
    }

    PageHost host_;
    vx::win::Window page_;
    vx::win::ListView list_;
};

}  // namespace vx::testing
