#pragma once
// The notice packet tests' fixture: the game mode on the scripted map server
// without a running map (each packet is received whole and handed to the
// dispatcher), message texts "mN" for every id, and stand-in windows for the
// ids a test names that note each message they get. The chat window is a
// stand-in too: a line sent before anything raised it is held by the window
// manager (Pending), a line after a raise reaches the window (Raised), so a
// test sees whether the chat window was raised first.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "lent_player_world.h"
#include "map_fake_fixture.h"
#include "mode/game_mode.h"
#include "platform/clock.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "support/session_scope.h"
#include "ui/controls/actor_titles.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace noticefix {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

// A chat line as a test compares it.
struct Line {
  std::string text;
  uint32_t colour = 0xFFFFFF;
  intptr_t kind = 0;
  bool operator==(const Line&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << '{' << l.text << ", 0x" << std::hex << l.colour << std::dec << ", " << l.kind << '}';
}

// One message a stand-in window got: its arguments, with the texts and room
// records the messages that carry them point to.
struct Noted {
  int message;
  intptr_t a, b, c;
  std::string text;
  SChatRoomInfo room;
};

class StandIn : public UIWindow {
 public:
  // A chat window made by a raise is first given the lines the manager held
  // (they were shown before the raise): it counts them so that they are not
  // taken for raised lines.
  explicit StandIn(int id) : m_id(id) {
    if (id == kWndChat) m_heldBefore = UIWindowMgr::GetInstance()->GetPendingChatLines().size();
  }
  intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) override {
    Noted n{message, a, b, c, {}, {}};
    if (m_id == kWndChatRoom && message == kMsgRoomInfo && a) n.room = *reinterpret_cast<const SChatRoomInfo*>(a);
    const bool textInA = message == kMsgChatLine || message == kMsgChatBroadcastLine ||
                         (m_id == kWndChatRoom && (message == kMsgRoomAddMember || message == kMsgRoomRemoveMember));
    if (textInA && a) n.text = reinterpret_cast<const char*>(a);
    // The request boxes get the asker's id and name.
    const bool nameInB = (m_id == kWndJoinPartyAsk && message == kMsgPartyInviteAsk) ||
                         (m_id == kWndGuildInviteAsk && message == kMsgGuildInviteAsk) ||
                         (m_id == kWndGuildAllyAsk && message == kMsgGuildAllyAsk);
    if (nameInB && b) n.text = reinterpret_cast<const char*>(b);
    noted.push_back(n);
    return 0;
  }
  std::vector<int> Messages() const {
    std::vector<int> out;
    for (const Noted& n : noted) out.push_back(n.message);
    return out;
  }
  int m_id;
  size_t m_heldBefore = 0;
  std::vector<Noted> noted;
};

class NoticeTest : public MapFakeTest {
 protected:
  // The stand-in window ids beside the chat window.
  virtual std::vector<int> StandInIds() const { return {}; }
  // Message texts that differ from "mN".
  virtual std::map<int, std::string> OwnTexts() const { return {}; }

  void SetUp() override {
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    std::vector<int> ids = StandInIds();
    ids.push_back(kWndChat);
    for (int id : ids) {
      UIWindowClass cls;
      cls.construct = [id] { return std::make_unique<StandIn>(id); };
      cls.width = cls.height = 8;
      Mgr().RegisterWindowClass(id, std::move(cls));
    }
    const std::map<int, std::string> own = OwnTexts();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) {
      const auto it = own.find(id);
      table += (it != own.end() ? it->second : "m" + std::to_string(id)) + "#\r\n";
    }
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    SessionStatus().SetCharacterName("Tester");
    ConnectMap();
  }
  void TearDown() override {
    DisconnectMap();
    ClearMsgStringTable();
    UIWindowMgr::DestroyInstance();
  }

  static UIWindowMgr& Mgr() { return *UIWindowMgr::GetInstance(); }
  static StandIn* Window(int id) { return dynamic_cast<StandIn*>(Mgr().GetWindow(id)); }
  static StandIn* Open(int id) { return dynamic_cast<StandIn*>(Mgr().MakeWindow(id)); }

  CGameMode::DispatchResult Handle(const Bytes& packet) {
    const std::vector<uint8_t> received = Receive(packet);
    return m_mode.DispatchPacket(received.data(), received.size());
  }

  // The lines held for a chat window that was not raised, taken.
  std::vector<Line> Pending() {
    std::vector<Line> out;
    const auto& all = Mgr().GetPendingChatLines();
    if (all.size() < m_pendingSeen) m_pendingSeen = 0;  // a raised chat window took them
    for (size_t i = m_pendingSeen; i < all.size(); ++i) out.push_back({all[i].text, all[i].colour, all[i].kind});
    m_pendingSeen = all.size();
    return out;
  }
  // The lines the raised chat window got (message 37), taken; broadcast
  // display lines (the "twice" lines) go to Twice.
  std::vector<Line> Raised() { return TakeChat(kMsgChatLine); }
  std::vector<Line> Twice() { return TakeChat(kMsgChatBroadcastLine); }
  // Every line of the packet, raised or not, with the chat window closed
  // again afterwards.
  std::vector<Line> AllLines() {
    std::vector<Line> out = Pending();
    for (const Line& l : Raised()) out.push_back(l);
    Twice();
    return out;
  }
  void CloseChat() {
    Mgr().DeleteWindow(kWndChat);
    m_chatSeen.clear();
  }

  testsupport::SessionScope m_session;  // the game mode reaches it while it lives
  plat::ScopedManualClock m_clock{100000};
  CGameMode m_mode;
  LentPlayerWorld m_lent{m_mode};

 private:
  std::vector<Line> TakeChat(int message) {
    std::vector<Line> out;
    StandIn* chat = Window(kWndChat);
    if (!chat) return out;
    size_t& seen = m_chatSeen[message];
    size_t k = 0;
    size_t held = message == kMsgChatLine ? chat->m_heldBefore : 0;
    for (const Noted& n : chat->noted) {
      if (n.message != message) continue;
      if (held > 0) {
        --held;
        continue;
      }
      if (k++ < seen) continue;
      out.push_back({n.text, static_cast<uint32_t>(n.b), n.c});
    }
    seen = k;
    return out;
  }
  size_t m_pendingSeen = 0;
  std::map<int, size_t> m_chatSeen;
};

}  // namespace noticefix
