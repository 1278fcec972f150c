// The equipment windows through the real window manager with synthetic
// input: the render-target window (293) and its effect sink, the equipment
// preview (294) with its sizes, turning, try-on table, reset and saved place,
// and the swap-set window with its slots, drops, clicks, tooltip, buttons,
// its panel in the equipment window and the player's painted picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/render_fixture.h"
#include "3dlib/renderer.h"
#include "platform/text_input.h"
#include "resource/res_mgr.h"
#include "session/item_data.h"
#include "session/session_equipment.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_name_tables.h"
#include "session/session_status.h"
#include "ui/balloon_text.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_rp_data.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/equip/equip_fixture.h"
#include "windows/equip/preview_equip_wnd.h"
#include "windows/equip/render_target_wnd.h"
#include "windows/equip/swap_equipment_wnd.h"
#include "world/character_render.h"
#include "world/effect_router.h"
#include "world/equip_swap_rules.h"
#include "world/mode_drag.h"
#include "world/mode_entry_state.h"
#include "world/pc.h"

namespace eqtest {
namespace {

const std::string kPreview = "equip_preview\\";

CItemData Item(int index, int location, int view = 0, int wearLocation = 0) {
  CItemData item;
  item.m_index = index;
  item.m_count = 1;
  item.m_type = 4;
  item.m_itemId = "2301";
  item.m_location = location;
  item.m_wearLocation = wearLocation;
  item.m_listWord = view;
  item.m_identified = 1;
  return item;
}

// --- The render-target window -------------------------------------------------

class FakeEffects : public IEffectRouter {
 public:
  CTolvEffect* CreateObjectEffect(CAbleToMakeEffect*, int, const C3dVector&, bool) override { return nullptr; }
  CGameObject* AsGameObject(CTolvEffect*) override { return nullptr; }
  CTolvEffect* AsObjectEffect(CGameObject*) override { return nullptr; }
  int GetEffectId(const CTolvEffect*) override { return 0; }
  int GetEffectFrame(const CTolvEffect*) override { return 0; }
  int GetEffectLifetime(const CTolvEffect*) override { return 0; }
  void SetEffectLifetime(CTolvEffect*, int) override {}
  bool IsRegistered(int) override { return true; }
  CEffect* LaunchPooled(int owner, int effectId, float, float, float, int, int, int) override {
    launched.push_back(effectId);
    return reinterpret_cast<CEffect*>(&handle);
  }
  void StopPooled(int, int) override {}
  bool HasPooled(int, int) override { return false; }
  void SetOrbCount(CEffect*, int) override {}
  bool SetPooledRenderSink(CEffect*, RenderSink s) override {
    sink = s;
    return acceptSink;
  }
  void RemovePooled(CEffect* effect) override { removed += effect == reinterpret_cast<CEffect*>(&handle); }

  std::vector<int> launched;
  RenderSink sink = nullptr;
  bool acceptSink = true;
  int removed = 0;
  int handle = 0;
};

class RenderTargetTest : public EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    renderer = std::make_unique<RecordingRenderer>(800, 600);
    SetEffectRouter(&effects);
  }
  void TearDown() override {
    SetEffectRouter(nullptr);
    EquipTest::TearDown();
    renderer.reset();
  }
  // The demonstration look's body and head on disk.
  void WriteDemoCharacter() {
    CSessionNameTables& s = SessionNameTables();
    int head = 1;
    WriteLayer(s.GetBodyActName(4073, 1, 0), s.GetBodySprName(4073, 1, 0), 10, 20, -5, -20, 0xFF0000);
    WriteLayer(s.GetHeadActName(4073, 1, &head), s.GetHeadSprName(4073, 1, &head), 8, 8, -4, -26, 0x00FF00, true);
  }

  std::unique_ptr<RecordingRenderer> renderer;
  FakeEffects effects;
};

TEST_F(RenderTargetTest, OpensOnceAtTheTopLeftInAQuarterOfTheScreen) {
  UIWindow* w = mgr->MakeWindow(kWndRenderTarget);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->m_x, 0);
  EXPECT_EQ(w->m_y, 0);
  EXPECT_EQ(w->m_w, 200);
  EXPECT_EQ(w->m_h, 150);
  EXPECT_EQ(w->m_renderMode, 1);
  EXPECT_EQ(mgr->MakeWindow(kWndRenderTarget), nullptr);  // refused while open
  EXPECT_EQ(mgr->GetWindow(kWndRenderTarget), w);
  EXPECT_TRUE(mgr->DeleteWindow(kWndRenderTarget));
  Frame(0, 0);
  EXPECT_NE(mgr->MakeWindow(kWndRenderTarget), nullptr);
}

