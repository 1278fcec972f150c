// The game mode's replay snapshot chunks (actors as appear packets, cool-downs,
// name records, the NPC dialog flag), damaged chunks, the pause stamp, and
// the effects of used items.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "3dlib/world.h"
#include "app/globals.h"
#include "game_mode_fixture.h"
#include "mode/game_mode_hosts.h"
#include "mode/mode_hosts.h"
#include "mode/packed_position.h"
#include "mode/replay_events.h"
#include "mode/replay_snapshots.h"
#include "net/packet_writer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "session/cooltimer_mgr.h"
#include "session/guild_data.h"
#include "session/item_table.h"
#include "session/session_clock.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "support/temp_dir.h"
#include "ui/controls/actor_titles.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/frame_wnd.h"
#include "ui/game_requests.h"
#include "ui/replay_hooks.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/item.h"
#include "world/item_use_effects.h"
#include "world/mode_drag.h"
#include "world/mode_entry_state.h"
#include "world/mode_names.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"
#include "world/pc.h"
#include "world/skill_unit.h"

namespace {

constexpr int32_t kGuide = 3000041, kWalker = 3000042;

std::vector<uint8_t> StandEntry(int32_t id, int x, int y, int job, const char* name) {
  uint8_t pos[3];
  CGameMode::PackCellPosition(x, y, 2, pos);
  return PacketWriter::Variable(0x09ff)
      .U8(0)
      .I32(id)
      .I32(0)
      .U16(150)
      .Zeros(2 + 2 + 4)
      .U16(static_cast<uint16_t>(job))
      .Zeros(2 + 4 + 2 + 2 * 6 + 4 + 2 * 2 + 4)
      .U8(0)
      .U8(1)
      .Bytes(pos, 3)
      .Zeros(2 + 1 + 2 + 2 + 4 + 4 + 1 + 2)
      .Text(name)
      .Finish();
}

// The tags of a chunk's records, in order.
std::vector<uint16_t> Tags(const std::vector<uint8_t>& chunk) {
  std::vector<uint16_t> tags;
  ForEachTaggedRecord(chunk, [&](uint16_t tag, std::span<const uint8_t>) { tags.push_back(tag); });
  return tags;
}

class ReplaySnapshot : public GameModeFixture {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    WriteMap();
    ASSERT_TRUE(CCooltimerMgr::CreateInstance());
    g_statusIconList.clear();
  }
  void TearDown() override {
    g_statusIconList.clear();
    g_guildData = CGuildData();
    CCooltimerMgr::DestroyInstance();
    GameModeFixture::TearDown();
  }
  // Leaves the map and enters it again in a fresh game mode.
  CGameMode& Reenter() {
    m_mode->OnExit();
    m_mode.reset();
    return Enter();
  }
  std::pair<int, int> CellOf(CGameMode& mode, int32_t id) {
    CGameActor* actor = mode.GetWorld()->GetGameActor(static_cast<uint32_t>(id));
    if (!actor) return {-1, -1};
    int x = 0, y = 0;
    mode.WorldToCell(actor->m_pos.x, actor->m_pos.z, &x, &y);
    return {x, y};
  }
};

TEST_F(ReplaySnapshot, AnEmptyMapGivesActorItemAndUnitChunksOfTheirBeginAndEndOnly) {
  CGameMode& mode = Enter();
  std::vector<uint8_t> chunk;
  EXPECT_EQ(Tags(mode.ReplaySnapshots().WriteActorPacketSnapshot(chunk)), (std::vector<uint16_t>{10000, 10001}));
  EXPECT_EQ(Tags(mode.ReplaySnapshots().WriteGroundItemSnapshot(chunk)), (std::vector<uint16_t>{15000, 15001}));
  EXPECT_EQ(Tags(mode.ReplaySnapshots().WriteSkillUnitSnapshot(chunk)), (std::vector<uint16_t>{17000, 17001}));
}

TEST_F(ReplaySnapshot, ActorsComeBackStandingOrWalkingWithTheirNamesAndJobs) {
  CGameMode& mode = Enter();
  const auto guide = StandEntry(kGuide, 12, 14, 120, "Guide");
  const auto walker = StandEntry(kWalker, 20, 20, 1002, "Walker");
  ASSERT_EQ(mode.DispatchPacket(guide.data(), guide.size()), CGameMode::DispatchResult::kHandled);
  ASSERT_EQ(mode.DispatchPacket(walker.data(), walker.size()), CGameMode::DispatchResult::kHandled);
  // The walker sets off to (26, 20).
  const auto move = PacketWriter(0x0086)
                        .I32(kWalker)
                        .U8(20 >> 2)
                        .U8((20 & 3) << 6 | 20 >> 4)
                        .U8((20 & 15) << 4 | 26 >> 6)
                        .U8((26 & 63) << 2 | 20 >> 8)
                        .U8(20)
                        .U8(0x88)
                        .U32(SessionClock().GetServerTick())
                        .Finish();
  mode.DispatchPacket(move.data(), move.size());
  for (int i = 0; i < 20; ++i) {
    m_clock->Advance(17);
    mode.OnUpdate();
  }
  CGameActor* walking = mode.GetWorld()->GetGameActor(kWalker);
  ASSERT_NE(walking, nullptr);
  ASSERT_EQ(walking->m_state, CGameActor::kStateWalk);
  const std::pair<int, int> walkerCell = CellOf(mode, kWalker);

  std::vector<uint8_t> chunk;
  mode.ReplaySnapshots().WriteActorPacketSnapshot(chunk);
  EXPECT_EQ(Tags(chunk), (std::vector<uint16_t>{10000, 217, 214, 10001}));
  // The standing packet carries the cell and the name at the end.
  const std::vector<uint8_t> stand =
      mode.ReplaySnapshots().MakeActorPacket(0x09ff, mode.GetWorld()->GetGameActor(kGuide));
  ASSERT_EQ(stand.size(), 80u + 5);
  EXPECT_EQ(plat::LoadLeU16(stand.data() + 2), stand.size());
  EXPECT_EQ(UnpackPosition(stand.data() + 59).x, 12);
  EXPECT_EQ(UnpackPosition(stand.data() + 59).y, 14);
  EXPECT_EQ(std::string(stand.end() - 5, stand.end()), "Guide");

  CGameMode& again = Reenter();
  EXPECT_EQ(again.GetWorld()->GetGameActor(kGuide), nullptr);
  EXPECT_GT(again.ReplaySnapshots().RestoreActorPacketSnapshot(chunk), 0);
  ASSERT_NE(again.GetWorld()->GetGameActor(kGuide), nullptr);
  EXPECT_EQ(CellOf(again, kGuide), std::make_pair(12, 14));
  auto* guidePc = dynamic_cast<CPc*>(again.GetWorld()->GetGameActor(kGuide));
  ASSERT_NE(guidePc, nullptr);
  EXPECT_EQ(guidePc->m_realJob, 120);
  EXPECT_EQ(again.NameCache().GetActorName(kGuide), "Guide");
  ASSERT_NE(again.GetWorld()->GetGameActor(kWalker), nullptr);
  EXPECT_EQ(again.NameCache().GetActorName(kWalker), "Walker");
  EXPECT_EQ(CellOf(again, kWalker), walkerCell);
  EXPECT_EQ(again.GetWorld()->GetGameActor(kWalker)->m_moveCellX, 26);
}

