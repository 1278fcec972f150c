// The mouse on the map, through the game mode's input pass against the
// map-server stand-in: a click on a cell walks there (0x0437 with the cell
// under the mouse), a held button walks again every 600 ms, blocked cells,
// the sky and Shift, clicks on an NPC, a monster and a ground item, the
// ground items' packets, and the camera under the right button and the
// wheel.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "3dlib/actor.h"
#include "3dlib/node.h"
#include "3dlib/picking.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/mode_mgr.h"
#include "game_mode_fixture.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode_globals.h"
#include "mode/mode_hosts.h"
#include "platform/text_input.h"
#include "resource/gat_res.h"
#include "session/map_property_mgr.h"
#include "session/session_companions.h"
#include "session/session_option_switches.h"
#include "session/session_options.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "tools/sprite_pair_writer.h"
#include "ui/balloon_text.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/captcha/macro_reporter_wnd.h"
#include "windows/merchant/merchant_windows.h"
#include "windows/merchant/shop_make_wnd.h"
#include "windows/npc/slot_machine_wnds.h"
#include "world/dummy_effect_launcher.h"
#include "world/item.h"
#include "world/mode_balloons.h"
#include "world/mode_entry_state.h"
#include "world/mode_map_state.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world/msg_effect.h"
#include "world/npc.h"
#include "world/player.h"
#include "world/world_hosts.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;

MapMouseState g_fakeMouse;
void ReadFakeMouse(MapMouseState* out) { *out = g_fakeMouse; }

// The three packed bytes of a walk's cell (direction 0).
Bytes Packed(int x, int y) {
  uint8_t out[3];
  CGameMode::PackCellPosition(x, y, 0, out);
  return Bytes(out, out + 3);
}

class MapInput : public GameModeFixture {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    // Row 22 holds a wall east of the start (cells 24..26) and a type-5 cell.
    std::vector<std::string> rows(40, std::string(40, '.'));
    rows[22].replace(24, 3, "###");
    rows[25][20] = '~';
    WriteMap("testmap", rows);
    ConnectPeer();
    Enter();
    ReceivedIds();
    m_received = m_peer->Received().size();
    GameModeHost host;
    host.readMapMouse = ReadFakeMouse;
    SetGameModeHost(host);
    g_fakeMouse = {};
    // A camera turned a little: a ray straight along an axis of the scene
    // tree is not tested against its boxes.
    m_mode->GetView()->m_curLongitude = m_mode->GetView()->m_destLongitude = 10.0f;
    m_mode->RunLogicStep();  // the view's matrix
    m_clock->Advance(2000);  // past the player's start-up pacing
  }
  void TearDown() override {
    plat::SetHeadlessModifierDown(plat::kVkShift, false);
    plat::SetHeadlessModifierDown(plat::kVkControl, false);
    SetGameModeHost(GameModeHost{});
    g_modeMgr.ChangeMode(0, "");
    GameModeFixture::TearDown();
  }
  CPlayer* Player() const { return m_mode->GetWorld()->GetPlayer<CPlayer>(); }
  // The screen point of a cell's centre on the ground.
  void CellOnScreen(int x, int y, int* sx, int* sy) const {
    C3dVector p;
    m_mode->CellToWorld(x, y, &p.x, &p.z);
    p.y = m_mode->GetWorld()->m_attr->GetHeight(p.x, p.z);
    float fx = 0, fy = 0, rhw = 0;
    g_renderer->ProjectPoint(p, m_mode->GetView()->GetViewMatrix(), &fx, &fy, &rhw);
    *sx = static_cast<int>(fx);
    *sy = static_cast<int>(fy);
  }
  // One input pass with the mouse at a point and the buttons as given.
  void Pass(int sx, int sy, int left, int right = 0, int wheel = 0) {
    g_fakeMouse = {sx, sy, left, right, wheel};
    m_mode->ProcessInput();
  }
  void ClickCell(int x, int y) {
    int sx = 0, sy = 0;
    CellOnScreen(x, y, &sx, &sy);
    Pass(sx, sy, 1);
  }
  // Packets of an id the server got since the set-up.
  std::vector<Bytes> Sent(uint16_t id) {
    ReceivedIds();
    std::vector<Bytes> out;
    const auto& all = m_peer->Received();
    for (size_t i = m_received; i < all.size(); ++i)
      if (all[i].id == id) out.push_back(all[i].bytes);
    return out;
  }
  // The cells the view marks this frame besides the cursor cell.
  struct Mark {
    int x, y;
    uint32_t argb;
    bool operator==(const Mark&) const = default;
  };
  std::vector<Mark> Marks() const {
    std::vector<Mark> out;
    m_mode->MarkHighlightedCells([&out](int x, int y, uint32_t argb) { out.push_back({x, y, argb}); });
    return out;
  }
  // A pick box at a screen point, as a drawn actor files it.
  void FileBox(int sx, int sy, int id, int type, int kind) {
    auto box = std::make_unique<PickBox>();
    box->left = static_cast<float>(sx - 10), box->right = static_cast<float>(sx + 10);
    box->top = static_cast<float>(sy - 20), box->bottom = static_cast<float>(sy + 10);
    box->depth = box->depth2 = 1;
    box->id = id, box->type = type, box->kind = kind;
    g_actorPickNode.Insert(std::move(box));
  }
  CNpc* AddNpc(int id, int job, int x, int y) {
    auto* npc = new CNpc;
    npc->SetGid(id);
    npc->m_job = npc->m_baseJob = job;
    m_mode->CellToWorld(x, y, &npc->m_pos.x, &npc->m_pos.z);
    m_mode->GetWorld()->AddGameObject(npc);
    m_mode->GetWorld()->AddActor(npc);
    return npc;
  }
  size_t m_received = 0;
};

// The player's own gauge, made at the map entry, keeps under the player as
// the player moves on the screen and the camera's distance changes its size.
TEST_F(MapInput, ThePlayersGaugeKeepsUnderThePlayer) {
  UIWindow* gauge = m_mode->Balloons().m_movingWnd;
  ASSERT_NE(gauge, nullptr);
  const struct {
    int x, y;
    float scale;
  } cases[] = {{300, 200, 1.0f}, {350, 260, 0.5f}};
  for (const auto& c : cases) {
    Player()->m_screenX = c.x;
    Player()->m_screenY = c.y;
    Player()->m_perspScale = c.scale;
    Pass(0, 0, 0);
    const int rows = ToScreenInt(static_cast<float>(g_renderer->GetHeight()) * 12.0f / 480.0f * c.scale);
    EXPECT_EQ(gauge->m_x, c.x - 30) << c.x;
    EXPECT_EQ(gauge->m_y, c.y + rows) << c.x;
  }
}

// While the potion skill is aimed the cursor snaps onto a homunculus under
// it, never onto another companion.
TEST_F(MapInput, TheAimedPotionSnapsOntoHomunculiOnly) {
  m_mode->Picking().m_targetMode = 2;
  m_mode->Picking().m_targetSkillId = 231;
  const struct {
    int job;
    bool snaps;
  } cases[] = {{6001, true}, {6050, true}, {2114, false}};
  for (const auto& c : cases) {
    g_actorPickNode.Clear();
    FileBox(300, 200, 300001, c.job, 4);  // its centre is 5 pixels above the mouse
    Pass(300, 200, 0);
    EXPECT_FLOAT_EQ(m_mode->GetCursorOffsetY(), c.snaps ? -5.0f : 0.0f) << c.job;
  }
  m_mode->Picking().m_targetMode = 0;
  m_mode->Picking().m_targetSkillId = 0;
}