TEST_F(RenderTargetTest, CharacterOnBlackThenTheEffectsPrimitivesOnce) {
  WriteDemoCharacter();
  auto* w = dynamic_cast<UIRenderTargetWnd*>(mgr->MakeWindow(kWndRenderTarget));
  ASSERT_NE(w, nullptr);
  const CCharacterRender* r = w->GetCharacterRender();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->m_job, 4073);
  EXPECT_EQ(r->m_action, 4);
  EXPECT_EQ(r->m_accessoryBottom, 1267);
  EXPECT_EQ(r->m_robe, 17);
  EXPECT_FLOAT_EQ(r->m_targetAdjustH, 80);  // the feet 40 pixels below the centre
  ASSERT_EQ(effects.launched, (std::vector<int>{1090}));
  ASSERT_EQ(effects.sink, &AddQuadToRenderTargetWnd);
  EXPECT_EQ(w->GetEffectCount(), 1u);

  // A frame: the windows' work, then the effect hands in its primitive, then the drawing.
  mgr->OnProcess(UIMouseInput{});
  RPQuadFace* effectQuad = g_renderer->GetQuadRP();
  effects.sink(effectQuad);
  mgr->Render();
  const std::vector<UIRenderQuad>& quads = w->GetQuads();
  ASSERT_EQ(quads.size(), 4u);  // ground, body, head, effect
  EXPECT_EQ(quads[0].face, nullptr);
  EXPECT_EQ(quads[0].width, 200);
  EXPECT_EQ(quads[0].height, 150);
  EXPECT_EQ(quads[0].argb, 0xFF000000u);
  EXPECT_NE(quads[1].face, nullptr);
  // The feet at (100, 115): the body's clip starts at (-5, -20).
  const float s = g_renderer->GetSpriteScale(1.0f / 400) * CSessionIds::GetBodyScale(4073);
  EXPECT_FLOAT_EQ(quads[1].face->verts[0].sx, 100 - 5 * s + 0.5f);
  EXPECT_FLOAT_EQ(quads[1].face->verts[2].sy, 115 + 1 + 0.5f);
  EXPECT_EQ(quads[3].face, effectQuad);
  // The next draw has forgotten it; after the window closes the sink drops.
  Frame(500, 500);
  EXPECT_EQ(w->GetQuads().size(), 3u);
  EXPECT_TRUE(mgr->DeleteWindow(kWndRenderTarget));
  Frame(500, 500);
  EXPECT_EQ(effects.removed, 1);
  effects.sink(g_renderer->GetQuadRP());  // no window: dropped
}

TEST_F(RenderTargetTest, EffectThatCannotDrawIntoTheWindowIsNotKept) {
  effects.acceptSink = false;
  auto* w = dynamic_cast<UIRenderTargetWnd*>(mgr->MakeWindow(kWndRenderTarget));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetEffectCount(), 0u);
  EXPECT_EQ(effects.removed, 1);
}

// --- The equipment preview -----------------------------------------------------

class PreviewTest : public EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    renderer = std::make_unique<RecordingRenderer>(800, 600);
    for (const char* side : {"l", "r"})
      for (const char* face : {"out", "over", "press"})
        WriteUiBitmap(kPreview + "chr_arrow_rotate_" + side + "_" + face + ".bmp", 20, 20, 0xFF808080u);
    WriteUiBitmap("basic_interface\\sys_close_off.bmp", 11, 11, 0xFF808080u);
    WriteUiBitmap(kPreview + "bg_mounting.bmp", 140, 224, 0xFF204060u);
    WriteUiBitmap(kPreview + "bg_mounting2.bmp", 280, 260, 0xFF604020u);
    // Every texture is found (the renderer's lookup is not installed here).
    SetUITextureLookup([](const std::string&, int* w, int* h) {
      *w = *h = 1;
      return true;
    });
  }
  void TearDown() override {
    SetUITextureLookup(nullptr);
    EquipTest::TearDown();
    renderer.reset();
  }
  UIPreviewEquipWnd* Open() { return dynamic_cast<UIPreviewEquipWnd*>(mgr->MakeWindow(kWndPreviewEquip)); }
  UIWindow* ChildOf(UIWindow* w, int id) {
    for (UIWindow* c : w->m_children)
      if (c->m_id == id) return c;
    return nullptr;
  }
  void ClickChild(UIWindow* child) {
    int x = child->m_w / 2, y = child->m_h / 2;
    child->LocalToScreen(&x, &y);
    Click(x, y);
  }

  std::unique_ptr<RecordingRenderer> renderer;
};

TEST_F(PreviewTest, WithoutAPlayerOnlyTheFrameTitleAndCloseButton) {
  UIPreviewEquipWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetCharacterRender(), nullptr);
  EXPECT_EQ(w->m_w, 140);
  EXPECT_NE(ChildOf(w, UIPreviewEquipWnd::kCloseId), nullptr);
  // No player, no doll; a world, so the buttons are there.
  EXPECT_NE(ChildOf(w, UIPreviewEquipWnd::kRotateLeftId), nullptr);
  EXPECT_NE(ChildOf(w, UIPreviewEquipWnd::kResetId), nullptr);
  mgr->DeleteAllWindows();
  SetGameModeState(nullptr);
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(ChildOf(w, UIPreviewEquipWnd::kResetId), nullptr);
  CItemData top = Item(1, 256, 40);
  w->SendMsg(nullptr, kMsgTryOnItem, reinterpret_cast<intptr_t>(&top));  // nothing to try on
  w->SendMsg(nullptr, kMsgButtonClick, UIPreviewEquipWnd::kRotateLeftId);
  Frame(0, 0);
}