TEST_F(ReplaySnapshot, SignsOverActorsComeBackAfterTheirActors) {
  CGameMode& mode = Enter();
  constexpr int32_t kHost = 3000043, kSeller = 3000044;
  const std::vector<std::vector<uint8_t>> packets = {
      StandEntry(kHost, 12, 14, 1, "Host"),
      StandEntry(kSeller, 16, 14, 5, "Seller"),
      PacketWriter::Variable(0x00D7).I32(kHost).I32(55).U16(20).U16(3).U8(1).Text("Come in").Finish(),
      PacketWriter(0x0131).I32(kSeller).Fixed("Potions", 80).Finish(),
      PacketWriter(0x0814).I32(kSeller).Fixed("Buying ore", 80).Finish(),
  };
  for (const auto& packet : packets)
    ASSERT_EQ(mode.DispatchPacket(packet.data(), packet.size()), CGameMode::DispatchResult::kHandled);

  std::vector<uint8_t> chunk;
  mode.ReplaySnapshots().WriteActorPacketSnapshot(chunk);
  EXPECT_EQ(Tags(chunk), (std::vector<uint16_t>{10000, 217, 201, 217, 202, 204, 10001}));

  CGameMode& again = Reenter();
  EXPECT_GT(again.ReplaySnapshots().RestoreActorPacketSnapshot(chunk), 0);
  CGameActor* host = again.GetWorld()->GetGameActor(kHost);
  CGameActor* seller = again.GetWorld()->GetGameActor(kSeller);
  ASSERT_NE(host, nullptr);
  ASSERT_NE(seller, nullptr);
  const auto* room = dynamic_cast<const UIChatRoomTitle*>(host->m_titleWnd);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(std::make_tuple(room->m_title, room->m_roomId, room->m_memberLimit, room->m_memberCount, room->m_roomType),
            std::make_tuple(std::string("Come in"), 55, 20, 3, 1));
  EXPECT_EQ(again.Social().m_chatRoomOwners[55], kHost);
  const auto* vending = dynamic_cast<const UIMerchantShopTitle*>(seller->m_shopTitleWnd);
  const auto* buying = dynamic_cast<const UIMerchantShopTitle*>(seller->m_shopTitleWnd2);
  ASSERT_NE(vending, nullptr);
  ASSERT_NE(buying, nullptr);
  EXPECT_EQ(vending->m_title, "Potions");
  EXPECT_EQ(buying->m_title, "Buying ore");
}

TEST_F(ReplaySnapshot, CooldownsRunOnFromTheirTimeLeftAndEndlessOnesGetNoTimer) {
  CGameMode& mode = Enter();
  const uint32_t now = m_clock->TickMs();
  g_statusIconList.push_back({46, static_cast<int32_t>(now + 3000), 1, 5000, 2000});
  g_statusIconList.push_back({47, 999999, 1, 0, 0});
  std::vector<uint8_t> chunk;
  mode.ReplaySnapshots().WriteCooltimeSnapshot(chunk);
  EXPECT_EQ(Tags(chunk), (std::vector<uint16_t>{19000, 19011, 19011, 19001}));
  g_statusIconList.clear();
  EXPECT_EQ(mode.ReplaySnapshots().RestoreCooltimeSnapshot(chunk), static_cast<int>(chunk.size()));
  ASSERT_EQ(g_statusIconList.size(), 2u);
  EXPECT_EQ(g_statusIconList[0].endTime, 3000);  // the time left
  EXPECT_EQ(g_statusIconList[1].endTime, 999999);
  EXPECT_EQ(CCooltimerMgr::GetInstance()->m_timers.count(46), 1u);
  EXPECT_EQ(CCooltimerMgr::GetInstance()->m_timers.count(47), 0u);
}

// A recording's record whose end, total and remaining times lie further
// apart than an int holds: the timer's start and time already run are taken
// on its wrapping clock.
TEST_F(ReplaySnapshot, CooldownTimesFarApartWrapOnTheTimersClock) {
  CGameMode& mode = Enter();
  const uint32_t now = m_clock->TickMs();
  g_statusIconList.push_back({48, static_cast<int32_t>(now + 0x80000010u), 1, -2000000000, 2000000000});
  std::vector<uint8_t> chunk;
  mode.ReplaySnapshots().WriteCooltimeSnapshot(chunk);
  g_statusIconList.clear();
  EXPECT_EQ(mode.ReplaySnapshots().RestoreCooltimeSnapshot(chunk), static_cast<int>(chunk.size()));
  ASSERT_EQ(g_statusIconList.size(), 1u);
  const auto timer = CCooltimerMgr::GetInstance()->m_timers.find(48);
  ASSERT_NE(timer, CCooltimerMgr::GetInstance()->m_timers.end());
  EXPECT_EQ(timer->second.m_startTime, static_cast<int32_t>(0x80000010u - 2000000000u));
  EXPECT_EQ(timer->second.m_elapsedOffset, 294967296);  // 2^32 - 2,000,000,000 - 2,000,000,000
}