TEST_F(MapInput, TheCellUnderTheMouseIsTheCellDrawnThere) {
  const struct { int x, y; } cells[] = {{20, 22}, {23, 22}, {17, 25}, {21, 18}, {14, 22}, {26, 27}};
  for (const auto& c : cells) {
    int sx = 0, sy = 0, x = -1, y = -1;
    CellOnScreen(c.x, c.y, &sx, &sy);
    ASSERT_TRUE(m_mode->GetCellUnderPoint(sx, sy, &x, &y)) << c.x << "," << c.y;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  // A point whose ray meets the ground only outside the grid: no cell, the
  // outputs untouched.
  int x = -7, y = -7, sx = 0, sy = 0;
  CellOnScreen(-20, 22, &sx, &sy);
  EXPECT_FALSE(m_mode->GetCellUnderPoint(sx, sy, &x, &y));
  EXPECT_EQ(x, -7);
  EXPECT_EQ(y, -7);
}

TEST_F(MapInput, AClickOnACellSendsTheWalkAtMostEvery350Ms) {
  ClickCell(22, 20);
  auto walks = Sent(0x0437);
  ASSERT_EQ(walks.size(), 1u);
  EXPECT_EQ(walks[0], testsupport::Join({Pkt(0x0437).Finish(), Packed(22, 20)}));
  // Another click 100 ms later is dropped by the player's pacing.
  m_clock->Advance(100);
  Pass(0, 0, 3);
  ClickCell(18, 24);
  EXPECT_EQ(Sent(0x0437).size(), 1u);
  m_clock->Advance(300);
  Pass(0, 0, 3);
  ClickCell(18, 24);
  walks = Sent(0x0437);
  ASSERT_EQ(walks.size(), 2u);
  EXPECT_EQ(walks[1], testsupport::Join({Pkt(0x0437).Finish(), Packed(18, 24)}));
}

TEST_F(MapInput, AHeldButtonWalksAgainEvery600Ms) {
  int sx = 0, sy = 0;
  CellOnScreen(20, 27, &sx, &sy);
  Pass(sx, sy, 1);
  int sent = static_cast<int>(Sent(0x0437).size());
  EXPECT_EQ(sent, 1);
  std::vector<int> walkTimes;
  for (int t = 100; t <= 1500; t += 100) {
    m_clock->Advance(100);
    Pass(sx, sy, 2);
    const int now = static_cast<int>(Sent(0x0437).size());
    if (now != sent) walkTimes.push_back(t);
    sent = now;
  }
  EXPECT_EQ(walkTimes, (std::vector<int>{700, 1400}));
  // After an attack click (no release since) holding does not walk.
  m_mode->Picking().m_bNoHeldAttack = 0;
  m_clock->Advance(1000);
  Pass(sx, sy, 2);
  EXPECT_EQ(static_cast<int>(Sent(0x0437).size()), sent);
}

TEST_F(MapInput, BlockedCellsOutsideTheMapAndShift) {
  // A wall cell: the walk goes to the first free cell around it (east first).
  ClickCell(25, 22);
  auto walks = Sent(0x0437);
  ASSERT_EQ(walks.size(), 1u);
  EXPECT_EQ(walks[0], testsupport::Join({Pkt(0x0437).Finish(), Packed(26, 23)}));
  EXPECT_EQ(m_mode->GetCursorType(), 13);
  // Outside the map: no walk, and the cursor says blocked.
  m_clock->Advance(400);
  int sx = 0, sy = 0;
  CellOnScreen(-20, 22, &sx, &sy);
  Pass(sx, sy, 3);
  Pass(sx, sy, 1);
  EXPECT_EQ(Sent(0x0437).size(), 1u);
  EXPECT_EQ(m_mode->GetCursorType(), 13);
  // A free cell under a still mouse: the normal cursor.
  CellOnScreen(21, 21, &sx, &sy);
  Pass(sx, sy, 0);
  EXPECT_EQ(m_mode->GetCursorType(), 0);
  // Shift turns the player toward the cell instead.
  plat::SetHeadlessModifierDown(plat::kVkShift, true);
  m_clock->Advance(400);
  ClickCell(20, 26);
  EXPECT_EQ(Sent(0x0437).size(), 1u);
  EXPECT_EQ(Sent(0x0958).size(), 1u);
}

TEST_F(MapInput, AStepOnTheMapTakesDownTheTooltipBalloon) {
  // Each click comes within the balloon's own 100 ms, so only the step can
  // take it down.
  const struct {
    bool shift;
    uint16_t packet;  // the walk, or the turn
  } cases[] = {{false, 0x0437}, {true, 0x0958}};
  UIWindowMgr& mgr = WindowMgr();
  for (const auto& c : cases) {
    m_clock->Advance(400);
    Pass(0, 0, 3);
    plat::SetHeadlessModifierDown(plat::kVkShift, c.shift);
    const size_t sent = Sent(c.packet).size();
    ASSERT_EQ(m_mode->ShowBalloonText("tip", 10, 10, 0, 0), 1);
    const UIWindow* balloon = mgr.GetTopWindows().back().get();
    ClickCell(20, 26);
    ASSERT_EQ(Sent(c.packet).size(), sent + 1) << c.shift;
    EXPECT_FALSE(mgr.IsWindowAlive(balloon)) << c.shift;
    // A press that is no step leaves a new tooltip alone.
    plat::SetHeadlessModifierDown(plat::kVkControl, true);
    ASSERT_EQ(m_mode->ShowBalloonText("tip", 10, 10, 0, 0), 1);
    balloon = mgr.GetTopWindows().back().get();
    Pass(0, 0, 3);
    ClickCell(20, 26);
    EXPECT_TRUE(mgr.IsWindowAlive(balloon)) << c.shift;
    plat::SetHeadlessModifierDown(plat::kVkControl, false);
    m_mode->HideBalloonText();
  }
}

TEST_F(MapInput, ClicksOnAnNpcAMonsterAndAGroundItem) {
  int sx = 0, sy = 0;
  // An NPC next to the player: talk.
  AddNpc(110001, 50, 21, 22);
  CellOnScreen(21, 22, &sx, &sy);
  FileBox(sx, sy, 110001, 50, 0);
  Pass(sx, sy, 1);
  auto talks = Sent(0x0090);
  ASSERT_EQ(talks.size(), 1u);
  EXPECT_EQ(talks[0], Pkt(0x0090).I32(110001).U8(1).Finish());
  EXPECT_EQ(m_mode->GetCursorType(), 1);
  EXPECT_TRUE(Sent(0x0437).empty());
  Pass(sx, sy, 3);
  g_actorPickNode.Clear();

  // A monster: the hold flag, the attack target, and the attack request once
  // the player's action step runs.
  AddNpc(120001, 1002, 19, 22);
  CellOnScreen(19, 22, &sx, &sy);
  FileBox(sx, sy, 120001, 1002, 0);
  m_clock->Advance(2000);
  Pass(sx, sy, 1);
  EXPECT_EQ(m_mode->m_actorHold, 1);
  EXPECT_EQ(m_mode->Picking().m_attackTargetId, 120001);
  EXPECT_EQ(Player()->m_actionMode, CPlayer::kActionAttack);
  m_mode->RunLogicStep();
  auto actions = Sent(0x0369);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0], Pkt(0x0369).I32(120001).U8(7).Finish());
  EXPECT_TRUE(Sent(0x0437).empty());
  Pass(sx, sy, 3);
  g_actorPickNode.Clear();

  // A ground item that just fell next to the player: picked up.
  const Bytes drop = Pkt(0x009e).I32(5001).U16(909).U8(1).U16(20).U16(23).U8(8).U8(8).U16(3).Finish();
  ASSERT_EQ(m_mode->DispatchPacket(drop.data(), drop.size()), CGameMode::DispatchResult::kHandled);
  CellOnScreen(20, 23, &sx, &sy);
  FileBox(sx, sy, 5001, CItem::kPickJob, CItem::kPickKind);
  m_clock->Advance(2000);
  Pass(sx, sy, 1);
  EXPECT_EQ(m_mode->GetCursorType(), 9);
  m_mode->RunLogicStep();
  auto pickups = Sent(0x094D);
  ASSERT_EQ(pickups.size(), 1u);
  EXPECT_EQ(pickups[0], Pkt(0x094D).I32(5001).Finish());
}

