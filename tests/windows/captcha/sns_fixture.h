#pragma once
// The bench of the screenshot-sharing window: the windows' bench with every
// message text "m<id>", the sharing manager, account 2000001 and a stand-in
// web view under the browser (a test of real pages puts the platform's in
// its place).

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/http_client.h"
#include "session/session_status.h"
#include "support/fake_web_view.h"
#include "ui/controls/check_box.h"
#include "ui/msg_str.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/captcha/sns_windows.h"
#include "windows/windows_fixture.h"

namespace wtest {

class SnsTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    ASSERT_TRUE(CSnsShotMgr::CreateInstance());
    GetSnsState() = SnsState{};
    SessionStatus().m_accountId = 2000001;
  }
  void TearDown() override {
    mgr->DeleteWebBrowser(mgr->PeekWebBrowser());
    mgr->DeleteAllWindows();
    CSnsShotMgr::DestroyInstance();
    GetSnsState() = SnsState{};
    plat::HttpSetLibraryName("libcurl.so.4");
    ClearMsgStringTable();
    WindowsTest::TearDown();
  }
  UIConnectTwitterWnd* OpenSharing() {
    EXPECT_EQ(CSnsShotMgr::GetInstance()->OpenSnsWindow(0), 1);
    return dynamic_cast<UIConnectTwitterWnd*>(mgr->GetWindow(kWndConnectTwitter));
  }
  testsupport::FakeWebViews views;
  std::vector<std::string> ChatTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : mgr->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
  // What a sign-in left: the connected flag and the window's box, and the
  // one message box (box) or chat line (line) it added to the shown boxes
  // and chat lines counted before it; null: none added.
  void ExpectSignInState(const UIConnectTwitterWnd& wnd, bool connected, size_t shown, const char* box, size_t lines,
                         const char* line) {
    EXPECT_EQ(GetSnsState().connected, connected);
    EXPECT_EQ(wnd.m_connectBox->GetCheck(), connected ? 1 : 0);
    EXPECT_EQ(boxes.size(), shown + (box ? 1u : 0u));
    if (box && !boxes.empty()) {
      EXPECT_EQ(boxes.back().text, box);
    }
    const std::vector<std::string> texts = ChatTexts();
    EXPECT_EQ(texts.size(), lines + (line ? 1u : 0u));
    if (line && !texts.empty()) {
      EXPECT_EQ(texts.back(), line);
    }
  }
  // A press at the screen point, a drag to the second and the release there.
  void DragOnScreen(int x0, int y0, int x1, int y1) {
    Frame(x0, y0);
    Frame(x0, y0, true);
    Frame(x1, y1);
    Frame(x1, y1, false, true);
  }
};

}  // namespace wtest