TEST_F(ReplaySnapshot, NameRecordsGuildAndDialogFlagComeBack) {
  CGameMode& mode = Enter();
  mode.NameCache().m_charInfos[kGuide] = CharNameInfo{"Guide", "Walkers", "Meadow Guild", "Elder", ""};
  mode.EntryState().m_bNpcTalk = 1;
  CGameActor* player = mode.GetWorld()->GetPlayer<CGameActor>();
  ASSERT_NE(player, nullptr);
  player->m_guildId = 77;
  player->m_emblemVersion = 3;
  std::vector<uint8_t> guild, flag;
  mode.ReplaySnapshots().WriteGuildSnapshot(guild);
  mode.ReplaySnapshots().WritePlayerFlagSnapshot(flag);
  CGameMode& again = Reenter();
  EXPECT_TRUE(again.NameCache().m_charInfos.empty());
  EXPECT_GT(again.ReplaySnapshots().RestoreGuildSnapshot(guild), 0);
  EXPECT_GT(again.ReplaySnapshots().RestorePlayerFlagSnapshot(flag), 0);
  ASSERT_EQ(again.NameCache().m_charInfos.count(kGuide), 1u);
  EXPECT_EQ(again.NameCache().m_charInfos[kGuide].guildName, "Meadow Guild");
  EXPECT_EQ(again.NameCache().m_charInfos[kGuide].positionTitle, "Elder");
  EXPECT_EQ(again.EntryState().m_bNpcTalk, 1);
  const CGameActor* restored = again.GetWorld()->GetPlayer<CGameActor>();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(std::make_pair(restored->m_guildId, restored->m_emblemVersion), std::make_pair(77, 3));
  // The player of the playback's next map wears the guild's emblem too.
  const CGameActor* next = Reenter().GetWorld()->GetPlayer<CGameActor>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(std::make_pair(next->m_guildId, next->m_emblemVersion), std::make_pair(77, 3));
}