// While the collection slot machine is open a press on a monster attacks
// nothing; once it closed the same press does.
TEST_F(MapInput, TheCollectionWindowKeepsActorsOutOfReach) {
  RegisterSlotMachineWindows(WindowMgr());
  AddNpc(120001, 1002, 19, 22);
  int sx = 0, sy = 0;
  CellOnScreen(19, 22, &sx, &sy);
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "open" : "closed");
    if (open)
      ASSERT_NE(WindowMgr().MakeWindow(kWndCollection), nullptr);
    else
      WindowMgr().DeleteWindow(kWndCollection);
    g_actorPickNode.Clear();
    FileBox(sx, sy, 120001, 1002, 0);
    m_clock->Advance(2000);
    Pass(sx, sy, 1);
    EXPECT_EQ(m_mode->m_actorHold, open ? 0 : 1);
    EXPECT_EQ(Player()->m_actionMode == CPlayer::kActionAttack, !open);
    Pass(sx, sy, 3);
  }
}

TEST_F(MapInput, TheNameUnderTheMouseStaysAsLongAsTheMouseDoes) {
  constexpr int kMonster = 120001;
  CNpc* monster = AddNpc(kMonster, 1002, 19, 22);
  monster->m_objectType = CGameActor::kKindMonster;
  m_mode->NameCache().m_charInfos[kMonster].name = "Poring";
  int sx = 0, sy = 0, gx = 0, gy = 0;
  CellOnScreen(19, 22, &sx, &sy);
  CellOnScreen(22, 25, &gx, &gy);
  FileBox(sx, sy, kMonster, 1002, 0);
  Pass(sx, sy, 0);
  UINameBalloonText* balloon = m_mode->Balloons().m_nameBalloon;
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->GetLines(), std::vector<std::string>{"Poring"});
  Pass(sx, sy, 0);
  Pass(sx, sy, 0);
  EXPECT_EQ(m_mode->Balloons().m_nameBalloon, balloon);
  EXPECT_TRUE(WindowMgr().IsWindowAlive(balloon));
  // The mouse leaves it: the balloon goes with the next pass.
  g_actorPickNode.Clear();
  Pass(gx, gy, 0);
  Pass(gx, gy, 0);
  EXPECT_EQ(m_mode->Balloons().m_nameBalloon, nullptr);

  // A dead player's click on the map only names what is under it.
  m_mode->EntryState().m_bPlayerDead = 1;
  FileBox(sx, sy, kMonster, 1002, 0);
  m_clock->Advance(2000);
  Pass(sx, sy, 1);
  EXPECT_NE(m_mode->Balloons().m_nameBalloon, nullptr);
  EXPECT_EQ(m_mode->m_actorHold, 0);
  EXPECT_EQ(Player()->m_actionMode, CPlayer::kActionNone);
  m_mode->EntryState().m_bPlayerDead = 0;

  // The actor of an attack click keeps its name in the second balloon.
  Pass(sx, sy, 3);
  Pass(sx, sy, 1);
  ASSERT_EQ(m_mode->m_actorHold, 1);
  ASSERT_NE(m_mode->Balloons().m_nameBalloon2, nullptr);
  EXPECT_EQ(m_mode->Balloons().m_nameBalloon2->GetLines(), std::vector<std::string>{"Poring"});
}

TEST_F(MapInput, TheNoCtrlAndNoShiftSwitchesDecideTheAttackClick) {
  InstallWorldHosts();  // the session reads the map's flags from the world
  constexpr int kMonster = 120001;
  CNpc* monster = AddNpc(kMonster, 1002, 19, 22);
  monster->m_objectType = CGameActor::kKindMonster;
  int sx = 0, sy = 0;
  CellOnScreen(19, 22, &sx, &sy);
  struct Case {
    const char* what;
    int noCtrl, guildWar;
    bool shift;
    int noShift;
    int hold, continuous;
  };
  const Case cases[] = {
      {"a plain click", 0, 0, false, 0, 1, 0},
      {"the no-ctrl switch", 1, 0, false, 0, 1, 1},
      {"the no-ctrl switch on a guild-war map", 1, 1, false, 0, 1, 0},
      {"Shift", 0, 0, true, 0, 0, 0},
      {"Shift with the no-shift switch", 0, 0, true, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_mode->m_actorHold = 0;
    m_mode->Picking().m_bContinuousAttack = 0;
    m_mode->Picking().m_pressedActorId = m_mode->Picking().m_pressedObjectId = 0;
    SessionOptions().m_isNoCtrl = c.noCtrl;
    g_commandSwitches.noShift = c.noShift;
    m_mode->GetWorld()->m_guildWarFlag = c.guildWar;
    plat::SetHeadlessModifierDown(plat::kVkShift, c.shift);
    g_actorPickNode.Clear();
    FileBox(sx, sy, kMonster, 1002, 0);
    Pass(sx, sy, 1);
    EXPECT_EQ(m_mode->m_actorHold, c.hold);
    EXPECT_EQ(m_mode->Picking().m_bContinuousAttack, c.continuous);
    Pass(sx, sy, 3);
  }
  SessionOptions().m_isNoCtrl = 0;
  g_commandSwitches.noShift = 0;
  m_mode->GetWorld()->m_guildWarFlag = 0;
}

TEST_F(MapInput, WhileTheBotReportPicksClicksChooseSuspectsAndAreas) {
  RegisterMacroReporterWindows(WindowMgr());
  auto* reporter = dynamic_cast<UIMacroReporterWnd*>(WindowMgr().MakeWindow(kWndMacroReporter));
  ASSERT_NE(reporter, nullptr);
  reporter->Move(600, 400);
  reporter->SendMsg(nullptr, kMsgButtonClick, kCheckBoxId, 1);  // picking on
  ASSERT_TRUE(reporter->IsPicking());

  // Mode 0: a left press on a player adds it instead of attacking it.
  int sx = 0, sy = 0;
  AddNpc(130001, 4, 19, 22);
  m_mode->NameCache().m_actorNames[130001] = "Oda";
  CellOnScreen(19, 22, &sx, &sy);
  FileBox(sx, sy, 130001, 4, 0);
  Pass(sx, sy, 1);
  ASSERT_EQ(reporter->m_suspects.size(), 1u);
  EXPECT_EQ(reporter->m_suspects[0].name, "Oda");
  EXPECT_EQ(m_mode->m_actorHold, 0);
  Pass(sx, sy, 3);
  g_actorPickNode.Clear();

  // Mode 1 with range 2: the 5 x 5 square around the cell under the mouse is
  // marked, and a right press asks for the players there.
  reporter->SendMsg(nullptr, kMsgButtonClick, kRadioBtnId, 1);
  reporter->m_rangeEdit->SetText("2");
  reporter->SendMsg(reporter->m_rangeEdit, kMsgEnter);
  CellOnScreen(22, 20, &sx, &sy);
  Pass(sx, sy, 0);
  const auto& area = g_gameModeGlobals.reportArea;
  EXPECT_TRUE(area.shown);
  EXPECT_EQ(area.x, 22);
  EXPECT_EQ(area.y, 20);
  EXPECT_EQ(2 * area.range + 1, 5);
  EXPECT_EQ(area.colour, 0x660000FFu);
  // The view marks exactly that square.
  const auto marks = Marks();
  ASSERT_EQ(marks.size(), 25u);
  EXPECT_EQ(marks.front(), (Mark{20, 18, 0x660000FFu}));
  EXPECT_EQ(marks.back(), (Mark{24, 22, 0x660000FFu}));
  EXPECT_TRUE(Sent(0x0A6C).empty());
  Pass(sx, sy, 0, 1);
  const auto queries = Sent(0x0A6C);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0], Pkt(0x0A6C).U16(22).U16(20).U8(2).Finish());
  EXPECT_TRUE(Sent(0x0437).empty());

  // Picking off: the map takes its clicks again and nothing is marked.
  reporter->SendMsg(nullptr, kMsgButtonClick, kCheckBoxId, 0);
  Pass(sx, sy, 0);
  EXPECT_FALSE(g_gameModeGlobals.reportArea.shown);
  EXPECT_TRUE(Marks().empty());
  WindowMgr().DeleteWindow(kWndMacroReporter);
}