// The mount is the body style the actor keeps (status 613 sets it to 1): it
// draws the job's alternate body.
TEST_F(PreviewTest, SizeBackgroundHeightAndBodyFollowTheMount) {
  struct Case {
    int mount;
    int w, h;
    std::string background;
    float adjustH;
    int alternateBody;
  };
  const Case cases[] = {
      {0, 140, 224, "bg_mounting.bmp", 100, 0},
      {1, 280, 260, "bg_mounting2.bmp", 136, 1},
      {2, 280, 260, "bg_mounting.bmp", 100, 0},
  };
  for (const Case& c : cases) {
    CPc* pc = AddPlayer(7, 1, 2);
    pc->m_bodyStyle = c.mount;
    UIPreviewEquipWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_w, c.w) << c.mount;
    EXPECT_EQ(w->m_h, c.h);
    const CCharacterRender* r = w->GetCharacterRender();
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->m_targetAdjustW, -5);
    EXPECT_FLOAT_EQ(r->m_targetAdjustH, c.adjustH);
    EXPECT_EQ(r->m_bodyStyle, c.alternateBody);
    EXPECT_EQ(r->m_drawShadow, 0);
    // Rotate right sits 13 pixels in from the right edge; reset at the bottom centre.
    EXPECT_EQ(ChildOf(w, UIPreviewEquipWnd::kRotateRightId)->m_x, c.w - 20 - 13);
    EXPECT_EQ(ChildOf(w, UIPreviewEquipWnd::kResetId)->m_x, (c.w - 80) / 2);
    EXPECT_EQ(ChildOf(w, UIPreviewEquipWnd::kResetId)->m_y, c.h - 30);
    Frame(0, 0);
    const std::vector<UIRenderQuad>& quads = w->GetQuads();
    ASSERT_GE(quads.size(), 2u);
    EXPECT_EQ(quads[0].argb, 0u);  // a clear ground
    EXPECT_NE(quads[1].texture.find(c.background), std::string::npos) << quads[1].texture;
    mgr->DeleteAllWindows();
    world.ClearObjects();
  }
}

TEST_F(PreviewTest, EightTurnsComeBackToTheStart) {
  AddPlayer(7, 1, 2);
  UIPreviewEquipWnd* w = Open();
  ASSERT_NE(w, nullptr);
  Frame(0, 0);
  UIWindow* left = ChildOf(w, UIPreviewEquipWnd::kRotateLeftId);
  UIWindow* right = ChildOf(w, UIPreviewEquipWnd::kRotateRightId);
  ASSERT_NE(left, nullptr);
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    ClickChild(left);
    seen.push_back(w->GetDirection());
    EXPECT_EQ(w->GetCharacterRender()->m_action, w->GetDirection());  // drawn standing that way
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
  ClickChild(right);
  EXPECT_EQ(w->GetDirection(), 7);
  // A reset keeps the direction.
  w->SendMsg(nullptr, kMsgButtonClick, UIPreviewEquipWnd::kResetId);
  EXPECT_EQ(w->GetDirection(), 7);
}

