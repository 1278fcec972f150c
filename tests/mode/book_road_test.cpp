// A book read end to end: the scripted map server lists a book in the
// inventory, a right click on it in the inventory window opens the item
// information window, whose read button (264) opens the book reader on the
// book's text file; the next-page button turns to the last page, and the
// bookmark left by closing brings the reader back to that page.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <thread>

#include "item_road_fixture.h"
#include "items/items_fixture.h"
#include "mode/packets/item_packets.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "session/item_table.h"
#include "session/login_records.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "session/session_inventory.h"
#include "support/fake_servers.h"
#include "support/temp_dir.h"
#include "ui/controls/sprite_button.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/items/item_collection_wnd.h"
#include "windows/items/item_wnd.h"
#include "windows/system/book_wnd.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::ScriptedServer;
using testsupport::ServerKind;
using testsupport::VarPkt;

constexpr int kBook = 7041;

class BookRoad : public ItemRoadTest {
 protected:
  void SetUp() override {
    ItemRoadTest::SetUp();
    RegisterStandIns({kWndItemParam, kWndPreviewEquip});
    GetOrAddItemTableEntry(kBook).m_identifiedName = "Tide Tables";
    GetOrAddItemTableEntry(kBook).m_identifiedResName = "red_potion";
    g_bookItemTable[kBook] = {};
    Session().Login().serverName = "Iris";
  }
  void TearDown() override {
    g_bookItemTable.clear();
    ItemRoadTest::TearDown();
  }
  void Route(const uint8_t* packet, uint16_t length) override { RoutePacket(items, packet, length); }
  // The information window's read-by-pages button, clicked where it stands.
  void ClickReadButton() {
    auto* info = dynamic_cast<UIItemCollectionWnd*>(mgr->GetWindow(kWndItemInfo));
    ASSERT_NE(info, nullptr);
    UIWindow* read = nullptr;
    for (UIWindow* child : info->m_children)
      if (child->m_id == UIItemCollectionWnd::kBookPagesId) read = child;
    ASSERT_NE(read, nullptr);
    ASSERT_GE(read->m_y, 0) << "the read buttons show for a book the player holds";
    ClickOn(read);
  }

  CItemPackets items{game};
};

TEST_F(BookRoad, ABookFromTheInventoryIsReadToItsLastPageAndReopensThere) {
  std::string text;
  for (int k = 1; k <= 39; ++k) text += "Tide line " + std::to_string(k) + (k < 39 ? "\n" : "");
  testsupport::WriteHostFile(dir.File("data/book/" + std::to_string(kBook) + ".txt"), text);

  auto* inventory = Make<UIItemWnd>(kWndItem);
  ASSERT_NE(inventory, nullptr);
  inventory->Move(100, 50);
  map.Push(VarPkt(0x0991).Bytes(ItemRecord(5, kBook, 3, 1)).Finish());
  ASSERT_TRUE(PumpUntil([] { return SessionInventory().GetInventoryItemById(kBook, false).m_count == 1; }));

  ChooseTab(inventory, 2);
  const auto [x, y] = ScreenOf(inventory, CellX(0), CellY(0));
  Frame(x, y);
  Frame(x, y, false, false, true);
  ClickReadButton();

  auto* book = dynamic_cast<UIBookWnd*>(mgr->GetWindow(kWndBook));
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->Caption(), "Tide Tables ( 1 / 3 )");
  for (int k = 0; k < 2; ++k) book->SendMsg(nullptr, kMsgButtonClick, 332);
  engine.log.clear();
  Frame(0, 0);
  EXPECT_NE(FindDrawn("Tide Tables ( 3 / 3 )"), nullptr);

  book->SendMsg(nullptr, kMsgButtonClick, 178);
  Frame(0, 0);
  ASSERT_EQ(mgr->GetWindow(kWndBook), nullptr);
  ClickReadButton();
  book = dynamic_cast<UIBookWnd*>(mgr->GetWindow(kWndBook));
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetPage(), 3);
  EXPECT_EQ(book->Caption(), "Tide Tables ( 3 / 3 )");
}

}  // namespace
}  // namespace wtest