TEST_F(MapInput, AShopPlaceIsMarkedWhileChosenAndOnceChosen) {
  RegisterMerchantWindows(WindowMgr());
  auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(WindowMgr().MakeWindow(kWndShopMake));
  ASSERT_NE(setup, nullptr);
  int sx = 0, sy = 0;
  CellOnScreen(22, 20, &sx, &sy);
  Pass(sx, sy, 0);
  EXPECT_TRUE(Marks().empty()) << "no place asked for";
  // Waiting hidden for its place: the cell under the mouse, not over a window.
  setup->m_hidden = 1;
  Pass(sx, sy, 0);
  EXPECT_EQ(Marks(), (std::vector<Mark>{{22, 20, 0x66FF0000u}}));
  Pass(2000, 2000, 0);
  EXPECT_TRUE(Marks().empty()) << "off the ground";
  // Shown again with a place chosen: that cell stays marked.
  setup->m_hidden = 0;
  setup->SetShopCell(5, 6);
  Pass(sx, sy, 0);
  EXPECT_EQ(Marks(), (std::vector<Mark>{{5, 6, 0x66FF0000u}}));
  WindowMgr().DeleteWindow(kWndShopMake);
  EXPECT_TRUE(Marks().empty());
}

TEST_F(MapInput, GroundItemsAppearOnceFallWhenDroppedAndKeepSignedAmounts) {
  CWorld* world = m_mode->GetWorld();
  const struct {
    Bytes packet;
    int falling;
  } cases[] = {
      {Pkt(0x009d).I32(7001).U16(512).U8(1).U16(21).U16(22).U16(-5).U8(4).U8(12).Finish(), 0},
      {Pkt(0x009e).I32(7002).U16(513).U8(0).U16(19).U16(24).U8(8).U8(8).U16(1).Finish(), 1},
      {Pkt(0x084b).I32(7003).U16(514).U16(0).U8(1).U16(18).U16(20).U8(0).U8(15).U16(2).Finish(), 1},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(m_mode->DispatchPacket(c.packet.data(), c.packet.size()), CGameMode::DispatchResult::kHandled);
  }
  ASSERT_EQ(world->m_items.size(), 3u);
  const struct {
    uint32_t id;
    int itemId, cellX, cellY, subX, subY, falling;
    uint8_t identified;
  } want[] = {{7001, 512, 21, 22, 4, 12, 0, 1}, {7002, 513, 19, 24, 8, 8, 1, 0}, {7003, 514, 18, 20, 0, 15, 1, 1}};
  for (const auto& w : want) {
    SCOPED_TRACE(w.id);
    const CItem* item = world->GetItem<CItem>(w.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_itemId, w.itemId);
    EXPECT_EQ(item->m_falling, w.falling);
    EXPECT_EQ(item->m_identified, w.identified);
    float x = 0, z = 0;
    m_mode->CellToWorldSub(w.cellX, w.cellY, w.subX, w.subY, &x, &z);
    EXPECT_FLOAT_EQ(item->m_pos.x, x);
    EXPECT_FLOAT_EQ(item->m_pos.z, z);
  }
  // The same ground id again: the one object moves.
  const Bytes again = Pkt(0x009d).I32(7001).U16(512).U8(1).U16(25).U16(25).U16(1).U8(8).U8(8).Finish();
  m_mode->DispatchPacket(again.data(), again.size());
  EXPECT_EQ(world->m_items.size(), 3u);
  float x = 0, z = 0;
  m_mode->CellToWorldSub(25, 25, 8, 8, &x, &z);
  EXPECT_FLOAT_EQ(world->GetItem<CItem>(7001)->m_pos.x, x);
  // A cut packet is refused by its length and makes nothing.
  const Bytes cut = Pkt(0x009e).I32(7009).U16(1).Finish();
  EXPECT_EQ(m_mode->DispatchPacket(cut.data(), cut.size()), CGameMode::DispatchResult::kBadLength);
  EXPECT_EQ(world->GetItem<CItem>(7009), nullptr);
}

TEST_F(MapInput, AGroundSkillObjectIsATargetOnlyOfItsClasses) {
  const struct {
    int objectClass;
    int cursor;
    int actionMode;
  } cases[] = {{141, 5, CPlayer::kActionSkillOnObject}, {144, 0, CPlayer::kActionNone}};
  int id = 3000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.objectClass);
    Player()->m_actionMode = CPlayer::kActionNone;
    g_actorPickNode.Clear();
    int sx = 0, sy = 0;
    CellOnScreen(22, 24, &sx, &sy);
    FileBox(sx, sy, ++id, c.objectClass, 2);
    Pass(sx, sy, 1);
    EXPECT_EQ(m_mode->GetCursorType(), c.cursor);
    EXPECT_EQ(Player()->m_actionMode, c.actionMode);
    EXPECT_TRUE(Sent(0x0437).empty());
    Pass(sx, sy, 3);
  }
}

