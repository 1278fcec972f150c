// The slot machines (91 taming, 196 collection), the cart choice (95) and the
// item parameter display (50) through the window manager with the manual
// clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/clock.h"
#include "resource/res_mgr.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "session/session_equipment.h"
#include "session/session_status.h"
#include "support/ui_fakes.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"
#include "ui/game_requests.h"
#include "ui/replay_hooks.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows/npc/select_cart_wnd.h"
#include "windows/npc/slot_machine_wnds.h"
#include "windows/status/item_param_change_wnd.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

// The red of the picture a motion shows: motion m of action 1 is 10 x (m + 1).
int RedOf(int motion) { return 10 * (motion + 1); }

class SlotMachines : public WindowsTest {
 protected:
  // An animation of two idle motions (action 0) and eight spinning ones
  // (action 1), each a 4 x 4 picture about the anchor in its own red, every
  // layer in the given colour (red, green, blue, alpha) and zoom.
  void WriteMachine(const std::string& stem, std::array<uint8_t, 4> layerColour = {255, 255, 255, 255},
                    float zoom = 1.0f) {
    tools::SprFile spr;
    tools::ActFile act;
    act.actions.resize(2);
    for (int m = 0; m < 8; ++m) {
      spr.palette[4 * (m + 1)] = static_cast<uint8_t>(RedOf(m));
      spr.paletteFrames.push_back({4, 4, std::vector<uint8_t>(16, static_cast<uint8_t>(m + 1))});
      tools::ActLayer layer;
      layer.sprIndex = m;
      // The file keeps the offset zoomed; it reads back as (-2, -2).
      layer.x = layer.y = static_cast<int32_t>(-2 * zoom);
      std::copy(layerColour.begin(), layerColour.end(), layer.rgba);
      layer.scaleX = layer.scaleY = zoom;
      tools::ActMotion motion;
      motion.layers.push_back(layer);
      act.actions[1].push_back(motion);
      if (m < 2) act.actions[0].push_back(motion);
    }
    const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr);
    const std::vector<uint8_t> actBytes = tools::WriteAct(act);
    testsupport::WriteHostFile(dir.File("data/sprite/" + stem + ".spr"), std::string(sprBytes.begin(), sprBytes.end()));
    testsupport::WriteHostFile(dir.File("data/sprite/" + stem + ".act"), std::string(actBytes.begin(), actBytes.end()));
  }
  // The red at the window's centre, or that far from it.
  static int CentreRed(const UIWindow* w, int dx = 0, int dy = 0) {
    return (w->m_surface->GetPixel(w->m_w / 2 + dx, w->m_h / 2 + dy) >> 16) & 0xFF;
  }
  void Frames(int n, int advanceMs = 0) {
    for (int i = 0; i < n; ++i) {
      clock->Advance(advanceMs);
      Frame(5, 5);
    }
  }
  void ClickMachine(const UIWindow* w) { Click(w->m_x + w->m_w / 2, w->m_y + w->m_h / 2); }
};

TEST_F(SlotMachines, TheTamingMachineSpinsOnAClickRestsOnItsFrameAndClosesTwoSecondsAfterItsFirstRest) {
  WriteMachine("SlotMachine");
  auto* machine = Make<UIPetTamingDeceiveWnd>(kWndPetTaming);
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(std::make_pair(machine->m_x, machine->m_y), std::make_pair(400 - 98, 300 - 128));
  machine->SendMsg(nullptr, kMsgSlotMachine, 0, 5000);
  Frames(5);
  EXPECT_EQ(machine->m_action, 0);
  EXPECT_LT(machine->m_tick, 3);  // the idle turn of two motions loops

  ClickMachine(machine);
  ClickMachine(machine);  // a second click sends nothing
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqTamingTarget});
  EXPECT_EQ(game.requests[0].a, 5000);
  EXPECT_EQ(std::make_pair(machine->m_x, machine->m_y), std::make_pair(400 - 98, 300 - 128));  // no drag

  Frames(12, 10);
  EXPECT_TRUE(machine->IsResting());
  EXPECT_EQ(machine->Frame(), 7);
  EXPECT_NEAR(CentreRed(machine), RedOf(7), 4);  // the palette keeps five bits a colour

  // The failure answer a second later: seven draws a frame on to frame 3.
  Frames(1, 1000);
  machine->SendMsg(nullptr, kMsgSlotMachine, 1, 3);
  EXPECT_FALSE(machine->IsResting());
  Frames(10);
  EXPECT_FALSE(machine->IsResting());
  EXPECT_TRUE(IsOpen(kWndPetTaming));
  Frames(30);
  EXPECT_EQ(machine->Frame(), 3);
  EXPECT_NEAR(CentreRed(machine), RedOf(3), 4);  // the palette keeps five bits a colour
  EXPECT_TRUE(IsOpen(kWndPetTaming));            // less than two seconds since the first rest
  Frames(2, 1000);
  EXPECT_FALSE(IsOpen(kWndPetTaming));
}