TEST_F(PreviewTest, TryingItemsOnTakesTheirPositionsAndRemovesWhatTheyOverlap) {
  CPc* pc = AddPlayer(7, 1, 2);
  pc->m_accessoryBottom = 10;
  pc->m_accessoryTop = 11;
  pc->m_accessoryMid = 12;
  pc->m_robe = 3;
  UIPreviewEquipWnd* w = Open();
  ASSERT_NE(w, nullptr);
  CCharacterRender& r = *w->GetCharacterRender();
  struct Look {
    int bottom, top, mid, robe;
    int bottomLoc, topLoc, midLoc;
  };
  const auto look = [&r] {
    return Look{r.m_accessoryBottom, r.m_accessoryTop, r.m_accessoryMid, r.m_robe,
                r.m_bottomLocation,  r.m_topLocation,  r.m_midLocation};
  };
  const auto same = [](const Look& a, const Look& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> items;  // mask, view, tried in order from the reset look
    Look want;
  };
  // The reset look: no masks (nothing worn in the slots), views 10, 11, 12, garment 3.
  const Case cases[] = {
      {"upper over lower keeps a middle of mask 512", {{512, 30}, {257, 40}}, {0, 40, 30, 3, 257, 257, 512}},
      {"upper over lower drops another middle", {{768, 30}, {257, 40}}, {0, 40, 0, 3, 257, 257, 0}},
      {"lower after all three", {{769, 50}, {1, 60}}, {60, 0, 0, 3, 1, 0, 0}},
      {"a costume garment changes only the garment", {{8192, 70}}, {10, 11, 12, 70, 0, 0, 0}},
      {"costume middle and lower", {{6144, 80}}, {0, 0, 80, 3, 513, 0, 513}},
      {"upper alone drops an upper-lower item", {{257, 40}, {256, 90}}, {0, 90, 0, 3, 0, 256, 0}},
      {"a mask outside the table changes nothing", {{2, 90}}, {10, 11, 12, 3, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    r.m_bottomLocation = r.m_topLocation = r.m_midLocation = 0;
    w->SendMsg(nullptr, kMsgButtonClick, UIPreviewEquipWnd::kResetId);
    for (const auto& [mask, view] : c.items) {
      const CItemData item = Item(1, mask, view);
      w->SendMsg(nullptr, kMsgTryOnItem, reinterpret_cast<intptr_t>(&item));
    }
    const Look got = look();
    EXPECT_TRUE(same(got, c.want)) << c.what << ": " << got.bottom << " " << got.top << " " << got.mid << " "
                                   << got.robe << " / " << got.bottomLoc << " " << got.topLoc << " " << got.midLoc;
  }
  w->SendMsg(nullptr, kMsgTryOnItem, 0);  // no item: nothing
}

TEST_F(PreviewTest, ResetBringsBackTheWornLookWithTheMasksOfWornHeadgears) {
  CPc* pc = AddPlayer(7, 1, 2);
  pc->m_accessoryTop = 11;
  pc->m_accessoryMid = 12;
  pc->m_headPalette = 3;
  pc->m_usePalName = 2;  // the body palette
  pc->m_costume = 4;
  SessionEquipment().SetEquipSlots(Item(5, 768, 11, 768));        // upper and middle
  SessionEquipment().SetHighEquipSlots(Item(6, 2048, 12, 2048));  // a costume middle
  UIPreviewEquipWnd* w = Open();
  ASSERT_NE(w, nullptr);
  CCharacterRender& r = *w->GetCharacterRender();
  EXPECT_EQ(r.m_topLocation, 768);
  EXPECT_EQ(r.m_midLocation, 512);  // the costume's mask as its normal form
  EXPECT_EQ(r.m_headPalette, 3);
  EXPECT_EQ(r.m_bodyPalette, 2);
  EXPECT_EQ(r.m_costume, 4);
  const CItemData lower = Item(1, 1, 99);
  w->SendMsg(nullptr, kMsgTryOnItem, reinterpret_cast<intptr_t>(&lower));
  EXPECT_EQ(r.m_accessoryBottom, 99);
  w->SendMsg(nullptr, kMsgButtonClick, UIPreviewEquipWnd::kResetId);
  EXPECT_EQ(r.m_accessoryBottom, 0);
  EXPECT_EQ(r.m_accessoryTop, 11);
  EXPECT_EQ(r.m_accessoryMid, 12);
}

TEST_F(PreviewTest, SavedPlaceIsTakenOnlyWhenUsableAndCloseDeletesTheWindow) {
  AddPlayer(7, 1, 2);
  auto* info = dynamic_cast<SPreviewEquipWndInfo*>(mgr->FindLayoutRecord("PREVIEWEQUIPWNDINFO"));
  ASSERT_NE(info, nullptr);
  UIPreviewEquipWnd* w = Open();
  ASSERT_NE(w, nullptr);
  // Never saved: the default of an 800 x 600 screen.
  EXPECT_EQ(w->m_x, 140);
  EXPECT_EQ(w->m_y, 375);
  struct Case {
    int x, y, wantX, wantY;
  };
  // The last usable place (680, 422) stands in the record; the frame still
  // keeps the window itself on the screen.
  for (const Case& c : {Case{300, 200, 300, 200}, Case{0, 200, 140, 375}, Case{681, 200, 140, 375},
                        Case{680, 422, 680, 422}, Case{5, 423, 140, 375}}) {
    info->rect.x = c.x;
    info->rect.y = c.y;
    w->SendMsg(nullptr, kMsgLayoutRecord, reinterpret_cast<intptr_t>(static_cast<UILayoutRecord*>(info)));
    EXPECT_EQ(info->rect.x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(info->rect.y, c.wantY);
    EXPECT_EQ(w->m_x, std::min(c.wantX, 800 - 140));
    EXPECT_EQ(w->m_y, std::min(c.wantY, 600 - 224));
  }
  w->Move(222, 111);
  w->StoreInfo();
  EXPECT_EQ(info->rect.x, 222);
  EXPECT_EQ(info->rect.y, 111);
  Frame(0, 0);
  ClickChild(ChildOf(w, UIPreviewEquipWnd::kCloseId));
  EXPECT_EQ(mgr->GetWindow(kWndPreviewEquip), nullptr);
}

// --- The swap-set window -------------------------------------------------------

// The equipment window's stand-in: it keeps the swap panel, as the real one does.
class EquipWindow : public UIFrameWnd, public UISwapEquipmentOwner {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override {
    if (message == kMsgButtonClick && a == UISwapEquipmentWnd::kChangeId) {
      panel.Toggle(*this, tab);
      return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
  UISwapEquipmentPanel& GetSwapPanel() override { return panel; }
  UISwapEquipmentPanel panel;
  int tab = 0;
};

class SwapTest : public EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    UIWindowClass cls;
    cls.construct = [] { return std::make_unique<EquipWindow>(); };
    cls.width = 280;
    cls.height = 350;
    cls.x = 100;
    cls.y = 50;
    mgr->RegisterWindowClass(kWndEquip, std::move(cls));
    for (int id : {kWndTrade, kWndItemInfo}) {
      UIWindowClass standIn;
      standIn.construct = [this, id] { return std::make_unique<Recorder>(&windowLog, id); };
      standIn.width = standIn.height = 10;
      mgr->RegisterWindowClass(id, std::move(standIn));
    }
    equip = dynamic_cast<EquipWindow*>(mgr->MakeWindow(kWndEquip));
    ASSERT_NE(equip, nullptr);
    equip->panel.Toggle(*equip, 0);
    swap = equip->panel.GetWindow();
    ASSERT_NE(swap, nullptr);
  }
  // The screen point of a point of the swap window.
  void At(int* x, int* y) const { swap->LocalToScreen(x, y); }
  void ClickAt(int x, int y) {
    At(&x, &y);
    Click(x, y);
  }
  void DoubleClickAt(int x, int y) {
    At(&x, &y);
    UIMouseInput in;
    in.x = x;
    in.y = y;
    in.lDblClk = true;
    mgr->OnProcess(in);
  }
  void RightClickAt(int x, int y) {
    At(&x, &y);
    Frame(x, y, false, false, true);
    Frame(x, y, false, false, false, true);
  }
  const UITransBalloonText* Balloon() const {
    for (const auto& top : mgr->GetTopWindows())
      if (auto* b = dynamic_cast<const UITransBalloonText*>(top.get())) return b;
    return nullptr;
  }

  struct Recorder : public UIWindow {
    Recorder(std::vector<std::string>* log, int id) : m_log(log), m_windowId(id) {}
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
      m_log->push_back(std::to_string(m_windowId) + ":" + std::to_string(message) + ":" +
                       std::to_string(a ? reinterpret_cast<const CItemData*>(a)->m_index : 0));
      return 0;
    }
    std::vector<std::string>* m_log;
    int m_windowId;
  };

  EquipWindow* equip = nullptr;
  UISwapEquipmentWnd* swap = nullptr;
  std::vector<std::string> windowLog;
};

TEST_F(SwapTest, PointsHitTheSlotColumnsAndTheAmmunitionPlace) {
  struct Case {
    int x, y, slot;
  };
  const Case cases[] = {{6, 22, 8},    {29, 47, 8},   {6, 48, 0},     {20, 150, 3}, {6, 152, -1},  {250, 22, 9},
                        {273, 100, 6}, {260, 151, 7}, {30, 40, -1},   {31, 28, 15}, {249, 52, 15}, {100, 53, -1},
                        {10, 21, -1},  {10, 180, -1}, {140, 100, -1}, {5, 60, -1},  {274, 60, -1}};
  for (const Case& c : cases) EXPECT_EQ(UISwapEquipmentWnd::GetSlotAt(c.x, c.y, 179), c.slot) << c.x << "," << c.y;
  EXPECT_EQ(swap->m_x, 0);
  EXPECT_EQ(swap->m_y, 167);
  EXPECT_EQ(swap->m_w, 280);
  EXPECT_EQ(swap->m_h, 179);
}

TEST_F(SwapTest, SlotsShowTheSetAndInGreyTheWornItemsItDoesNotCover) {
  CSessionEquipment& s = SessionEquipment();
  CItemData top = Item(5, 768, 40, 768);  // a set item over top and mid
  top.m_name = "x";
  s.PutSwapEquipItem(top);
  s.SetEquipSlots(Item(6, 512, 41, 512));  // worn mid: covered by the set's item
  s.SetEquipSlots(Item(7, 1, 42, 1));      // worn bottom: shown in grey
  s.SetEquipSlots(Item(8, 4, 43, 4));      // worn garment
  engine.log.clear();
  swap->Invalidate();
  Frame(700, 10);
  std::vector<std::pair<int, int>> names;  // where item names were drawn
  const std::string name = UIWindow::ShortenText(Item(0, 0).GetItemName(), 70, 0, 12, false);
  for (const auto& call : engine.log)
    if (call.text == name) names.push_back({call.x, call.y});
  // The set's top at slot 8 (and 9, the same item), the worn bottom (slot 0)
  // and garment (slot 2); the covered mid is not drawn again.
  EXPECT_EQ(names, (std::vector<std::pair<int, int>>{{34, 30}, {173, 30}, {34, 54}, {34, 106}}));
  EXPECT_EQ(swap->GetPictureLook(), (std::array<int, 4>{42, 40, 40, 43}));
  bool worn = true;
  EXPECT_EQ(swap->GetSlotItem(8, &worn).m_index, 5);
  EXPECT_FALSE(worn);
  EXPECT_EQ(swap->GetSlotItem(0, &worn).m_index, 7);
  EXPECT_TRUE(worn);
  // The costume page shows the other set.
  swap->SetPage(2);
  EXPECT_EQ(swap->GetSlotItem(8, &worn).m_index, 0);
  EXPECT_EQ(swap->GetSlotItem(-1, &worn).m_index, 0);
}

TEST_F(SwapTest, DropsAskForTheRightRequestAndAlwaysEndTheDrag) {
  CSessionInventory& s = SessionInventory();
  s.AddInventoryItem(Item(20, 256), false);
  CItemData unidentified = Item(21, 256);
  unidentified.m_identified = 0;
  s.AddInventoryItem(unidentified, false);
  s.AddInventoryItem(Item(22, 256, 0, 256), false);  // worn already
  CItemData arrows = Item(23, 0x8000);
  arrows.m_type = 10;
  arrows.m_identified = 0;
  s.AddInventoryItem(arrows, false);
  SessionEquipment().SetEquipSlots(Item(24, 2, 0, 2));
  struct Case {
    int source, index, slot;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {UISwapEquipmentWnd::kDragInventory, 20, -1, {301, 18}},
      {UISwapEquipmentWnd::kDragInventory, 21, -1, {18}},       // unidentified
      {UISwapEquipmentWnd::kDragInventory, 22, -1, {18}},       // worn
      {UISwapEquipmentWnd::kDragInventory, 23, -1, {301, 18}},  // ammunition: always offered
      {UISwapEquipmentWnd::kDragEquip, 24, 1, {304, 18}},       // from the equipment window: a single swap
      {UISwapEquipmentWnd::kDragHighEquip, 24, 1, {18}},        // nothing worn there
      {5, 20, -1, {18}},                                        // another source: no item
  };
  for (const Case& c : cases) {
    game.requests.clear();
    DragState drag;
    drag.sourceKind = static_cast<uint8_t>(c.source);
    drag.indexOrSkillId = c.index;
    drag.slot = c.slot;
    swap->OnDrop(40, 60, &drag);
    EXPECT_EQ(game.Codes(), c.codes) << c.source << " " << c.index;
  }
  game.requests.clear();
  DragState drag;
  drag.sourceKind = UISwapEquipmentWnd::kDragInventory;
  drag.indexOrSkillId = 20;
  swap->OnDrop(40, 60, &drag);
  EXPECT_EQ(game.requests[0].a, 20);
  EXPECT_EQ(game.requests[0].b, 256);
  // While a trade is open the drop is refused the standard way.
  mgr->MakeWindow(kWndTrade);
  game.requests.clear();
  mode.messages.clear();
  swap->OnDrop(40, 60, &drag);
  EXPECT_TRUE(game.requests.empty());
  ASSERT_EQ(mode.messages.size(), 1u);
  EXPECT_EQ(mode.messages[0].message, 18);
}

TEST_F(SwapTest, ClicksDragDoubleClicksAndRightClicksOnSetItems) {
  CSessionEquipment& s = SessionEquipment();
  s.PutSwapEquipItem(Item(5, 256, 40, 256));
  s.SetEquipSlots(Item(6, 1, 41, 1));
  Frame(700, 10);
  ClickAt(10, 30);  // slot 8: a set item starts a drag of set 1 from slot 8
  EXPECT_EQ(game.Drag().m_drag.sourceKind, UISwapEquipmentWnd::kDragSet1);
  EXPECT_EQ(game.Drag().m_drag.indexOrSkillId, 5);
  EXPECT_EQ(game.Drag().m_drag.slot, 8);
  game.Drag().m_drag = DragState{};
  ClickAt(10, 60);  // slot 0: only a worn item there, no drag
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);

  DoubleClickAt(10, 30);
  plat::SetHeadlessModifierDown(plat::kVkControl, true);
  DoubleClickAt(10, 60);  // Ctrl: a single swap of the worn item
  plat::SetHeadlessModifierDown(plat::kVkControl, false);
  ASSERT_EQ(game.Codes(), (std::vector<int>{302, 304}));
  EXPECT_EQ(game.requests[0].a, 8);
  EXPECT_EQ(game.requests[0].b, 0);
  EXPECT_EQ(game.requests[1].itemIndex, 6);

  RightClickAt(10, 60);  // worn: nothing opens
  EXPECT_EQ(mgr->GetWindow(kWndItemInfo), nullptr);
  RightClickAt(10, 30);
  EXPECT_EQ(windowLog, (std::vector<std::string>{"12:24:5"}));
}

TEST_F(SwapTest, TooltipNamesOnlySetItems) {
  CSessionInventory& s = SessionInventory();
  CItemData arrows = Item(5, 0x8000, 0, 0x8000);
  arrows.m_count = 30;
  s.AddInventoryItem(arrows, false);
  SessionEquipment().SetSwapAmmoIndex(5);
  SessionEquipment().SetEquipSlots(Item(6, 1, 41, 1));
  int x = 10, y = 60;  // a worn item in grey: no tooltip
  At(&x, &y);
  for (int i = 0; i < 40; ++i) Frame(x, y);
  EXPECT_EQ(Balloon(), nullptr);
  x = 100;
  y = 40;  // the set's ammunition
  At(&x, &y);
  for (int i = 0; i < 40; ++i) Frame(x, y);
  const UITransBalloonText* balloon = Balloon();
  ASSERT_NE(balloon, nullptr);
  const std::string want = FormatTableText(GetMsgStr(183), {s.GetInventoryItemByIndex(5).GetItemName(), "30"});
  ASSERT_FALSE(balloon->GetLines().empty());
  EXPECT_EQ(balloon->GetLines()[0], want);
}

TEST_F(SwapTest, ChangeButtonIsRefusedInRedOrAsksForTheWholeSetAndCloseHidesThePanel) {
  swap->SendMsg(nullptr, kMsgButtonClick, UISwapEquipmentWnd::kChangeId);
  EXPECT_EQ(game.Codes(), (std::vector<int>{303}));
  game.EntryState().m_bPlayerDead = 1;
  swap->SendMsg(nullptr, kMsgButtonClick, UISwapEquipmentWnd::kChangeId);
  EXPECT_EQ(game.Codes(), (std::vector<int>{303}));
  ASSERT_FALSE(mgr->GetPendingChatLines().empty());
  EXPECT_EQ(mgr->GetPendingChatLines().back().text, GetMsgStr(2999));
  EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0x0000FFu);

  EXPECT_TRUE(equip->panel.m_swapOpen);
  swap->SendMsg(nullptr, kMsgButtonClick, UISwapEquipmentWnd::kCloseId);
  EXPECT_FALSE(equip->panel.IsShown());
  EXPECT_FALSE(equip->panel.m_swapOpen);
  EXPECT_EQ(swap->m_x, -1000);
  // The next press shows the same window again, on the tab's page.
  equip->tab = 1;
  equip->SendMsg(nullptr, kMsgButtonClick, UISwapEquipmentWnd::kChangeId);
  EXPECT_EQ(equip->panel.GetWindow(), swap);
  EXPECT_EQ(swap->m_y, 167);
  EXPECT_EQ(swap->GetPage(), 2);
  // A session change refreshes it through the host.
  swap->m_isDirty = false;
  SessionEquipment().ClearSwapEquip();
  SessionEquipment().PutSwapEquipItem(Item(5, 256, 40, 256));
  EXPECT_TRUE(swap->m_isDirty);
  EXPECT_EQ(FindSwapEquipmentWnd(), swap);
}