TEST_F(ReplaySnapshot, DamagedChunksChangeNothingOrStopWhereTheyBreak) {
  CGameMode& mode = Enter();
  const auto guide = StandEntry(kGuide, 12, 14, 120, "Guide");
  std::vector<uint8_t> good;
  MakeWindowStateRecord(&good, 10000, nullptr, 0);
  MakeWindowStateRecord(&good, 217, guide.data(), guide.size());
  MakeWindowStateRecord(&good, 10001, nullptr, 0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int result;
    bool actor;
  };
  std::vector<uint8_t> wrongBegin = good;
  wrongBegin[0] = 0x11;                                         // 10001 first
  std::vector<uint8_t> cut(good.begin(), good.end() - 6 - 10);  // inside the actor record
  std::vector<uint8_t> oversized = good;
  plat::StoreLe(oversized.data() + 8, uint32_t{0xFFFFFFF0u});  // the actor record's length
  const Case cases[] = {
      {"empty", {}, -1, false},
      {"wrong begin", wrongBegin, -1, false},
      {"cut inside a record", cut, 6, false},
      {"record longer than the chunk", oversized, 6, false},
      {"whole", good, static_cast<int>(good.size()), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(mode.ReplaySnapshots().RestoreActorPacketSnapshot(c.bytes), c.result);
    EXPECT_EQ(mode.GetWorld()->GetGameActor(kGuide) != nullptr, c.actor);
  }
}

TEST_F(ReplaySnapshot, GroundItemsAndSkillUnitsComeBackWhereTheyLay) {
  CGameMode& mode = Enter();
  SetSkillUnitMakers({[]() -> CGameObject* { return new CSkill; }, []() -> CGameObject* { return new CGraffiSkill; }});
  // Two items (0x009D: amount at 13, sub-cells at 15 and 16) and a trap.
  const auto apple = PacketWriter(0x009D).I32(7001).U16(512).U8(1).U16(12).U16(14).U16(3).U8(4).U8(11).Finish();
  const auto potion = PacketWriter(0x009D).I32(7002).U16(501).U8(0).U16(20).U16(21).U16(25).U8(8).U8(8).Finish();
  const auto trap = PacketWriter(0x011F).I32(8001).I32(kGuide).U16(15).U16(16).U8(0x8F).U8(1).Finish();
  // A graffiti: the unit fields, the graffiti flag, an 80-byte text.
  std::string words = "Hi there!";
  words.resize(80, '\0');
  const auto graffiti =
      PacketWriter(0x01C9).I32(8002).I32(0).U16(18).U16(19).U8(176).U8(1).U8(1).Bytes(words.data(), 80).Finish();
  for (const auto* p : {&apple, &potion, &trap, &graffiti})
    ASSERT_EQ(mode.DispatchPacket(p->data(), p->size()), CGameMode::DispatchResult::kHandled);
  ASSERT_EQ(mode.GetWorld()->m_skills.size(), 2u);

  std::vector<uint8_t> items, units;
  mode.ReplaySnapshots().WriteGroundItemSnapshot(items);
  mode.ReplaySnapshots().WriteSkillUnitSnapshot(units);
  EXPECT_EQ(Tags(items), (std::vector<uint16_t>{15000, 207, 207, 15001}));
  EXPECT_EQ(Tags(units), (std::vector<uint16_t>{17000, 205, 206, 17001}));
  // The records are the packets the server sent for them.
  std::vector<std::vector<uint8_t>> itemRecords, unitRecords;
  ForEachTaggedRecord(items, [&](uint16_t tag, std::span<const uint8_t> v) {
    if (tag == 207) itemRecords.emplace_back(v.begin(), v.end());
  });
  ForEachTaggedRecord(units, [&](uint16_t tag, std::span<const uint8_t> v) {
    if (tag == 205 || tag == 206) unitRecords.emplace_back(v.begin(), v.end());
  });
  EXPECT_EQ(itemRecords, (std::vector<std::vector<uint8_t>>{apple, potion}));
  EXPECT_EQ(unitRecords, (std::vector<std::vector<uint8_t>>{trap, graffiti}));

  CGameMode& again = Reenter();
  EXPECT_EQ(again.ReplaySnapshots().RestoreGroundItemSnapshot(items), static_cast<int>(items.size()));
  EXPECT_EQ(again.ReplaySnapshots().RestoreSkillUnitSnapshot(units), static_cast<int>(units.size()));
  auto* item = again.GetWorld()->GetItem<CItem>(7001);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->m_itemId, 512);
  EXPECT_EQ(item->m_amount, 3);
  EXPECT_EQ(item->m_falling, 0);
  int x = 0, y = 0, subX = 0, subY = 0;
  again.WorldToCellFine(item->m_pos.x, item->m_pos.z, &x, &y, &subX, &subY);
  EXPECT_EQ(std::make_tuple(x, y, subX, subY), std::make_tuple(12, 14, 4, 11));
  ASSERT_NE(again.GetWorld()->GetItem<CItem>(7002), nullptr);
  EXPECT_EQ(again.GetWorld()->GetItem<CItem>(7002)->m_amount, 25);
  auto* unit = dynamic_cast<CSkill*>(again.GetWorld()->FindSkill(8001));
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->m_creatorId, kGuide);
  EXPECT_EQ(unit->GetDisplayJob(), 0x8F);
  again.WorldToCell(unit->m_pos.x, unit->m_pos.z, &x, &y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(15, 16));
  auto* painted = dynamic_cast<CGraffiSkill*>(again.GetWorld()->FindSkill(8002));
  ASSERT_NE(painted, nullptr);
  EXPECT_EQ(painted->m_text, "Hi there!");
  EXPECT_EQ(std::make_pair(painted->m_textCellX, painted->m_textCellY), std::make_pair(18, 19));

  // Truncated or foreign records are passed over, as in the other chunks.
  CGameMode& third = Reenter();
  std::vector<uint8_t> bad;
  MakeWindowStateRecord(&bad, 15000, nullptr, 0);
  MakeWindowStateRecord(&bad, 207, apple.data(), apple.size() - 1);
  MakeWindowStateRecord(&bad, 207, trap.data(), trap.size());
  MakeWindowStateRecord(&bad, 15001, nullptr, 0);
  third.ReplaySnapshots().RestoreGroundItemSnapshot(bad);
  EXPECT_TRUE(third.GetWorld()->m_items.empty());
  std::vector<uint8_t> badUnits;
  MakeWindowStateRecord(&badUnits, 17000, nullptr, 0);
  MakeWindowStateRecord(&badUnits, 205, trap.data(), trap.size() - 3);
  MakeWindowStateRecord(&badUnits, 17001, nullptr, 0);
  third.ReplaySnapshots().RestoreSkillUnitSnapshot(badUnits);
  EXPECT_TRUE(third.GetWorld()->m_skills.empty());
  SetSkillUnitMakers({});
}

TEST_F(ReplaySnapshot, APauseMovesTheClockStartByItsLengthAndPlayWithoutOneStartsTheClock) {
  CGameMode& mode = Enter();
  CReplayMgr* replay = CReplayMgr::GetInstance();
  replay->SetState(CReplayMgr::kPlaying);
  EXPECT_TRUE(mode.ReplaySnapshots().SetPaused(false));
  EXPECT_EQ(mode.EntryState().m_replayPauseTime, m_clock->TickMs());
  replay->SetState(CReplayMgr::kStopped);
  const uint32_t pausedAt = m_clock->TickMs();
  m_clock->Advance(500);
  // Resuming keeps the stamp: a later resume in state 7 adds nothing.
  EXPECT_TRUE(mode.ReplaySnapshots().SetPaused(true));
  EXPECT_EQ(mode.EntryState().m_replayPauseTime, pausedAt);

  // Without a pause, play starts the clock; pressed again while the
  // playback plays, it leaves the running clock alone.
  mode.EntryState().m_replayPauseTime = 0;
  replay->SetState(CReplayMgr::kStopped);
  mode.ReplaySnapshots().SetPaused(true);
  const uint32_t started = m_clock->TickMs();
  EXPECT_EQ(replay->GetStartTime(), started);
  replay->SetState(CReplayMgr::kPlaying);
  m_clock->Advance(700);
  mode.ReplaySnapshots().SetPaused(true);
  EXPECT_EQ(replay->GetStartTime(), started);
  replay->SetState(CReplayMgr::kIdle);
}

// --- Item-use effects.

class ItemUse : public GameModeFixture {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    WriteMap();
  }
};

