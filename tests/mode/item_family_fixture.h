#pragma once
// The bench of the item packet families (storage, shop lists, vending,
// buying stores, equipment lists): the item windows' bench with stand-ins
// for the window ids the families make and tell, message texts that show
// their id and arguments (id ":%s,%s"), window hooks that note what they are
// asked, and packets handed to a family as the game mode's table would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/chat_colour.h"
#include "items/items_fixture.h"
#include "mode/game_mode_hosts.h"
#include "mode/packets/packet_route.h"
#include "support/fake_servers.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"

namespace itemfam {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

// The bytes of a packet without its id (a record built with the writer).
inline Bytes Body(const Bytes& packet) { return Bytes(packet.begin() + 2, packet.end()); }

class ItemFamilyTest : public wtest::ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    std::string table;
    for (int i = 0; i < kMsgStringCount; ++i) table += std::to_string(i) + ":%s,%s#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    RegisterStandIns({kWndStorage,
                      kWndShopMake,
                      kWndMirror,
                      kWndVendShop,
                      kWndVendPurchase,
                      kWndMyVendShop,
                      kWndShopMakeExclusive,
                      kWndMirror2,
                      kWndMyBuyingStore,
                      kWndBuyingStoreShop,
                      kWndVendBasket2,
                      kWndMirror3,
                      kWndVendSaleLog,
                      kWndBuyingStoreLog,
                      kWndItemObtain,
                      kWndStoreSearch,
                      kWndChatRoom,
                      kWndChatRoomMake,
                      kWndRefining,
                      kWndMailCompose,
                      kWndMenuIcon,
                      kWndCart});
    s_bench = this;
    ItemWindowHooks hooks;
    hooks.setStorageTitle = [](UIWindow*, const std::string& name) { s_bench->hookLog.push_back("title:" + name); };
    hooks.printSaleList = [](UIWindow*) { s_bench->hookLog.push_back("sale list"); };
    hooks.printBuyList = [](UIWindow*) { s_bench->hookLog.push_back("buy list"); };
    hooks.markMirrorListReceived = [](UIWindow*) { s_bench->hookLog.push_back("mirror"); };
    hooks.showSetupAgain = [](UIWindow* setup) {
      s_bench->hookLog.push_back("shown again at " + std::to_string(s_bench->IdOf(setup)));
      setup->SetShow(true);
    };
    hooks.setTimedForm = [](UIWindow*) { s_bench->hookLog.push_back("timed"); };
    hooks.setOpenTime = [](UIWindow* w, uint32_t ms) {
      s_bench->hookLog.push_back("time " + std::to_string(ms) + " at " + std::to_string(s_bench->IdOf(w)));
    };
    hooks.showRefiningResult = [](UIWindow*, int kind, int result) {
      s_bench->hookLog.push_back("refine " + std::to_string(kind) + "," + std::to_string(result));
    };
    SetItemWindowHooks(hooks);
    mgr->ClearBoxLog();
    MarkChat();
  }
  void TearDown() override {
    SetItemWindowHooks({});
    s_bench = nullptr;
    ItemWindowsTest::TearDown();
  }

  template <class F>
  void Feed(const Bytes& packet) {
    F family(game);
    ASSERT_TRUE(RoutePacket(family, packet.data(), packet.size()));
  }
  ctest::Host* StandIn(int id) const { return dynamic_cast<ctest::Host*>(mgr->GetWindow(id)); }
  ctest::Host* Open(int id) { return dynamic_cast<ctest::Host*>(mgr->MakeWindow(id)); }
  int IdOf(UIWindow* window) const {
    for (int id = 0; id < kWndCount; ++id)
      if (mgr->GetWindow(id) == window) return id;
    return -1;
  }
  // The messages a stand-in got (message, a, b), and only their numbers.
  static std::vector<std::vector<intptr_t>> Got(const ctest::Host* host) {
    std::vector<std::vector<intptr_t>> got;
    if (host)
      for (const ctest::Msg& m : host->msgs) got.push_back({m.message, m.a, m.b});
    return got;
  }
  static std::vector<int> MessagesOf(const ctest::Host* host) {
    std::vector<int> messages;
    if (host)
      for (const ctest::Msg& m : host->msgs) messages.push_back(m.message);
    return messages;
  }
  // The chat lines since the last call (text and colour).
  std::vector<std::pair<std::string, uint32_t>> Lines() {
    std::vector<std::pair<std::string, uint32_t>> lines;
    for (const UIPendingChatLine& line : ChatSinceMark()) lines.emplace_back(line.text, line.colour);
    MarkChat();
    return lines;
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const UIBoxRecord& box : mgr->GetBoxLog()) texts.push_back(box.text);
    return texts;
  }
  std::vector<std::string> hookLog;
  static inline ItemFamilyTest* s_bench = nullptr;
};

}  // namespace itemfam