TEST_F(SwapTest, ChangeButtonFacesFollowTheWait) {
  const std::string base = "swap_equipment\\btn_change2_";
  for (const char* face : {"normal", "over", "press", "disable"})
    WriteUiBitmap(base + face + ".bmp", 40, 20, 0xFF808080u);
  mgr->DeleteAllWindows();
  Frame(0, 0);
  equip = dynamic_cast<EquipWindow*>(mgr->MakeWindow(kWndEquip));
  equip->panel.Toggle(*equip, 0);
  UISwapEquipmentWnd* w = equip->panel.GetWindow();
  auto* button = dynamic_cast<UISwapBitmapButton*>(w->m_children.front());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->m_w, 40);
  Frame(0, 0);
  EXPECT_NE(button->m_normalName.find("normal"), std::string::npos);
  RecordEquipSwapRequest();
  button->Invalidate();
  Frame(0, 0);
  EXPECT_NE(button->m_normalName.find("disable"), std::string::npos);
  EXPECT_EQ(button->m_pressedName, button->m_normalName);
  clock->Advance(kEquipSwapWaitMs);
  button->Invalidate();
  Frame(0, 0);
  EXPECT_NE(button->m_normalName.find("normal"), std::string::npos);
  // Still ready once more than 2^31 ms have passed since the request.
  clock->Advance(0x80000000u);
  button->Invalidate();
  Frame(0, 0);
  EXPECT_NE(button->m_normalName.find("normal"), std::string::npos);
  EXPECT_EQ(GetEquipSwapSecondsLeft(), 0);
}