TEST_F(MapInput, AnAimedSkillIsNamedBesideTheCursorUntilTheAimingEnds) {
  std::string table;
  for (int id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#\r\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  int sx = 0, sy = 0;
  CellOnScreen(22, 25, &sx, &sy);
  const auto aim = [this](uint16_t packet) {
    ReceiveFromPeer(Pkt(packet).Finish());
    m_mode->ProcessPackets();
  };
  aim(0x019E);  // the server asks for a monster to capture
  Pass(sx, sy, 0);
  UITransBalloonText* name = m_mode->Balloons().m_targetNameBalloon;
  auto* hint = dynamic_cast<UITransBalloonText*>(m_mode->Balloons().m_targetWnd);
  ASSERT_NE(name, nullptr);
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(WindowMgr().IsWindowAlive(name));
  EXPECT_EQ(name->GetLines(), std::vector<std::string>{"Capture Monster"});
  EXPECT_EQ(name->GetTextColor(), 0x32FF32u);
  EXPECT_EQ(hint->GetLines(), std::vector<std::string>{"m234"});
  EXPECT_EQ(hint->GetTextColor(), 0x32FF32u);
  EXPECT_EQ(name->m_x, sx + 20);
  EXPECT_EQ(name->m_y, sy);
  EXPECT_EQ(hint->m_y, name->m_y + name->m_h);
  // Another aimed action is named anew; the hint stays.
  aim(0x01E4);
  Pass(sx + 5, sy, 0);
  ASSERT_NE(m_mode->Balloons().m_targetNameBalloon, nullptr);
  EXPECT_EQ(m_mode->Balloons().m_targetNameBalloon->GetLines(), std::vector<std::string>{"Please Marry Me"});
  EXPECT_EQ(m_mode->Balloons().m_targetWnd, hint);
  EXPECT_EQ(hint->m_x, sx + 25);
  // A press on the map ends the aiming: both balloons go.
  Pass(sx, sy, 1);
  Pass(sx, sy, 3);
  EXPECT_EQ(m_mode->Balloons().m_targetNameBalloon, nullptr);
  EXPECT_EQ(m_mode->Balloons().m_targetWnd, nullptr);
  WindowMgr().OnProcess(UIMouseInput{});  // the posted windows go
  EXPECT_FALSE(WindowMgr().IsWindowAlive(hint));
  ClearMsgStringTable();
}

TEST_F(MapInput, ThePlayersDeathLeavesItsEffectWhereItFell) {
  const auto launchers = [&] {
    size_t n = 0;
    for (CGameObject* o : m_mode->GetWorld()->m_gameObjects) n += dynamic_cast<CDummyEffectLauncher*>(o) != nullptr;
    return n;
  };
  const size_t before = launchers();
  Player()->SetState(CGameActor::kStateDead, true);
  EXPECT_EQ(launchers(), before + 1);
  // Dead, the map only shows names: a click walks nowhere.
  m_mode->EntryState().m_bPlayerDead = 1;
  ClickCell(22, 20);
  EXPECT_TRUE(Sent(0x0437).empty());
}

class CameraInput : public MapInput {
 protected:
  CView* View() { return m_mode->GetView(); }
  void Wheel(int delta, bool shift, bool ctrl) {
    plat::SetHeadlessModifierDown(plat::kVkShift, shift);
    plat::SetHeadlessModifierDown(plat::kVkControl, ctrl);
    Pass(320, 240, 0, 0, delta);
  }
};

TEST_F(CameraInput, ShiftWheelTiltsWithinTheMapsBounds) {
  const struct {
    bool outdoor, ctrl;
    float lowest, highest;
  } cases[] = {{true, false, -65, -50}, {true, true, -65, -25}, {false, false, -60, -60}, {false, true, -55, -35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outdoor << c.ctrl);
    m_mode->MapState().m_bOpenCameraMap = c.outdoor ? 1 : 0;
    View()->m_destDistance = 300;
    for (int i = 0; i < 20; ++i) Wheel(-120, true, c.ctrl);
    EXPECT_FLOAT_EQ(View()->m_destLatitude, c.lowest);
    for (int i = 0; i < 20; ++i) Wheel(120, true, c.ctrl);
    EXPECT_FLOAT_EQ(View()->m_destLatitude, c.highest);
    EXPECT_FLOAT_EQ(g_gameModeGlobals.viewLatitude, c.highest);
  }
}

TEST_F(CameraInput, TheWheelZoomsBetweenTheMinimumAndTheMapsMaximum) {
  for (bool outdoor : {true, false}) {
    m_mode->MapState().m_bOpenCameraMap = outdoor ? 1 : 0;
    for (int i = 0; i < 30; ++i) Wheel(120, false, false);
    EXPECT_FLOAT_EQ(View()->m_destDistance, outdoor ? g_outdoorViewDistanceMax : g_indoorViewDistanceMax);
    for (int i = 0; i < 30; ++i) Wheel(-120, false, false);
    EXPECT_FLOAT_EQ(View()->m_destDistance, g_viewDistanceMin);
  }
  // One notch is 24.3 units; while a skill is aimed the wheel changes nothing here.
  Wheel(120, false, false);
  EXPECT_FLOAT_EQ(View()->m_destDistance, g_viewDistanceMin + CGameMode::kWheelZoomStep);
  m_mode->Picking().m_targetMode = 1;
  Wheel(120, false, false);
  EXPECT_FLOAT_EQ(View()->m_destDistance, g_viewDistanceMin + CGameMode::kWheelZoomStep);
}

TEST_F(CameraInput, OverAWindowTheWheelZoomsOnlyWithCtrl) {
  View()->m_destDistance = 300.0f;
  m_mode->m_mouse.wheel = 120;
  m_mode->ProcessMouseWheel(true);
  EXPECT_FLOAT_EQ(View()->m_destDistance, 300.0f);
  m_mode->m_ctrlHeld = true;
  m_mode->ProcessMouseWheel(true);
  EXPECT_FLOAT_EQ(View()->m_destDistance, 300.0f + CGameMode::kWheelZoomStep);
}

TEST_F(CameraInput, RightDragTurnsFreelyOutdoorsAndWithin20DegreesIndoors) {
  for (bool outdoor : {true, false}) {
    SCOPED_TRACE(outdoor);
    m_mode->MapState().m_bOpenCameraMap = outdoor ? 1 : 0;
    m_mode->MapState().m_cameraAngle = 45.0f;
    View()->m_destLongitude = 45.0f;
    Pass(100, 200, 0, 1);
    int x = 100;
    for (int i = 0; i < 10; ++i) Pass(x += 10, 200, 0, 2);
    EXPECT_FLOAT_EQ(View()->m_destLongitude, outdoor ? 145.0f : 65.0f);
    EXPECT_EQ(m_mode->GetCursorType(), 4);
    Pass(x, 200, 0, 3);
  }
  // Double clicks: Shift sets the tilt, Ctrl the indoor distance, neither
  // faces north outdoors.
  m_mode->MapState().m_bOpenCameraMap = 1;
  plat::SetHeadlessModifierDown(plat::kVkShift, true);
  Pass(10, 10, 0, 4);
  EXPECT_FLOAT_EQ(View()->m_destLatitude, -50.0f);
  plat::SetHeadlessModifierDown(plat::kVkShift, false);
  plat::SetHeadlessModifierDown(plat::kVkControl, true);
  Pass(10, 10, 0, 4);
  EXPECT_FLOAT_EQ(View()->m_destDistance, g_indoorViewDistanceMax);
  plat::SetHeadlessModifierDown(plat::kVkControl, false);
  Pass(10, 10, 0, 4);
  EXPECT_FLOAT_EQ(View()->m_destLongitude, 0.0f);
}

// A window that notes the messages it is sent.
class NotedWindow : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    messages.push_back({message, a});
    return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
  std::vector<std::pair<int, intptr_t>> messages;
};

TEST_F(CameraInput, QuickSpellsUseTheShortcutBarInsteadOfTheCamera) {
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
  UIWindowClass stub;
  stub.construct = [] { return std::make_unique<NotedWindow>(); };
  stub.width = stub.height = 8;
  mgr.RegisterWindowClass(kWndShortcut, std::move(stub));
  auto* bar = dynamic_cast<NotedWindow*>(mgr.MakeWindow(kWndShortcut));
  ASSERT_NE(bar, nullptr);
  bar->Move(2000, 2000);  // away from the mouse
  auto uses = [bar] {
    std::vector<intptr_t> columns;
    for (const auto& [message, a] : bar->messages)
      if (message == kMsgUseShortcut) columns.push_back(a);
    bar->messages.clear();
    return columns;
  };

  // Off: the right button and the wheel leave the bar alone.
  Pass(300, 200, 0, 1);
  Pass(300, 200, 0, 3);
  Wheel(120, false, false);
  EXPECT_TRUE(uses().empty());

  // Quick spell: a right press uses column 8; a double click no longer
  // turns the camera north.
  g_commandSwitches.quickSpell = 1;
  m_mode->MapState().m_bOpenCameraMap = 1;
  View()->m_destLongitude = 30.0f;
  Pass(300, 200, 0, 1);
  Pass(300, 200, 0, 3);
  Pass(300, 200, 0, 4);
  EXPECT_EQ(uses(), std::vector<intptr_t>{8});
  EXPECT_FLOAT_EQ(View()->m_destLongitude, 30.0f);
  g_commandSwitches.quickSpell = 0;

  // Quick spell 2: the wheel uses column 7 up and 6 down and does not zoom,
  // nor change the level of an aimed skill.
  g_commandSwitches.quickSpell2 = 1;
  View()->m_destDistance = 300.0f;
  Wheel(120, false, false);
  Wheel(-120, false, false);
  EXPECT_EQ(uses(), (std::vector<intptr_t>{7, 6}));
  EXPECT_FLOAT_EQ(View()->m_destDistance, 300.0f);
  g_commandSwitches.quickSpell2 = 0;
  mgr.DeleteWindow(kWndShortcut);
}