TEST_F(ItemUse, TheTableChoosesSoundsAndEffectsAndLaunchesThemOnTheUser) {
  struct Case {
    int item;
    std::set<int> registered;
    std::vector<int> made;    // object effects on the actor, in order
    std::vector<int> pooled;  // effects of the effect manager
  };
  const Case cases[] = {
      {12218, {375, 440}, {375, 440}, {}},  // both at once, never the manager's
      {684, {220}, {261}, {220}},           // 261 at once, then 220 the usual road
      {684, {}, {261, 220}, {}},
      {501, {204}, {}, {204}},
      {522, {}, {}, {}},       // a sound only
      {12120, {}, {147}, {}},  // the third of its row
      {12316, {}, {705}, {}},
      {14548, {}, {684}, {}},
      {12050, {}, {594}, {}},  // the last rows decide
      {12563, {}, {}, {}},     // a chat line for the player, no effect
      {999, {}, {}, {}},
  };
  CGameMode& mode = Enter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    m_router.registered = c.registered;
    m_router.made.clear();
    m_router.pooled.clear();
    PlayItemUseEffect(mode.m_world, c.item, SessionStatus().m_accountId);
    EXPECT_EQ(m_router.MadeIds(), c.made);
    std::vector<int> pooled;
    for (const auto& [owner, id] : m_router.pooled) {
      EXPECT_EQ(owner, SessionStatus().m_accountId);
      pooled.push_back(id);
    }
    EXPECT_EQ(pooled, c.pooled);
  }
  // Another actor's use of an unknown id, or an actor not in the world: nothing.
  m_router.made.clear();
  PlayItemUseEffect(mode.m_world, 501, 4242);
  EXPECT_TRUE(m_router.MadeIds().empty());
}

// --- Replay events (0x08AE) played back.

// A window that notes the clicks it is sent.
class ClickLog : public UIWindow {
 public:
  explicit ClickLog(std::vector<std::array<intptr_t, 4>>* log) : m_log(log) {}
  intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgButtonClick) m_log->push_back({a, b, c, d});
    return 0;
  }
  std::vector<std::array<intptr_t, 4>>* m_log;
};

class ReplayEvents : public GameModeFixture {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    WriteMap();
    for (int id : {41, 174, 8}) {
      UIWindowClass cls;
      cls.construct = [this] { return std::make_unique<ClickLog>(&m_clicks); };
      cls.width = cls.height = 20;
      UIWindowMgr::GetInstance()->RegisterWindowClass(id, std::move(cls));
    }
    g_replayPlaying = 1;
  }
  void TearDown() override {
    g_replayPlaying = 0;
    GameModeFixture::TearDown();
  }
  // An event packet with its head.
  static std::vector<uint8_t> Event(int number, const std::vector<uint8_t>& data) {
    return PacketWriter(0x08AE)
        .U16(static_cast<uint16_t>(number))
        .U16(static_cast<uint16_t>(6 + data.size()))
        .Bytes(data)
        .Finish();
  }
  static std::vector<uint8_t> Words(std::initializer_list<int32_t> words) {
    std::vector<uint8_t> out;
    plat::ByteWriter w(out);
    for (int32_t v : words) w.I32(v);
    return out;
  }
  std::vector<std::array<intptr_t, 4>> m_clicks;
};