// --- The swap window's picture ----------------------------------------------------

class SwapPictureTest : public SwapTest {
 protected:
  void SetUp() override {
    SwapTest::SetUp();
    CSessionStatus& s = SessionStatus();
    s.m_job = 7;
    s.SetSex(1);
    s.m_hairStyle = 2;
    SessionNameTables().AccessoryNames()[10] = "_A";
    SessionNameTables().AccessoryNames()[11] = "_B";
    SessionNameTables().AccessoryNames()[12] = "_C";
  }
  // The picture's look: bottom, top, mid headgear and garment from the set.
  void Wear(int bottom, int top, int mid, int garment) {
    CSessionEquipment& s = SessionEquipment();
    s.ClearSwapEquip();
    if (bottom) s.PutSwapEquipItem(Item(1, 1, bottom, 1));
    if (top) s.PutSwapEquipItem(Item(2, 256, top, 256));
    if (mid) s.PutSwapEquipItem(Item(3, 512, mid, 512));
    if (garment) s.PutSwapEquipItem(Item(4, 4, garment, 4));
    swap->Invalidate();
    Frame(700, 10);
  }
  uint32_t Pixel(int x, int y) const { return swap->m_surface->GetPixel(x, y) & 0xFFFFFF; }
};

TEST_F(SwapPictureTest, HeadgearsPaintByPriorityAndOnesWithoutAnAnswerFirst) {
  Lua("prio = {} function GetLayerPriority(d, layer, view) return prio[view] or -1 end");
  Wear(10, 11, 12, 0);
  struct Case {
    const char* priorities;
    std::array<int, 3> order;  // entries at positions 3..5 (3 mid, 4 top, 5 bottom)
  };
  const Case cases[] = {
      {"prio = {[12] = 5, [11] = 5, [10] = 1}", {5, 3, 4}},  // bottom, mid, top
      {"prio = {[12] = 2, [11] = 0}", {5, 4, 3}},            // the bottom without an answer first
      {"prio = {}", {3, 4, 5}},
  };
  for (const Case& c : cases) {
    Lua(c.priorities);
    int order[7];
    swap->GetLayerOrder(order);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[2], 2);
    EXPECT_EQ((std::array<int, 3>{order[3], order[4], order[5]}), c.order) << c.priorities;
    EXPECT_EQ(order[6], 6);
  }
}