TEST_F(SlotMachines, WithoutAnAnswerTheTamingMachineClosesAfterTheProvisionalRestAndIgnoresPlayback) {
  WriteMachine("SlotMachine");
  // The first rest at any clock value, the last before the clock wraps too.
  for (uint32_t restAt : {plat::GetTickMs() + 1000, 0xFFFFFFFFu, 0xFFFFFF00u}) {
    SCOPED_TRACE(restAt);
    auto* machine = Make<UIPetTamingDeceiveWnd>(kWndPetTaming);
    ASSERT_NE(machine, nullptr);
    machine->SendMsg(nullptr, kMsgSlotMachine, 0, 5000);
    clock->Advance(restAt - plat::GetTickMs());
    ClickMachine(machine);
    Frames(12);
    ASSERT_TRUE(machine->IsResting());
    Frames(1, 1999);
    EXPECT_TRUE(IsOpen(kWndPetTaming));
    Frames(2, 1);
    EXPECT_FALSE(IsOpen(kWndPetTaming));
  }

  // During playback the click is not the player's.
  class Playing : public UIReplaySink {
   public:
    bool IsRecording() override { return false; }
    bool IsPlaying() override { return true; }
    uint8_t GetOption(int) override { return 0; }
    bool Record(const std::vector<uint8_t>&) override { return true; }
  } playing;
  SetUIReplaySink(&playing);
  game.requests.clear();
  auto* machine = Make<UIPetTamingDeceiveWnd>(kWndPetTaming);
  machine->OnLBtnDown(10, 10);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_EQ(machine->m_action, 0);
  SetUIReplaySink(nullptr);
}

TEST_F(SlotMachines, TheCollectionMachineStepsByTimeStopsOnTheResultAndClosesAfterTwoSeconds) {
  WriteMachine("collection_slotmachine");
  auto* machine = Make<CUICollectionSystemWnd>(kWndCollection);
  ASSERT_NE(machine, nullptr);
  machine->SendMsg(nullptr, kMsgSlotMachine, 0, 42);
  ClickMachine(machine);
  ClickMachine(machine);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqCollectionDraw});
  EXPECT_EQ(game.requests[0].a, 42);
  EXPECT_EQ(machine->m_action, 1);

  Frames(3, 16);  // one motion per 15 ms
  machine->SendMsg(nullptr, kMsgSlotMachine, 1, 7);
  EXPECT_EQ(machine->m_motion, 0);
  Frames(3, 150);  // slower now: not yet 200 ms a motion
  EXPECT_LT(machine->m_motion, 3);
  Frames(8, 201);
  EXPECT_EQ(machine->m_motion, 7);
  EXPECT_TRUE(machine->m_stopped);
  EXPECT_NEAR(CentreRed(machine), RedOf(7), 4);  // the palette keeps five bits a colour
  Frames(1, 1700);                               // 1901 ms since it stopped
  EXPECT_TRUE(IsOpen(kWndCollection));
  EXPECT_EQ(machine->m_motion, 7);
  Frames(2, 100);
  EXPECT_FALSE(IsOpen(kWndCollection));
}

TEST_F(SlotMachines, TheLayersAreDrawnInTheirOwnColour) {
  // A white layer shows the picture as it is; a layer without red shows none.
  struct Case {
    std::array<uint8_t, 4> colour;
    int red;
  };
  const Case cases[] = {{{255, 255, 255, 255}, RedOf(0)}, {{0, 255, 255, 255}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.red);
    WriteMachine("collection_slotmachine", c.colour);
    CResMgr::GetInstance()->UnloadAll();
    auto* machine = Make<CUICollectionSystemWnd>(kWndCollection);
    ASSERT_NE(machine, nullptr);
    Frames(1);
    EXPECT_NEAR(CentreRed(machine), c.red, 4);  // the palette keeps five bits a colour
    WindowMgr().DeleteWindow(kWndCollection);
    Frames(1);
  }
}

