// The styling shop end to end: the scripted map server opens it through the
// game mode's packet table, the real window manager makes it, a hair colour
// and a headgear are picked on their pages, the purchase is confirmed, the
// server receives the request byte for byte, answers success and changes the
// player's look, and the shop closes.
#include <gtest/gtest.h>

#include <span>
#include <string_view>

#include "app/lua_bridge.h"
#include "lent_player_world.h"
#include "session/item_table.h"
#include "session/login_records.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "support/temp_dir.h"
#include "tools/session_queries_data_writer.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "window_packets_fixture.h"
#include "windows/styling/display_character.h"
#include "windows/styling/show_info_wnd.h"
#include "windows/styling/styling_goods.h"
#include "windows/styling/styling_pages.h"
#include "windows/styling/styling_shop_wnd.h"
#include "windows/windows_host.h"
#include "world/test_actor.h"
#include "world/world_fixture.h"

namespace winpk {
namespace {

constexpr int kCap = 5001, kCapView = 11;

// The player as an actor that keeps the look the server gives it.
class LookActor : public TestActor {
 public:
  void SetHeadPalette(int colour) override { headPalette = colour; }
  void SetAccessoryTop(int viewId) override { top = viewId; }
  int headPalette = -1, top = -1;
};

class StylingRoad : public WindowPacketsTest {
 protected:
  void SetUp() override {
    WindowPacketsTest::SetUp();
    RegisterStylingWindows(*UIWindowMgr::GetInstance());
    SessionScripts().m_luaBridge = new CLuaBridge();
    SessionScripts().m_luaBridge->Create();
    Run(tools::StylingShopFunctionsScript());
    Run(R"lua(
StylingShopTable = { HeadPalette = {}, TopAccessory = { { goods = 7000, zizu = 10 }, { goods = 5001, zizu = 300 } } }
for i = 1, 8 do StylingShopTable.HeadPalette[i] = { goods = i, zizu = 200 } end
function GetLayerPriority(direction, layer, id) return -1 end
function DrawOnTop(robe, sex, job, action, frame) return true end
)lua");
    CItemTableEntry& cap = GetOrAddItemTableEntry(kCap);
    cap.m_identifiedName = "Cap";
    cap.m_viewId = kCapView;
    SessionStatus().m_charStatus.zizu = 1000;
    UIWindowsHost host;
    host.messageBox = [](const char*, const char*, bool, int, int) { return kMsgBoxOk; };
    SetUIWindowsHost(host);
    SetGameModeState(&m_mode);
  }
  void TearDown() override {
    UIWindowMgr::GetInstance()->DeleteAllWindows();
    SetGameModeState(nullptr);
    SetUIWindowsHost({});
    ClearItemTables();
    WindowPacketsTest::TearDown();
  }
  // The favourites file the shop writes as it goes lands here.
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd{m_dir.Path()};

  static void Run(std::string_view source) {
    ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
        std::span(reinterpret_cast<const uint8_t*>(source.data()), source.size()), "test", true));
  }
};

TEST_F(StylingRoad, AColourAndAHeadgearAreBoughtAndWorn) {
  LentPlayerWorld lent(m_mode);
  auto* player = new LookActor;
  lent.world.AddGameObject(player);
  lent.world.m_player = player;

  Deliver(Pkt(0x0A38).U8(1).Finish());
  auto* shop = OpenOf<UIStylingShopWnd>(kWndStylingShop);
  ASSERT_NE(shop, nullptr);

  // Hair colour 3 on the hair page, then the cap on the headgear page: each
  // control tells its parent as a click does.
  auto* hair = dynamic_cast<UIBasicStylingWnd*>(shop->FindPage(UIStylingShopWnd::kHairTabId));
  ASSERT_NE(hair, nullptr);
  ASSERT_EQ(hair->m_colourButtons.size(), 8u);
  UIStylingShopButton* colour = hair->m_colourButtons[2];
  hair->SendMsg(colour, kMsgButtonClick, colour->m_id, colour->m_dataValue);
  for (const auto& [button, page] : shop->m_tabs)
    if (button->m_id == UIStylingShopWnd::kAccessoryTabId) shop->SendMsg(button, kMsgButtonClick, button->m_id, 0);
  UIAccessoryCusWnd* gear = shop->FindAccessoryPage();
  ASSERT_TRUE(gear->m_show);
  // The goods 7000 is known to no item table and is not offered.
  ASSERT_EQ(gear->m_showCase->m_goodsButtons.size(), 1u);
  UIAccBitmapButton* capButton = gear->m_showCase->m_goodsButtons[0];
  gear->m_showCase->SendMsg(capButton, kMsgButtonClick, capButton->m_id, capButton->m_dataValue);
  EXPECT_EQ(gear->m_preview->look.hairColour, 3);
  EXPECT_EQ(gear->m_preview->look.top, kCapView);

  shop->Draw(true);  // the price list weighs the two changes
  ASSERT_EQ(gear->m_priceList->m_changes, (std::vector<int>{1, 4}));
  ASSERT_FALSE(shop->m_buyButton->m_disabled);
  shop->SendMsg(shop->m_buyButton, kMsgButtonClick, UIStylingShopWnd::kBuyButtonId, 0);

  const std::vector<Bytes> sent = Received();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (Bytes{0x46, 0x0A, 3, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0}));

  Deliver(Pkt(0x0A47).U8(0).Finish());
  Deliver(Pkt(0x01D7).U32(kOwnAccount).U8(6).U32(3).Finish());
  Deliver(Pkt(0x01D7).U32(kOwnAccount).U8(4).U32(kCapView).Finish());
  EXPECT_EQ(player->headPalette, 3);
  EXPECT_EQ(player->top, kCapView);
  EXPECT_EQ(SessionStatus().m_hairColor, 3);
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetWindow(kWndStylingShop), nullptr);
  const std::vector<Bytes> closing = Received();
  ASSERT_EQ(closing.size(), 2u);
  EXPECT_EQ(closing[1], (Bytes{0x48, 0x0A}));
}

}  // namespace
}  // namespace winpk