TEST_F(MapInput, ShiftRightPressOnARememberedPlayerFollowsIt) {
  constexpr int kOther = 2000051;
  AddNpc(kOther, 0, 19, 22);          // a player character job
  m_mode->GetWorld()->m_pvpFlag = 1;  // where another player may be attacked (and so remembered)
  int sx = 0, sy = 0;
  CellOnScreen(19, 22, &sx, &sy);
  g_actorPickNode.Clear();
  FileBox(sx, sy, kOther, 0, 0);
  Pass(sx, sy, 0);  // hovering remembers the player
  ASSERT_EQ(m_mode->Picking().m_pressedObjectId, kOther);
  Pass(sx, sy, 0, 1);  // a right press without Shift follows nobody
  EXPECT_EQ(g_gameModeGlobals.followId, 0);
  plat::SetHeadlessModifierDown(plat::kVkShift, true);
  Pass(sx, sy, 0, 1);
  EXPECT_EQ(g_gameModeGlobals.followId, kOther);
  EXPECT_EQ(m_mode->m_actorHold, 1);
  EXPECT_EQ(m_mode->Picking().m_bNoHeldAttack, 0);
  g_gameModeGlobals.followId = 0;
  m_mode->GetWorld()->m_pvpFlag = 0;
}

// A press on a companion attacks (or casts) at once: no hold, no continuous
// attack. The old homunculus classes are targets only of the potion skill,
// or as another player's on a PvP map; the others follow the player rules
// but the player's own mercenary is attacked only in aiming mode 4.
TEST_F(MapInput, APressOnACompanionFollowsTheCompanionRules) {
  constexpr int kOwnHomun = 300001, kOtherHomun = 300002, kOwnMerc = 300003, kOtherMerc = 300004;
  AddNpc(kOwnHomun, 6001, 19, 22);
  AddNpc(kOtherHomun, 6002, 19, 22);
  AddNpc(kOwnMerc, 6017, 19, 22);
  AddNpc(kOtherMerc, 6018, 19, 22);
  SessionCompanions().m_homunId = kOwnHomun;
  SessionCompanions().m_mercId = kOwnMerc;
  int sx = 0, sy = 0;
  CellOnScreen(19, 22, &sx, &sy);
  struct Case {
    const char* what;
    int id, job;
    bool pvp, ctrl;
    int targetMode, skill;
    int actionMode;  // the player's pending action afterwards
  };
  const Case cases[] = {
      {"the potion thrown at the own homunculus", kOwnHomun, 6001, false, false, 2, 231, CPlayer::kActionSkillOnActor},
      {"a plain click on the own homunculus", kOwnHomun, 6001, false, false, 0, 0, CPlayer::kActionNone},
      {"the own homunculus on a pvp map", kOwnHomun, 6001, true, false, 0, 0, CPlayer::kActionNone},
      {"another's homunculus on a pvp map", kOtherHomun, 6002, true, false, 0, 0, CPlayer::kActionAttack},
      {"another's homunculus elsewhere", kOtherHomun, 6002, false, false, 0, 0, CPlayer::kActionNone},
      {"another's mercenary on a pvp map, Ctrl", kOtherMerc, 6018, true, true, 0, 0, CPlayer::kActionAttack},
      {"the own mercenary on a pvp map", kOwnMerc, 6017, true, false, 0, 0, CPlayer::kActionNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_mode->GetWorld()->m_pvpFlag = c.pvp ? 1 : 0;
    plat::SetHeadlessModifierDown(plat::kVkControl, c.ctrl);
    m_mode->m_actorHold = 0;
    m_mode->Picking().m_pressedActorId = m_mode->Picking().m_pressedObjectId = 0;
    m_mode->Picking().m_bContinuousAttack = 0;
    m_mode->Picking().m_targetMode = c.targetMode;
    m_mode->Picking().m_targetSkillId = c.skill;
    Player()->m_actionMode = CPlayer::kActionNone;
    m_clock->Advance(2000);  // past the player's request pacing
    g_actorPickNode.Clear();
    FileBox(sx, sy, c.id, c.job, 4);
    Pass(sx, sy, 1);
    EXPECT_EQ(Player()->m_actionMode, c.actionMode);
    EXPECT_EQ(m_mode->m_actorHold, 0);
    EXPECT_EQ(m_mode->Picking().m_bContinuousAttack, 0);
    Pass(sx, sy, 3);
  }
  plat::SetHeadlessModifierDown(plat::kVkControl, false);
  m_mode->GetWorld()->m_pvpFlag = 0;
  SessionCompanions().m_homunId = SessionCompanions().m_mercId = -1;
}

// With the companions' AI switches on, Alt and a press mark a monster; a
// second press on it orders the attack (the homunculus on right presses, the
// mercenary on left ones), Shift as the reserved order.
TEST_F(MapInput, AltPressesMarkAMonsterAndASecondOneOrdersTheCompanionsAttack) {
  constexpr int kMonster = 120001, kHomun = 130001, kMerc = 130002;
  CNpc* monster = AddNpc(kMonster, 1002, 19, 22);
  monster->m_objectType = CGameActor::kKindMonster;
  CNpc* homun = AddNpc(kHomun, 6001, 21, 21);
  CNpc* merc = AddNpc(kMerc, 6017, 21, 23);
  SessionCompanions().m_homunId = kHomun;
  SessionCompanions().m_mercId = kMerc;
  int sx = 0, sy = 0;
  CellOnScreen(19, 22, &sx, &sy);
  const auto press = [&](int left, int right) {
    g_actorPickNode.Clear();
    FileBox(sx, sy, kMonster, 1002, 0);
    Pass(sx, sy, left, right);
    Pass(sx, sy, left ? 3 : 0, right ? 3 : 0);
  };
  const std::array<int32_t, 6> attack{3, 0, 0, 0, 0, kMonster}, none{};
  const auto words = [](const AIMsgRecord* record) {
    return std::array<int32_t, 6>{record->words[0], record->words[1], record->words[2],
                                  record->words[3], record->words[4], record->words[5]};
  };
  plat::SetHeadlessModifierDown(plat::kVkMenu, true);
  // The switches off: nothing is marked.
  press(0, 1);
  EXPECT_FALSE(m_mode->GetWorld()->IsMarkedTarget(kMonster));

  SessionOptions().m_onHoUserAI = 1;  // "/hoai"
  press(0, 1);
  EXPECT_TRUE(m_mode->GetWorld()->IsMarkedTarget(kMonster));
  EXPECT_EQ(words(homun->GetAIMsg(0)), none);
  press(0, 1);
  EXPECT_EQ(words(homun->GetAIMsg(0)), attack);
  EXPECT_EQ(m_mode->m_actorHold, 0);  // no attack of the player's own
  plat::SetHeadlessModifierDown(plat::kVkShift, true);
  press(0, 1);
  EXPECT_EQ(words(homun->GetAIResMsg(0)), attack);
  plat::SetHeadlessModifierDown(plat::kVkShift, false);

  SessionCompanions().MercCounters()[4] = 1;  // "/merai"
  EXPECT_EQ(m_mode->Picking().m_mercMarkedTargetId, 0);
  press(1, 0);
  EXPECT_EQ(words(merc->GetAIMsg(1)), none);
  EXPECT_EQ(m_mode->Picking().m_mercMarkedTargetId, kMonster);  // the mercenary's target cursor
  press(1, 0);
  EXPECT_EQ(words(merc->GetAIMsg(1)), attack);
  EXPECT_EQ(m_mode->m_actorHold, 0);
  EXPECT_EQ(Player()->m_actionMode, CPlayer::kActionNone);

  plat::SetHeadlessModifierDown(plat::kVkMenu, false);
  SessionOptions().m_onHoUserAI = 0;
  SessionCompanions().MercCounters()[4] = 0;
  g_gameModeGlobals = GameModeGlobals{};
}

// Alt with the companion's press on the ground orders it to the cell (with
// Shift through the reserve message); the latest such cell is the command
// cell the view marks while the companions' targets are marked. Without
// Alt the press walks as ever.
TEST_F(MapInput, AltPressesOnTheGroundOrderTheCompanionsToTheCell) {
  constexpr int kHomun = 130001, kMerc = 130002;
  CNpc* homun = AddNpc(kHomun, 6001, 21, 21);
  CNpc* merc = AddNpc(kMerc, 6017, 21, 23);
  SessionCompanions().m_homunId = kHomun;
  SessionCompanions().m_mercId = kMerc;
  m_mode->RunLogicStep();  // the companions make their AI
  ASSERT_NE(homun->m_homunAI, nullptr);
  ASSERT_NE(merc->m_mercAI, nullptr);
  const auto words = [](const AIMsgRecord* record) {
    return std::array<int32_t, 6>{record->words[0], record->words[1], record->words[2],
                                  record->words[3], record->words[4], record->words[5]};
  };
  const auto commandCell = [this] {
    int x = -1, y = -1;
    const auto& cell = m_mode->GetView()->Host().commandCell;
    if (!cell || !cell(&x, &y)) return std::pair{-1, -1};
    return std::pair{x, y};
  };
  const auto press = [&](int cx, int cy, bool left) {
    int sx = 0, sy = 0;
    CellOnScreen(cx, cy, &sx, &sy);
    Pass(sx, sy, left ? 1 : 0, left ? 0 : 1);
    Pass(sx, sy, left ? 3 : 0, left ? 0 : 3);
    m_clock->Advance(1000);
  };
  const std::array<int32_t, 6> none{};
  plat::SetHeadlessModifierDown(plat::kVkMenu, true);
  // The switches off: no order, no command cell.
  press(22, 20, false);
  EXPECT_EQ(words(homun->GetAIMsg(0)), none);
  EXPECT_EQ(commandCell(), std::pair(-1, -1));

  SessionOptions().m_onHoUserAI = 1;  // "/hoai"
  press(22, 20, false);
  EXPECT_EQ(words(homun->GetAIMsg(0)), (std::array<int32_t, 6>{1, 22, 20, 0, 0, 0}));
  EXPECT_EQ(commandCell(), std::pair(22, 20));
  plat::SetHeadlessModifierDown(plat::kVkShift, true);
  press(18, 24, false);
  EXPECT_EQ(words(homun->GetAIResMsg(0)), (std::array<int32_t, 6>{1, 18, 24, 0, 0, 0}));
  EXPECT_EQ(commandCell(), std::pair(22, 20));
  plat::SetHeadlessModifierDown(plat::kVkShift, false);

  SessionCompanions().MercCounters()[4] = 1;  // "/merai"
  press(18, 24, true);
  EXPECT_EQ(words(merc->GetAIMsg(1)), (std::array<int32_t, 6>{1, 18, 24, 0, 0, 0}));
  EXPECT_EQ(commandCell(), std::pair(18, 24));
  EXPECT_TRUE(Sent(0x0437).empty()) << "an order is no walk";

  plat::SetHeadlessModifierDown(plat::kVkMenu, false);
  press(22, 20, true);
  EXPECT_EQ(Sent(0x0437).size(), 1u);
  EXPECT_EQ(words(merc->GetAIMsg(1)), (std::array<int32_t, 6>{1, 18, 24, 0, 0, 0}));

  SessionOptions().m_onHoUserAI = 0;
  SessionCompanions().MercCounters()[4] = 0;
  g_gameModeGlobals = GameModeGlobals{};
}

// Other players are attacked under the map's rules: the battleground's
// teams, the session's map properties 7 and 8, the guild war and the PvP
// flags, with Shift for skills aimed at players.
TEST_F(MapInput, OtherPlayersAreAttackedUnderTheMapsRules) {
  ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
  constexpr int kOther = 2000051, kMapId = 7;
  CNpc* other = AddNpc(kOther, 0, 19, 22);  // a player character job
  int sx = 0, sy = 0;
  CellOnScreen(19, 22, &sx, &sy);
  struct Case {
    const char* what;
    uint32_t properties;  // bits of 0x099B: 7, 8, ...
    int mapType;          // 0x0199's type, 0 none
    bool battleground;
    uint8_t otherSide;
    int aimedSkill;  // 0: a plain click
    bool shift;
    bool attacked;
  };
  const Case cases[] = {
      {"a peaceful map", 0, 0, false, 0, 0, false, false},
      {"a pvp map", 0, 1, false, 0, 0, false, true},
      {"map property 7", 1, 0, false, 0, 0, false, true},
      {"map property 8", 2, 0, false, 0, 0, false, true},
      {"the other team on a battleground", 0, 0, true, 2, 0, false, true},
      {"the own team on a battleground", 0, 0, true, 0, 0, false, false},
      {"a guild war", 0, 3, false, 0, 0, false, true},
      {"Shift on a pvp map", 0, 1, false, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CWorld* world = m_mode->GetWorld();
    world->m_pvpFlag = world->m_pvpFlag2 = world->m_guildWarFlag = world->m_battlegroundFlag = 0;
    ReceiveFromPeer(Pkt(0x099B).U16(kMapId).U32(c.properties).Finish());
    if (c.mapType) ReceiveFromPeer(Pkt(0x0199).U16(c.mapType).Finish());
    m_mode->ProcessPackets();
    world->m_battlegroundFlag = c.battleground ? 1 : 0;
    other->m_sideByte = c.otherSide;
    other->m_guildId = 55;  // not the player's guild
    m_mode->m_actorHold = 0;
    m_mode->Picking().m_pressedObjectId = 0;
    Player()->m_actionMode = CPlayer::kActionNone;
    plat::SetHeadlessModifierDown(plat::kVkShift, c.shift);
    g_actorPickNode.Clear();
    FileBox(sx, sy, kOther, 0, 0);
    Pass(sx, sy, 1);
    EXPECT_EQ(m_mode->m_actorHold, c.attacked ? 1 : 0);
    EXPECT_EQ(Player()->m_actionMode, c.attacked ? CPlayer::kActionAttack : CPlayer::kActionNone);
    Pass(sx, sy, 3);
  }
  CMapPropertyMgr::DestroyInstance();
}

TEST_F(MapInput, ANameInThePartyListIsAttackedOrCastOnUnderTheClickRules) {
  constexpr int kMember = 2000050;
  AddNpc(kMember, 0, 21, 22);  // a player character job
  struct Case {
    const char* what;
    int targetMode, id;
    bool pvp, ctrl, dead;
    int hold;        // the hold flag afterwards
    int actionMode;  // the player's pending action
  };
  const Case cases[] = {
      {"plain click, peaceful map", 0, kMember, false, false, false, 0, CPlayer::kActionNone},
      {"plain click, pvp map", 0, kMember, true, false, false, 1, CPlayer::kActionAttack},
      {"skill aimed at an actor", 2, kMember, false, false, false, 1, CPlayer::kActionSkillOnActor},
      {"a name with no actor in view", 2, 2000099, false, false, false, 0, CPlayer::kActionNone},
      {"own name, mode 2", 2, 0, false, false, false, 0, CPlayer::kActionNone},
      {"own name, mode 4", 4, 0, false, false, false, 1, CPlayer::kActionSkillOnActor},
      {"dead", 2, kMember, false, false, true, 0, CPlayer::kActionNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_mode->m_actorHold = 0;
    m_mode->Picking().m_bContinuousAttack = 0;
    Player()->m_actionMode = CPlayer::kActionNone;
    m_mode->Picking().m_targetMode = c.targetMode;
    m_mode->Picking().m_targetSkillId = c.targetMode ? 28 : 0;
    m_mode->GetWorld()->m_pvpFlag = c.pvp ? 1 : 0;
    m_mode->EntryState().m_bPlayerDead = c.dead ? 1 : 0;
    m_mode->SelectPartyMemberTarget(c.id ? c.id : SessionStatus().m_accountId);
    EXPECT_EQ(m_mode->m_actorHold, c.hold);
    EXPECT_EQ(Player()->m_actionMode, c.actionMode);
  }
  // Ctrl asks for a continuous attack.
  m_mode->Picking().m_targetMode = 0;
  m_mode->EntryState().m_bPlayerDead = 0;
  m_mode->GetWorld()->m_pvpFlag = 1;
  plat::SetHeadlessModifierDown(plat::kVkControl, true);
  m_mode->SelectPartyMemberTarget(kMember);
  EXPECT_EQ(m_mode->Picking().m_bContinuousAttack, 1);
}

TEST_F(MapInput, ModelsBetweenTheCameraAndThePlayerAreMarkedSeeThrough) {
  CPlayer* player = Player();
  ASSERT_NE(player, nullptr);
  // The map's own models are placed with their see-through switch off, so
  // the sight step leaves them as they are; only a model whose switch is on
  // (below) is marked.
  CWorld* world = m_mode->GetWorld();
  ASSERT_GT(world->GetLinkedCount(), 0);
  for (int i = 0; i < world->GetLinkedCount(); ++i) EXPECT_EQ(world->GetPlacedModel(i)->m_isHideCheck, 0) << i;
  float fx = 0, fy = 0, rhw = 0;
  g_renderer->ProjectPoint(player->m_pos, m_mode->GetView()->GetViewMatrix(), &fx, &fy, &rhw);
  player->m_screenX = static_cast<int>(fx);
  player->m_screenY = static_cast<int>(fy);
  // The ray the game mode builds: through the player's middle.
  C3dRay ray;
  g_renderer->ScreenToRay(fx, static_cast<float>(player->m_screenY) - 23.0f * g_renderer->GetScaleY(),
                          m_mode->GetView()->m_eye, m_mode->GetView()->m_invViewMatrix, &ray);
  const float reach = (player->m_pos - m_mode->GetView()->m_eye).Length() / ray.dir.Length();
  // Tall boxes that stand on the ground: one across the ray halfway, one 80
  // units beside it, one behind the player.
  C3dVector side(-ray.dir.z, 0, ray.dir.x);
  side.Normalize();
  auto place = [&](C3dVector centre, int seeThrough) {
    auto model = std::make_unique<C3dActor>();
    model->m_node = new C3dNode;
    model->m_isHideCheck = seeThrough;
    model->m_oBoundingBox.center = centre;
    model->m_oBoundingBox.halfSize[0] = model->m_oBoundingBox.halfSize[2] = 12.0f;
    model->m_oBoundingBox.halfSize[1] = 400.0f;
    m_mode->GetWorld()->m_rootNode.InsertModel(model.get(), 0);
    return model;
  };
  // The scene query offers the models of the leaves the ray meets near the
  // ground: the box stands just before the player.
  const C3dVector halfway = ray.origin + ray.dir * (reach * 0.97f);
  auto between = place(halfway, 1);
  auto beside = place(halfway + side * 80.0f, 1);
  auto behind = place(ray.origin + ray.dir * (reach * 1.3f), 1);
  auto unflagged = place(halfway, 0);
  Pass(2000, 2000, 0);
  EXPECT_EQ(between->m_node->m_highlight, 1);
  EXPECT_EQ(beside->m_node->m_highlight, 0);
  EXPECT_EQ(behind->m_node->m_highlight, 0);
  EXPECT_EQ(unflagged->m_node->m_highlight, 0) << "only models that may be seen through";
  for (auto* model : {between.get(), beside.get(), behind.get(), unflagged.get()})
    m_mode->GetWorld()->m_rootNode.RemoveModel(model, 0);
}

}  // namespace

// The player attacks a monster end to end: the click sends the attack
// request, the server answers with the attack notice and the monster's
// death, the damage digits float over the monster and it fades away.
TEST_F(MapInput, AnAttackedMonsterShowsTheDamageThenDiesAndFades) {
  constexpr int kMonster = 120001;
  // The damage digits' sprite: ten frames, one per digit.
  ASSERT_TRUE(tools::WriteSimpleSprite(m_dir.File("data"), "sprite/이팩트/숫자",
                                       std::vector<tools::SprPaletteFrame>(10, tools::Frame(8, 12, 1)), 10));
  CNpc* monster = AddNpc(kMonster, 1002, 19, 22);
  monster->m_objectType = CGameActor::kKindMonster;
  int sx = 0, sy = 0;
  CellOnScreen(19, 22, &sx, &sy);
  FileBox(sx, sy, kMonster, 1002, 0);
  m_clock->Advance(2000);
  Pass(sx, sy, 1);
  m_mode->RunLogicStep();
  const auto actions = Sent(0x0369);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0], Pkt(0x0369).I32(kMonster).U8(7).Finish());
  Pass(sx, sy, 3);
  g_actorPickNode.Clear();

  // The server: 37 damage from the player (attack motion 400 ms, hurt 300 ms),
  // then the monster dies.
  const Bytes answer = testsupport::Join(
      {Pkt(0x008a).I32(2000001).I32(kMonster).U32(5000).I32(400).I32(300).U16(37).U16(1).U8(0).U16(0).Finish(),
       Pkt(0x0080).I32(kMonster).U8(1).Finish()});
  CTolvConnection* conn = CTolvConnection::GetInstance();
  const int want = conn->GetRecvQueue().GetSize() + static_cast<int>(answer.size());
  m_peer->SendRaw(answer);
  ASSERT_TRUE(m_peer->Flush());
  ASSERT_TRUE(m_peer->PumpUntil([&] { return conn->GetRecvQueue().GetSize() >= want; }, [&] { conn->OnRecv(); }));
  m_mode->ProcessPackets();
  EXPECT_EQ(m_mode->m_unhandledPacketCount, 0u);

  // The digits "3" and "7" float over the monster before it is gone; after
  // its fade it has left the world.
  CWorld* world = m_mode->GetWorld();
  std::vector<int> digits;
  bool gone = false;
  for (int step = 0; step < 400 && !gone; ++step) {
    m_clock->Advance(16);
    m_mode->RunLogicStep();
    if (digits.empty())
      for (CGameObject* o : world->m_gameObjects)
        if (auto* d = dynamic_cast<CMsgEffect*>(o)) digits.push_back(d->m_curMotion);
    gone = world->GetGameActor(kMonster) == nullptr;
  }
  std::sort(digits.begin(), digits.end());
  EXPECT_EQ(digits, (std::vector<int>{3, 7}));
  EXPECT_TRUE(gone);
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}