TEST_F(ReplayEvents, WindowClicksReachOpenWindowsWithTheirExceptions) {
  CGameMode& mode = Enter();
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  const struct {
    int window;
    int value;
    std::vector<std::array<intptr_t, 4>> clicks;
  } cases[] = {
      {8, 161, {{161, 2, 3, 4}}},
      {41, 161, {{162, 2, 3, 4}}},  // OK on the shop set-up becomes Cancel
      {174, 161, {}},
      {174, 178, {{178, 2, 3, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    m_clicks.clear();
    mgr->DeleteWindow(c.window);
    const auto event = Event(900, Words({c.window, c.value, 2, 3, 4}));
    mode.DispatchPacket(event.data(), event.size());
    EXPECT_TRUE(m_clicks.empty());  // not open: nothing
    mgr->MakeWindow(c.window);
    EXPECT_EQ(mode.DispatchPacket(event.data(), event.size()), CGameMode::DispatchResult::kHandled);
    EXPECT_EQ(m_clicks, c.clicks);
  }
}

// A window that notes every message with the three bytes its third argument
// points at (read while the message runs: the packet is gone after it).
class DataLog : public UIWindow {
 public:
  struct Seen {
    int message;
    intptr_t a, b;
    std::string bytes;
    bool operator==(const Seen&) const = default;
  };
  explicit DataLog(std::vector<Seen>* log) : m_log(log) {}
  intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) override {
    m_log->push_back({message, a, b, c ? std::string(reinterpret_cast<const char*>(c), 3) : std::string()});
    return 0;
  }
  std::vector<Seen>* m_log;
};

TEST_F(ReplayEvents, NavigationDataReachesOnlyTheOpenNavigationWindow) {
  CGameMode& mode = Enter();
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  std::vector<DataLog::Seen> seen;
  for (const int id : {static_cast<int>(kWndNavi), 9}) {
    UIWindowClass cls;
    cls.construct = [&seen] { return std::make_unique<DataLog>(&seen); };
    cls.width = cls.height = 20;
    mgr->RegisterWindowClass(id, std::move(cls));
  }
  auto play = [&mode](int window, std::initializer_list<int32_t> values, const std::string& data) {
    std::vector<uint8_t> body = Words({window});
    const std::vector<uint8_t> words = Words(values);
    body.insert(body.end(), words.begin(), words.end());
    body.insert(body.end(), data.begin(), data.end());
    const auto event = Event(908, body);
    return mode.DispatchPacket(event.data(), event.size());
  };
  EXPECT_EQ(play(kWndNavi, {5, 6}, "abc"), CGameMode::DispatchResult::kHandled);
  EXPECT_TRUE(seen.empty());  // not open: nothing
  mgr->MakeWindow(kWndNavi);
  mgr->MakeWindow(9);
  seen.clear();
  play(kWndNavi, {5, 6}, "abc");
  EXPECT_EQ(seen, (std::vector<DataLog::Seen>{{kMsgEnter, 5, 6, "abc"}}));
  // Another window, or an event cut before its two values: nothing.
  seen.clear();
  play(9, {5, 6}, "abc");
  play(kWndNavi, {5}, "");
  EXPECT_TRUE(seen.empty());
}

TEST_F(ReplayEvents, FieldsOfTradeChatRoomAndWhisperAreSetAgain) {
  CGameMode& mode = Enter();
  auto play = [&mode](const std::vector<uint8_t>& event) { return mode.DispatchPacket(event.data(), event.size()); };
  play(Event(903, Words({25})));
  EXPECT_EQ(mode.PendingRequests().m_tradeAddAmount, 25);

  const std::string title(230, 'T');  // longer than the 200-byte buffer
  std::vector<uint8_t> room = Words({static_cast<int32_t>(title.size()), 4, 20, 1, 0, 7});
  room.insert(room.end(), title.begin(), title.end());
  room.insert(room.end(), {'p', 'a', 's', 's'});
  play(Event(904, room));
  EXPECT_EQ(mode.Social().m_chatRoomTitle, std::string(199, 'T'));
  EXPECT_EQ(mode.Social().m_chatRoomPassword, "pass");
  EXPECT_EQ(mode.Social().m_chatRoomValues, (std::array<int, 4>{20, 1, 0, 7}));

  std::vector<uint8_t> whisper(25 + 223, 0);
  std::memcpy(whisper.data(), "Ann", 3);
  std::memcpy(whisper.data() + 25, "see you", 7);
  play(Event(906, whisper));
  EXPECT_EQ(mode.Social().m_lastWhisperName, "Ann");
  EXPECT_EQ(mode.Social().m_lastWhisperText, "see you");

  // Short, lying or unknown events change nothing.
  mode.PendingRequests().m_tradeAddAmount = 1;
  EXPECT_EQ(play(Event(903, {1, 2})), CGameMode::DispatchResult::kHandled);
  EXPECT_EQ(mode.PendingRequests().m_tradeAddAmount, 1);
  std::vector<uint8_t> lying = Event(903, Words({9}));
  lying[4] = 40;
  EXPECT_EQ(play(lying), CGameMode::DispatchResult::kBadLength);
  room[0] = 0xFF;  // a title length past the packet
  play(Event(904, room));
  EXPECT_EQ(mode.Social().m_chatRoomPassword, "pass");
  play(Event(999, Words({1})));
  EXPECT_EQ(mode.PendingRequests().m_tradeAddAmount, 1);
  // Outside a playback an event packet does nothing.
  g_replayPlaying = 0;
  play(Event(903, Words({77})));
  EXPECT_EQ(mode.PendingRequests().m_tradeAddAmount, 1);
}

// Takes the events a recording would keep.
class RecordingSink : public UIReplaySink {
 public:
  bool IsRecording() override { return true; }
  bool IsPlaying() override { return false; }
  uint8_t GetOption(int n) override { return n == 6 ? chatOption : 1; }
  bool Record(const std::vector<uint8_t>& bytes) override {
    events.push_back(bytes);
    return true;
  }
  uint8_t chatOption = 1;
  std::vector<std::vector<uint8_t>> events;
};

TEST_F(ReplayEvents, AWhisperAndATradeOfferSentWhileRecordingComeBackInThePlayback) {
  CGameMode& mode = Enter();
  g_replayPlaying = 0;
  RecordingSink sink;
  SetUIReplaySink(&sink);
  UIWindowMgr::GetInstance()->SetChatMsg("see you");
  mode.SendMsg(kReqWhisper, reinterpret_cast<intptr_t>("Ann"));
  const std::string sentText = mode.Social().m_lastWhisperText;
  mode.SendMsg(kReqAddToTrade, 0, 25);
  // Without the recording's chat option a whisper is not kept.
  sink.chatOption = 0;
  UIWindowMgr::GetInstance()->SetChatMsg("later");
  mode.SendMsg(kReqWhisper, reinterpret_cast<intptr_t>("Bob"));
  SetUIReplaySink(nullptr);
  ASSERT_EQ(sink.events.size(), 2u);
  EXPECT_EQ(sink.events[0].size(), 254u);
  EXPECT_EQ(sink.events[1], PacketWriter(0x08AE).U16(903).U16(10).U32(25).Finish());

  mode.Social().m_lastWhisperName = mode.Social().m_lastWhisperText = "";
  mode.PendingRequests().m_tradeAddAmount = 0;
  g_replayPlaying = 1;
  for (const std::vector<uint8_t>& event : sink.events) mode.DispatchPacket(event.data(), event.size());
  EXPECT_EQ(mode.Social().m_lastWhisperName, "Ann");
  EXPECT_EQ(mode.Social().m_lastWhisperText, sentText);
  EXPECT_NE(sentText.find("see you"), std::string::npos);
  EXPECT_EQ(mode.PendingRequests().m_tradeAddAmount, 25);
}

// A window with two edit controls and an OK button (161) in its top-left
// corner.
class TypedWnd : public UIFrameWnd {
 public:
  void OnCreate(int, int) override {
    for (int i = 0; i < 2; ++i) {
      edits[i] = new UIEditCtrl();
      edits[i]->Create(60, 14);
      edits[i]->Move(0, 30 + 20 * i);
      AddChild(edits[i]);
    }
    auto* ok = new UIButton();
    ok->Create(20, 20);
    ok->m_id = 161;
    AddChild(ok);
  }
  UIEditCtrl* edits[2] = {};
};

TEST_F(ReplayEvents, TextsTypedInAFlaggedWindowAreRecordedOnOkAndTypedAgainInThePlayback) {
  CGameMode& mode = Enter();
  g_replayPlaying = 0;
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  InstallModeHosts(*mgr, ModeClientHooks{});
  // Window 90's texts go into a recording (its window-info flag 6); window
  // 91's do not.
  for (const int id : {90, 91}) {
    UIWindowClass cls;
    cls.construct = [] { return std::make_unique<TypedWnd>(); };
    cls.width = cls.height = 100;
    cls.x = id == 90 ? 0 : 300;
    if (id == 90) cls.infoFlags = 1 << 6;
    mgr->RegisterWindowClass(id, std::move(cls));
  }
  RecordingSink sink;
  SetUIReplaySink(&sink);
  auto click = [mgr](int x) {
    for (const bool down : {false, true, false}) {
      UIMouseInput in;
      in.x = x + 5;
      in.y = 5;
      in.lDown = down;
      in.lUp = !down;
      mgr->OnProcess(in);
    }
  };
  for (const int id : {90, 91}) {
    auto* wnd = dynamic_cast<TypedWnd*>(mgr->MakeWindow(id));
    ASSERT_NE(wnd, nullptr);
    wnd->edits[0]->SetText("north");
    wnd->edits[1]->SetText("gate 7");
    click(wnd->m_x);
  }
  SetUIReplaySink(nullptr);
  ASSERT_EQ(sink.events.size(), 1u);
  std::vector<uint8_t> texts = Words({90, 2, 5});
  texts.insert(texts.end(), {'n', 'o', 'r', 't', 'h'});
  const std::vector<uint8_t> second = Words({6});
  texts.insert(texts.end(), second.begin(), second.end());
  texts.insert(texts.end(), {'g', 'a', 't', 'e', ' ', '7'});
  EXPECT_EQ(sink.events[0], Event(902, texts));

  // The playback types them again.
  auto* wnd = dynamic_cast<TypedWnd*>(mgr->GetWindow(90));
  wnd->edits[0]->SetText("");
  wnd->edits[1]->SetText("");
  g_replayPlaying = 1;
  mode.DispatchPacket(sink.events[0].data(), sink.events[0].size());
  EXPECT_STREQ(wnd->edits[0]->GetText(), "north");
  EXPECT_STREQ(wnd->edits[1]->GetText(), "gate 7");
  ClearModeHosts();
}

TEST_F(ReplayEvents, DropsAreAllowedByWindowAndSourceKind) {
  CGameMode& mode = Enter();
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  const struct {
    int window, kind;
    bool storeFlag, allowed;
  } cases[] = {
      {8, 6, false, true},    {8, 3, false, false},  {22, 4, false, true},   {22, 4, true, false},
      {160, 4, true, true},   {24, 3, true, false},  {23, 3, true, true},    {44, 22, false, true},
      {178, 12, false, true}, {36, 6, false, false}, {184, 5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.window) + "/" + std::to_string(c.kind));
    mgr->m_storeFlag = c.storeFlag;
    EXPECT_EQ(mode.ReplayEvents().IsDropAllowed(c.window, c.kind), c.allowed);
  }
  mgr->m_storeFlag = 0;
}

// A window that notes the drops it gets.
class DropLog : public UIWindow {
 public:
  void OnDrop(int x, int y, const DragState* drag) override {
    drops.push_back({x, y, drag ? drag->itemId : std::string()});
  }
  struct Drop {
    int x, y;
    std::string itemId;
  };
  std::vector<Drop> drops;
};

// The drag record of a drop event: the words, the byte, the three texts, five
// words, a byte and the options.
std::vector<uint8_t> DragRecord(int sourceKind, int itemFlag, int type, const std::string& itemId,
                                uint32_t optionCount) {
  std::vector<uint8_t> out;
  plat::ByteWriter w(out);
  for (int32_t v : {sourceKind, 3, 2, -1, itemFlag, 0, type, 4}) w.I32(v);
  w.U8(1);
  for (const std::string& text : {std::string("apple"), itemId, std::string()}) {
    std::string field = text;
    field.resize(100, '\0');
    w.Bytes(field.data(), field.size());
  }
  for (int i = 0; i < 5; ++i) w.I32(0);
  w.U8(0);
  w.U32(optionCount);
  for (uint32_t i = 0; i < std::min<uint32_t>(optionCount, 6); ++i) {
    w.U32(0x00050001u);
    w.U8(2);
  }
  return out;
}

TEST_F(ReplayEvents, ADropEventReachesTheWindowWithItsDragAndPermission) {
  CGameMode& mode = Enter();
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  for (int id : {kWndItem, kWndShortcut}) {
    UIWindowClass cls;
    cls.construct = [] { return std::make_unique<DropLog>(); };
    cls.width = cls.height = 20;
    mgr->RegisterWindowClass(id, std::move(cls));
  }
  auto* inventory = dynamic_cast<DropLog*>(mgr->MakeWindow(kWndItem));
  ASSERT_NE(inventory, nullptr);
  auto drop = [&](int window, const std::vector<uint8_t>& record) {
    std::vector<uint8_t> data = Words({window, 30, 40});
    data.insert(data.end(), record.begin(), record.end());
    const auto event = Event(901, data);
    return mode.DispatchPacket(event.data(), event.size());
  };
  // From the equipment (kind 6) onto the inventory: allowed, the drag taken.
  EXPECT_EQ(drop(kWndItem, DragRecord(6, 0, 4, "512", 2)), CGameMode::DispatchResult::kHandled);
  ASSERT_EQ(inventory->drops.size(), 1u);
  EXPECT_EQ(inventory->drops[0].x, 30);
  EXPECT_EQ(inventory->drops[0].itemId, "512");
  EXPECT_EQ(mode.Drag().m_bDropAllowed, 1);
  EXPECT_EQ(mode.Drag().m_drag.sourceKind, 6);
  EXPECT_EQ(mode.Drag().m_drag.type, 4);
  EXPECT_EQ(mode.Drag().m_drag.optionCount, 2);
  EXPECT_EQ(mode.Drag().m_drag.options[1].value, 5);
  // More than five options are read as none.
  drop(kWndItem, DragRecord(6, 0, 4, "513", 6));
  EXPECT_EQ(mode.Drag().m_drag.optionCount, 0);
  // An item flagged as such keeps the old permission outside the shops.
  mode.Drag().m_bDropAllowed = 0;
  drop(kWndItem, DragRecord(6, 1, 4, "513", 0));
  EXPECT_EQ(mode.Drag().m_bDropAllowed, 0);
  mode.Drag().m_bDropAllowed = 1;
  // The shortcut bar never lets the drop through.
  mgr->MakeWindow(kWndShortcut);
  drop(kWndShortcut, DragRecord(6, 1, 4, "514", 0));
  EXPECT_EQ(mode.Drag().m_bDropAllowed, 0);
  // A record cut short changes nothing.
  auto cut = DragRecord(3, 1, 4, "515", 0);
  cut.resize(200);
  drop(kWndItem, cut);
  EXPECT_EQ(mode.Drag().m_drag.itemId, "514");
  EXPECT_EQ(inventory->drops.size(), 3u);
}

// An amount box that notes the item names it is told.
class AmountLog : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgItemDropName && b) names.emplace_back(reinterpret_cast<const char*>(b));
    return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
  std::vector<std::string> names;
};