TEST_F(SwapPictureTest, GarmentTwiceWhenOnTopAndTheMohawkTakesTheHeadsPlace) {
  Lua("onTop = true function DrawOnTop(r, s, j, a, f) return onTop end function ReqRobSprName(r) return 'cape' end");
  SessionStatus().m_robeView = 17;
  Wear(0, 0, 0, 17);
  UISwapEquipmentWnd::LayerNames names;
  bool onTop = false;
  swap->GetSpriteNames(&names, &onTop);
  EXPECT_TRUE(onTop);
  EXPECT_FALSE(names.act[0].empty());
  EXPECT_EQ(names.act[6], names.act[0]);
  Lua("onTop = false");
  swap->GetSpriteNames(&names, &onTop);
  EXPECT_FALSE(onTop);

  static const std::string kMohawk = Cp("_모히칸");
  SessionNameTables().AccessoryNames()[331] = kMohawk.c_str();
  Wear(331, 0, 0, 0);
  swap->GetSpriteNames(&names, &onTop);
  EXPECT_TRUE(onTop);  // no garment: nothing asked
  EXPECT_TRUE(names.act[0].empty());
  EXPECT_NE(names.spr[2].find(kMohawk), std::string::npos);  // the head's place
  EXPECT_TRUE(names.act[5].empty());                         // the bottom headgear's
}