TEST_F(SlotMachines, TheTamingMachineDrawsEachLayerAtItsZoom) {
  // The 4 x 4 picture's top-left corner stays two pixels up and left of the
  // centre; the layer's zoom stretches it from there (the untouched surface
  // keeps its colour key, red 255).
  struct Case {
    float zoom;
    int dx, dy, red;
  };
  const Case cases[] = {
      {1.0f, 1, 1, RedOf(0)}, {1.0f, 2, 2, 255},        {2.0f, 5, 5, RedOf(0)},
      {2.0f, 6, 6, 255},      {0.5f, -1, -1, RedOf(0)}, {0.5f, 0, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoom << " at " << c.dx << ", " << c.dy);
    WriteMachine("SlotMachine", {255, 255, 255, 255}, c.zoom);
    CResMgr::GetInstance()->UnloadAll();
    auto* machine = Make<UIPetTamingDeceiveWnd>(kWndPetTaming);
    ASSERT_NE(machine, nullptr);
    Frames(1);
    EXPECT_NEAR(CentreRed(machine, c.dx, c.dy), c.red, 4);  // the palette keeps five bits a colour
    WindowMgr().DeleteWindow(kWndPetTaming);
    Frames(1);
  }
}

class CartChoice : public WindowsTest {
 protected:
  UISelectCartWnd* OpenAtLevel(int level) {
    SessionStatus().m_charStatus.baseLevel = level;
    mgr->DeleteWindow(kWndSelectCart);
    Frame(790, 590);
    return Make<UISelectCartWnd>(kWndSelectCart);
  }
  static std::vector<std::vector<int>> Buttons(const UISelectCartWnd* w) {
    std::vector<std::vector<int>> out;
    for (UIWindow* child : w->m_children)
      if (child->m_id >= UISelectCartWnd::kFirstButtonId) out.push_back({child->m_id, child->m_x, child->m_y});
    return out;
  }
};

TEST_F(CartChoice, TheBaseLevelSetsTheLooksAndTheirRows) {
  struct Case {
    int level, looks, height;
  };
  for (const Case c :
       {Case{1, 1, 98}, Case{40, 1, 98}, Case{41, 2, 98}, Case{100, 5, 98}, Case{101, 6, 196}, Case{131, 9, 196}}) {
    UISelectCartWnd* carts = OpenAtLevel(c.level);
    ASSERT_NE(carts, nullptr);
    EXPECT_EQ(carts->m_levelCount, c.looks) << c.level;
    EXPECT_EQ(Buttons(carts).size(), static_cast<size_t>(c.looks)) << c.level;
    EXPECT_EQ(carts->m_h, c.height) << c.level;
    EXPECT_EQ(carts->m_w, 385);
  }
  // Looks 3 (offset 18, 18) and 6 (second row, offset 13, 28).
  const auto buttons = Buttons(OpenAtLevel(131));
  EXPECT_EQ(buttons[3], (std::vector<int>{9003, 70 * 3 + 18, 18}));
  EXPECT_EQ(buttons[6], (std::vector<int>{9006, 70 * 1 + 13, 82 + 28}));
}

TEST_F(CartChoice, AChosenLookIsSentWithItsOwnerAndOnlyOfferedLooksCount) {
  UISelectCartWnd* carts = OpenAtLevel(66);        // three looks
  carts->SendMsg(nullptr, kMsgButtonClick, 9003);  // beyond the offer
  EXPECT_TRUE(game.requests.empty());
  EXPECT_TRUE(IsOpen(kWndSelectCart));
  carts->SendMsg(nullptr, kMsgButtonClick, 9002);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqMakeChoice});
  EXPECT_EQ(std::make_pair(game.requests[0].a, game.requests[0].b), std::make_pair(intptr_t{3}, intptr_t{0}));
  Frame(790, 590);
  EXPECT_FALSE(IsOpen(kWndSelectCart));

  // The server's list: placed in order, any of them accepted with its owner.
  game.requests.clear();
  carts = OpenAtLevel(1);
  const uint8_t kinds[] = {1, 10, 12, 0, 13};  // 0 and 13 name no look
  carts->SendMsg(nullptr, kMsgCartLooks, reinterpret_cast<intptr_t>(kinds), 5, 0x77);
  EXPECT_EQ(Buttons(carts), (std::vector<std::vector<int>>{{9000, 0, 15}, {9009, 70, 15}, {9011, 140, 5}}));
  EXPECT_EQ(carts->m_h, 98);
  carts->SendMsg(nullptr, kMsgButtonClick, 9011);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqMakeChoice});
  EXPECT_EQ(std::make_pair(game.requests[0].a, game.requests[0].b), std::make_pair(intptr_t{12}, intptr_t{0x77}));

  // A list with owner 0 keeps the level rule; the close button only closes.
  game.requests.clear();
  carts = OpenAtLevel(1);
  const uint8_t many[] = {5, 6};
  carts->SendMsg(nullptr, kMsgCartLooks, reinterpret_cast<intptr_t>(many), 2, 0);
  carts->SendMsg(nullptr, kMsgButtonClick, 9005);
  EXPECT_TRUE(game.requests.empty());
  Frame(790, 590);
  int x = carts->m_w - 14 + 5, y = 3 + 5;
  carts->LocalToScreen(&x, &y);
  Click(x, y);
  Frame(790, 590);
  EXPECT_FALSE(IsOpen(kWndSelectCart));
  EXPECT_TRUE(game.requests.empty());
}