TEST_F(ReplayEvents, AnAllowedDropNamesTheItemInTheOpenAmountBox) {
  CGameMode& mode = Enter();
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  for (int id : {kWndItem, kWndItemDropCnt}) {
    UIWindowClass cls;
    cls.construct = [id]() -> std::unique_ptr<UIWindow> {
      if (id == kWndItemDropCnt) return std::make_unique<AmountLog>();
      return std::make_unique<DropLog>();
    };
    cls.width = cls.height = 20;
    mgr->RegisterWindowClass(id, std::move(cls));
  }
  mgr->MakeWindow(kWndItem);
  CItemTableEntry& apple = GetOrAddItemTableEntry(512);
  apple.m_identifiedName = "Apple";
  apple.m_unidentifiedName = "Fruit";
  GetOrAddItemTableEntry(4001).m_identifiedName = "Poring Card";
  g_cardNameTable[4001].m_prefix = "Lucky";
  auto drop = [&](int kind, int type, const std::string& itemId) {
    std::vector<uint8_t> data = Words({kWndItem, 30, 40});
    const auto record = DragRecord(kind, 0, type, itemId, 0);
    data.insert(data.end(), record.begin(), record.end());
    const auto event = Event(901, data);
    mode.DispatchPacket(event.data(), event.size());
  };
  drop(6, 4, "512");  // the box is not open: nobody to tell
  auto* box = dynamic_cast<AmountLog*>(mgr->MakeWindow(kWndItemDropCnt));
  ASSERT_NE(box, nullptr);
  drop(6, 4, "512");
  drop(6, 6, "4001");  // a card by its card word
  drop(3, 4, "512");   // not allowed on the inventory: no name
  EXPECT_EQ(box->names, (std::vector<std::string>{"Apple", "Lucky"}));
  ClearItemTables();
}

