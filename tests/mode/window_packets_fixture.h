#pragma once
// The feature-window packet tests' fixture: the game mode's packet table fed
// by the scripted map server (MapFakeTest), a session, the window manager
// with recording stand-ins registered for the window ids a test names, and a
// message table whose texts show which id and values a line was made from.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "map_fake_fixture.h"
#include "mode/game_mode.h"
#include "platform/clock.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "ui/msg_str.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_mgr.h"

namespace winpk {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

inline constexpr int32_t kOwnAccount = 2000001;

// A window that notes each message with its four arguments.
class NotedWindow : public UIWindow {
 public:
  struct Msg {
    int msg;
    intptr_t a, b, c, d;
    bool operator==(const Msg&) const = default;
  };
  intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    noted.push_back({message, a, b, c, d});
    return 0;
  }
  std::vector<Msg> noted;
};

class WindowPacketsTest : public MapFakeTest {
 protected:
  // Message texts: "text<id>", except the ones given.
  void SetUp() override { SetUpWith({}); }
  void SetUpWith(const std::vector<std::pair<int, std::string>>& texts) {
    ASSERT_TRUE(CreateSession());
    SessionStatus().m_accountId = kOwnAccount;
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    std::vector<std::string> lines(kMsgStringCount);
    for (int id = 0; id < kMsgStringCount; ++id) lines[static_cast<size_t>(id)] = "text" + std::to_string(id);
    for (const auto& [id, text] : texts) lines[static_cast<size_t>(id)] = text;
    std::string table;
    for (const std::string& line : lines) table += line + "#\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    ConnectMap();
  }
  void TearDown() override {
    DisconnectMap();
    UIWindowMgr::DestroyInstance();
    DestroySession();
    ClearMsgStringTable();
  }
  // Window ids made as windows of class W (a NotedWindow by default).
  template <class W = NotedWindow>
  static void StandIn(std::initializer_list<int> ids) {
    for (int id : ids) {
      UIWindowClass cls;
      cls.construct = [] { return std::make_unique<W>(); };
      cls.width = cls.height = 8;
      UIWindowMgr::GetInstance()->RegisterWindowClass(id, std::move(cls));
    }
  }
  template <class W = NotedWindow>
  static W* Made(int id) {
    return dynamic_cast<W*>(UIWindowMgr::GetInstance()->MakeWindow(id));
  }
  template <class W = NotedWindow>
  static W* OpenOf(int id) {
    return dynamic_cast<W*>(UIWindowMgr::GetInstance()->GetWindow(id));
  }
  // The server sends the packet; the game mode's table hands it on.
  CGameMode::DispatchResult Deliver(const Bytes& packet) {
    const std::vector<uint8_t> received = Receive(packet);
    return m_mode.DispatchPacket(received.data(), received.size());
  }
  static std::vector<UIPendingChatLine> Lines() {
    const auto& all = UIWindowMgr::GetInstance()->GetPendingChatLines();
    return {all.begin(), all.end()};
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : Lines()) texts.push_back(line.text);
    return texts;
  }

  plat::ScopedManualClock m_clock{100000};
  CGameMode m_mode;
};

}  // namespace winpk