class ParamDisplay : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    Entry(2201, 256, {3, 1});       // a helmet
    Entry(2202, 256, {5, 1});       // a better helmet
    Entry(2203, 256, {3, 1});       // the same helmet
    Entry(1151, 34, {10, 0});       // a two-handed sword: both hands
    Entry(2401, 64, {2, 0});        // shoes
    Entry(2402, 64, {1, 2, 3, 4});  // shoes of a broken table row
    Wear(0, 5, 2201, 256);
    Wear(1, 6, 1151, 2);
    Wear(2, 6, 1151, 32);
  }
  void TearDown() override {
    ClearItemTables();
    g_serviceType = 0;
    WindowsTest::TearDown();
  }
  static void Entry(int id, int mask, std::vector<int32_t> params) {
    CItemTableEntry& entry = GetOrAddItemTableEntry(id);
    entry.m_locationMask = mask;
    entry.m_params = std::move(params);
  }
  static void Wear(int slot, int index, int id, int location) {
    CItemData item;
    item.SetItemId(id);
    item.m_index = index;
    item.m_count = 1;
    item.m_location = location;
    SessionEquipment().SetEquipSlotRecord(slot, item);
  }
  void Show(UIItemParamChangeDisplayWnd* w, const char* id) {
    w->SendMsg(nullptr, kMsgParamItem, reinterpret_cast<intptr_t>(id), 1);
  }
  // The colour of a marker pixel as drawn (0xRRGGBB).
  static uint32_t At(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y) & 0xFFFFFF; }
};

TEST_F(ParamDisplay, TotalsCountEachWornPieceOnceAndFollowTheItemLookedAt) {
  auto* strip = Make<UIItemParamChangeDisplayWnd>(kWndItemParam);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(std::make_pair(strip->m_x, strip->m_y), std::make_pair(280, 246));
  // At first the item is "512" with no parameters of its own: both sides show the worn totals.
  EXPECT_EQ(std::vector<int>({strip->m_wornA, strip->m_wornB}), std::vector<int>({13, 1}));
  EXPECT_EQ(std::vector<int>({strip->m_withA, strip->m_withB}), std::vector<int>({13, 1}));

  struct Case {
    const char* id;
    int withA, withB;
  };
  const Case cases[] = {
      {"2202", 15, 1},  // replaces the helmet
      {"2203", 13, 1},  // the same parameters
      {"2401", 15, 1},  // an empty place: worn + the item's
      {"2402", 15, 1},  // a broken row keeps the previous item's parameters
  };
  for (const Case& c : cases) {
    Show(strip, c.id);
    EXPECT_EQ(std::make_pair(strip->m_withA, strip->m_withB), std::make_pair(c.withA, c.withB)) << c.id;
  }

  // Message 60 follows the equipment as it is now.
  Show(strip, "2202");
  Wear(0, 0, 0, 0);  // the helmet comes off
  strip->SendMsg(nullptr, kMsgRefresh);
  EXPECT_EQ(std::make_pair(strip->m_wornA, strip->m_withA), std::make_pair(10, 15));
}

TEST_F(ParamDisplay, MarkersShowUpEqualAndDownAndServiceFifteenHasNoStrip) {
  auto* strip = Make<UIItemParamChangeDisplayWnd>(kWndItemParam);
  Show(strip, "2202");  // A up, B equal
  Frame(790, 590);
  EXPECT_EQ(At(strip, 94, 17), 0xFF0000u);   // up: red
  EXPECT_EQ(At(strip, 226, 15), 0x505050u);  // equal: grey square
  EXPECT_NE(At(strip, 97, 12), 0xFF0000u);   // the up triangle is narrow at its point
  EXPECT_EQ(At(strip, 97, 18), 0xFF0000u);   // and wide at its base
  const std::vector<std::string> texts = DrawnTexts();
  for (const char* number : {"13", "15", "1"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), number), texts.end()) << number;

  Wear(3, 9, 2402, 64);  // broken-row shoes stay uncounted
  Entry(2404, 256, {0, 0});
  Show(strip, "2404");  // a worse helmet: both down
  Frame(790, 590);
  EXPECT_EQ(At(strip, 94, 13), 0x0000FFu);  // down: blue
  EXPECT_EQ(At(strip, 226, 13), 0x0000FFu);

  mgr->DeleteWindow(kWndItemParam);
  Frame(790, 590);
  g_serviceType = UIItemParamChangeDisplayWnd::kServiceWithout;
  EXPECT_EQ(mgr->MakeWindow(kWndItemParam), nullptr);
}

}  // namespace
}  // namespace wtest