TEST_F(ReplaySnapshot, EmblemRecordsAreWrittenOnceAndRestoredOnlyAsPlainNames) {
  CGameMode& mode = Enter();
  const std::string oldFolder = g_programFolder;
  g_programFolder = m_dir.Path();
  std::string name;
  SessionSocial().GetEmblemFileName(name, 77, 3);
  testsupport::WriteHostFile(m_dir.File("_tmpEmblem/" + name), "EMBLEM");
  std::vector<uint8_t> record;
  std::vector<std::string> written;
  EXPECT_FALSE(mode.ReplaySnapshots().WriteEmblemRecord(record, written, 0, 3)) << "no guild";
  EXPECT_FALSE(mode.ReplaySnapshots().WriteEmblemRecord(record, written, 78, 3)) << "no file";
  ASSERT_TRUE(mode.ReplaySnapshots().WriteEmblemRecord(record, written, 77, 3));
  EXPECT_FALSE(mode.ReplaySnapshots().WriteEmblemRecord(record, written, 77, 3)) << "each emblem once";
  ASSERT_GE(record.size(), 4u);
  EXPECT_EQ(plat::LoadLeU32(record.data()), name.size());
  EXPECT_EQ(std::string(record.end() - 6, record.end()), "EMBLEM");

  // Into an empty cache it comes back; an existing file is kept.
  std::remove(m_dir.File("_tmpEmblem/" + name).c_str());
  EXPECT_TRUE(CReplaySnapshots::RestoreEmblemRecord(record));
  EXPECT_EQ(testsupport::ReadHostFile(m_dir.File("_tmpEmblem/" + name)), "EMBLEM");
  EXPECT_FALSE(CReplaySnapshots::RestoreEmblemRecord(record));
  // A link in the emblem's place, to a file or dangling, is never written
  // through (a replay names the file; the cache folder is the player's).
  testsupport::TempDir outside;
  testsupport::WriteHostFile(outside.File("precious"), "keep");
  for (const std::string& target : {outside.File("precious"), outside.File("made")}) {
    std::filesystem::remove(m_dir.File("_tmpEmblem/" + name));
    std::filesystem::create_symlink(target, m_dir.File("_tmpEmblem/" + name));
    EXPECT_FALSE(CReplaySnapshots::RestoreEmblemRecord(record)) << target;
  }
  EXPECT_EQ(testsupport::ReadHostFile(outside.File("precious")), "keep");
  EXPECT_FALSE(std::filesystem::exists(outside.File("made")));
  // Names that would leave the cache folder, and damaged records, are refused.
  for (const std::string& bad : {std::string("..\\evil.ebm"), std::string("sub/evil.ebm"), std::string("c:evil")}) {
    std::vector<uint8_t> hostile;
    plat::ByteWriter w(hostile);
    w.U32(static_cast<uint32_t>(bad.size()));
    w.Bytes(bad.data(), bad.size());
    w.Bytes("X", 1);
    EXPECT_FALSE(CReplaySnapshots::RestoreEmblemRecord(hostile)) << bad;
  }
  std::vector<uint8_t> lying = record;
  plat::StoreLe(lying.data(), uint32_t{5000});
  EXPECT_FALSE(CReplaySnapshots::RestoreEmblemRecord(lying));
  EXPECT_FALSE(CReplaySnapshots::RestoreEmblemRecord({}));
  g_programFolder = oldFolder;
}

}  // namespace