TEST_F(SwapPictureTest, LayersArePaintedInOrderAndCutAtTheTopEdge) {
  CSessionNameTables& s = SessionNameTables();
  int head = 2;
  // The feet at (141, 126): body 10 x 20 above them in red, the head over
  // the body's top in green (its own frame, second clip), the top headgear
  // over the head in blue, a garment behind in yellow, on top in white.
  WriteLayer(s.GetBodyActName(7, 1, 0), s.GetBodySprName(7, 1, 0), 10, 20, -5, -20, 0xFF0000);
  WriteLayer(s.GetHeadActName(7, 1, &head), s.GetHeadSprName(7, 1, &head), 8, 8, -4, -24, 0x00FF00, true);
  WriteLayer(s.GetAccessoryActName(7, 1, &head, 11), s.GetAccessorySprName(7, 1, &head, 11), 6, 4, -3, -26, 0x0000FF);
  Lua("onTop = false function DrawOnTop(r, s, j, a, f) return onTop end function ReqRobSprName(r) return 'cape' end "
      "function GetLayerPriority(d, layer, view) return 1 end");
  SessionStatus().m_robeView = 17;
  WriteLayer(s.GetRobeActName(7, 1, 17, false), s.GetRobeSprName(7, 1, 17, false), 16, 10, -8, -12, 0xFFFF00);
  Wear(0, 11, 0, 17);
  const int fx = 280 / 2 + 1, fy = 179 - 53;
  EXPECT_EQ(Pixel(fx, fy - 8), 0xFF0000u);      // the body over the garment
  EXPECT_EQ(Pixel(fx + 7, fy - 8), 0xFFFF00u);  // the garment beside the body
  EXPECT_EQ(Pixel(fx, fy - 18), 0x00FF00u);     // the head over the body
  EXPECT_EQ(Pixel(fx, fy - 25), 0x0000FFu);     // the headgear over the head
  Lua("onTop = true");
  swap->Invalidate();
  Frame(700, 10);
  EXPECT_EQ(Pixel(fx, fy - 8), 0xFFFF00u);  // painted again over the body

  // A body reaching above the window is cut at the edge, not moved down.
  WriteLayer(s.GetBodyActName(7, 1, 0), s.GetBodySprName(7, 1, 0), 10, 200, -5, -200, 0xFF0000);
  CResMgr::GetInstance()->UnloadAll();
  Lua("onTop = false");
  swap->Invalidate();
  Frame(700, 10);
  EXPECT_EQ(Pixel(fx, 0), 0xFF0000u);
  EXPECT_EQ(Pixel(fx, fy - 1), 0xFF0000u);
  EXPECT_NE(Pixel(fx, fy + 1), 0xFF0000u);  // the cut rows are not added at the bottom
}

}  // namespace
}  // namespace eqtest
