// Effects, floating numbers, orbs, rank signs, the top notice balloon and the
// achievement banner that the map server shows on actors without a skill:
// each packet is sent by the map-server stand-in and handled by the game
// mode's dispatcher on the manual clock; the tests look at the effects the
// recording router was asked for, the digits and balloons the screen would
// draw, the session and the chat lines.

#include "mode/packets/effect_notice_packets.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "actor_packets_fixture.h"
#include "app/globals.h"
#include "mode/quest_balloon.h"
#include "platform/clock.h"
#include "session/achievement_records.h"
#include "session/map_property_mgr.h"
#include "session/session_current_map.h"
#include "session/session_option_switches.h"
#include "session/session_records.h"
#include "session/session_status.h"
#include "sound/sound_fixture.h"
#include "sound/sound_mgr.h"
#include "ui/balloon_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "world/mode_balloons.h"
#include "world/msg_effect.h"

using namespace mapfix;

namespace {

constexpr int32_t kSelf = 2000001;  // the fixture's account id
constexpr int32_t kOther = 70001;

// An object effect that keeps the vector it is aimed at (the orb count rides
// in its first component).
class AimedEffect : public FakeObjectEffect {
 public:
  using FakeObjectEffect::FakeObjectEffect;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    if (msg == kActorMsgSetPos && p1) aim = *reinterpret_cast<const C3dVector*>(p1);
    if (msg == kActorMsgEffectParam) param = static_cast<int>(p1);
    return FakeObjectEffect::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  C3dVector aim{-1, -1, -1};
  int param = -1;
};

// The fixture's router with aimed effects, and the emitter settings it is given.
class EffectNoticeRouter : public StepRouter {
 public:
  CTolvEffect* CreateObjectEffect(CAbleToMakeEffect* owner, int effectId, const C3dVector& offset,
                                  bool forceRender) override {
    auto* effect = new AimedEffect(owner, effectId, offset, forceRender);
    made.push_back(effect);
    return AsHandle(effect);
  }
  void SetEmitterSettings(CEffect*, const EmitterSettings& s) override { emitters.push_back(s); }
  std::vector<EmitterSettings> emitters;
};

// A window that notes the messages it gets.
class NotedWindow : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) override {
    msgs.push_back({message, a, b, c});
    return 0;
  }
  std::vector<std::array<intptr_t, 4>> msgs;
};

class EffectNoticePackets : public ActorPackets {
 protected:
  void SetUp() override {
    ActorPackets::SetUp();
    m_router.log = &m_log;
    SetEffectRouter(&m_router);
    SetNpcActorMakers({[]() -> CGameActor* { return new RecordingActor; }, nullptr,
                       []() -> CGameActor* { return new RecordingActor; }});
    // Message text N is "mN" followed by as many "%s" as the notices put in.
    std::string table;
    const std::map<int, std::string> args = {{582, " %s %d"}, {583, " %s %d"}, {837, " %s %s"}, {838, " %s %s"},
                                             {840, " %s %s"}, {846, " %s %s"}, {927, " %s %d"}, {2681, " %s"}};
    for (int id = 0; id < kMsgStringCount; ++id) {
      const auto it = args.find(id);
      table += "m" + std::to_string(id) + (it == args.end() ? "" : it->second) + "#\r\n";
    }
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    char name[64] = "Hero";
    SessionStatus().SetCharacterName(name);
    SessionOptions().m_isEffectOn = 1;
    UIWindowMgr* mgr = UIWindowMgr::GetInstance();
    for (int id : {kWndMenuIcon, kWndAchievement, kWndAchTracing}) {
      UIWindowClass c;
      c.construct = [] { return std::make_unique<NotedWindow>(); };
      c.width = c.height = 10;
      mgr->RegisterWindowClass(id, std::move(c));
    }
    soundtest::UseDummyAudioDriver();
    CSoundMgr::SetWaveSource(&m_waves);
    ASSERT_TRUE(CSoundMgr::CreateInstance());
  }
  void TearDown() override {
    CSoundMgr::DestroyInstance();
    CSoundMgr::SetWaveSource(nullptr);
    ClearMsgStringTable();
    SetEffectRouter(nullptr);
    ActorPackets::TearDown();
  }

  // A character on the map with a display job.
  RecordingActor* Spawn(int32_t id, int job = 0) {
    Bytes entry = EntryPacket(kEntries[8], id, 22, 22);
    entry[4] = 1;  // an NPC: made by the makers above
    Handle(entry);
    auto* actor = dynamic_cast<RecordingActor*>(Actor(static_cast<uint32_t>(id)));
    if (!actor) return nullptr;
    actor->m_baseJob = job;
    actor->log.clear();
    m_router.made.clear();
    return actor;
  }
  CGameActor* Player() const { return m_mode->m_world->GetPlayer<CGameActor>(); }
  CEffectNoticePackets& Notices() { return m_mode->PacketFamily<CEffectNoticePackets>(); }
  // The object effects made so far, with their ids and owners.
  std::vector<int> MadeOn(const CGameObject* owner) const {
    std::vector<int> ids;
    for (FakeObjectEffect* e : m_router.made)
      if (e->m_owner == owner) ids.push_back(e->m_effectId);
    return ids;
  }
  AimedEffect* LastMade() const {
    return m_router.made.empty() ? nullptr : static_cast<AimedEffect*>(m_router.made.back());
  }
  // Removals (message 109) the actor was sent, by effect id.
  static std::vector<intptr_t> Removals(const RecordingActor& actor) {
    std::vector<intptr_t> ids;
    for (const auto& m : actor.log)
      if (m.msg == kActorMsgRemoveEffect) ids.push_back(m.p1);
    return ids;
  }
  // The floating digits over an object made since the last call: (digit, colour).
  std::vector<std::pair<int, uint32_t>> NewDigits(const CGameObject* owner) {
    std::vector<std::pair<int, uint32_t>> out;
    for (CGameObject* o : m_mode->m_world->m_gameObjects)
      if (auto* d = dynamic_cast<CMsgEffect*>(o);
          d && d->m_owner == owner && d->m_kind == 114 && m_seen.insert(d).second)
        out.push_back({d->m_curMotion, d->m_argb});
    return out;
  }
  std::set<const CGameObject*> m_seen;
  std::vector<std::string> ChatTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : UIWindowMgr::GetInstance()->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
  int WavesPlayed(const std::string& name) { return m_waves.requests[name]; }
  NotedWindow* Window(int id) { return dynamic_cast<NotedWindow*>(UIWindowMgr::GetInstance()->GetWindow(id)); }

  static Bytes EffectNumber(int32_t id, int32_t effect, int32_t number) {
    return Pkt(0x0284).I32(id).I32(effect).I32(number).Finish();
  }
  static Bytes Notify(int32_t id, int32_t effect) { return Pkt(0x01F3).I32(id).I32(effect).Finish(); }
  static Bytes Rank(int32_t id, int32_t rank, int32_t value) {
    return Pkt(0x019A).I32(id).I32(rank).I32(value).Finish();
  }
  static Bytes Notice(const std::string& name, uint32_t value, int slot, int kind) {
    return Pkt(0x020E)
        .Fixed(name, 24)
        .U32(value)
        .U8(static_cast<uint32_t>(slot))
        .U8(static_cast<uint32_t>(kind))
        .Finish();
  }
  static Bytes Achievement(int32_t id, uint8_t completed, int32_t total) {
    PacketWriter w = Pkt(0x0A24);
    w.I32(total).U16(7).I32(30).I32(100);  // summary: total, level, progress, goal
    w.I32(id).U8(completed);
    for (int i = 0; i < 10; ++i) w.I32(i + 1);
    w.I32(1700000000).U8(0);
    return w.Finish();
  }

  EffectNoticeRouter m_router;
  soundtest::TableWaveSource m_waves;
};

// --- Effects with a number (0x0284) and plain effects (0x01F3) ------------------

TEST_F(EffectNoticePackets, EffectNumberShowsTheColouredNumberAndOnlyTheOwnPointsChange) {
  RecordingActor* other = Spawn(kOther);
  ASSERT_NE(other, nullptr);
  SessionStatus().m_hp = 500, SessionStatus().m_maxHp = 900;
  SessionStatus().m_sp = 50, SessionStatus().m_maxSp = 90;
  struct Case {
    bool self;
    int32_t effect, number;
    bool shown;  // a number floats
    uint32_t colour;
    int32_t hp, sp;  // the session's after the packet
  };
  const Case cases[] = {
      {true, 331, 0, true, 0xFF00FF00, 500, 50},  // a zero heal: green 0, the points stay
      {true, 331, 25, true, 0xFF00FF00, 525, 50},
      {true, 332, -20, true, 0xFF0000FF, 525, 30},  // negative numbers are taken as they come
      {false, 331, 40, true, 0xFF00FF00, 525, 30},  // another actor: the session is not touched
      {false, 657, 7, true, 0xFF00FF00, 525, 30},
      {false, 659, 7, true, 0xFFFF0000, 525, 30},
      {false, 661, 7, true, 0xFF000000, 525, 30},
      {false, 664, 7, true, 0xFFFF55B1, 525, 30},
      {true, 700, 9, false, 0, 525, 30},  // no number for other ids, only the effect
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.effect << " " << c.number);
    CGameActor* on = c.self ? Player() : other;
    m_router.made.clear();
    Handle(EffectNumber(c.self ? kSelf : kOther, c.effect, c.number));
    const auto digits = NewDigits(on);
    if (c.shown) {
      ASSERT_FALSE(digits.empty());
      for (const auto& d : digits) EXPECT_EQ(d.second, c.colour);
      if (c.number == 0) {
        EXPECT_EQ(digits, (std::vector<std::pair<int, uint32_t>>{{0, c.colour}}));
      }
    } else {
      EXPECT_TRUE(digits.empty());
    }
    EXPECT_EQ(MadeOn(on), std::vector<int>{c.effect});
    EXPECT_EQ(SessionStatus().m_hp, c.hp);
    EXPECT_EQ(SessionStatus().m_sp, c.sp);
  }
}

TEST_F(EffectNoticePackets, EffectsArePooledWhenRegisteredAndTheLighterIdsOnlyReplaceThePooledOne) {
  RecordingActor* other = Spawn(kOther);
  ASSERT_NE(other, nullptr);
  struct Case {
    int32_t effect;
    bool lighter;
    std::vector<int> registered;
    std::vector<std::pair<int, int>> pooled;  // (owner, id)
    std::vector<int> made;                    // object effects on the actor
  };
  const Case cases[] = {
      {92, true, {1163}, {{kOther, 1163}}, {}},
      {92, true, {}, {}, {92}},  // 1163 cannot be pooled: the packet's own id as an object effect
      {92, false, {1163}, {}, {92}},
      {90, true, {1162}, {{kOther, 1162}}, {}},
      {95, true, {1161}, {{kOther, 1161}}, {}},
      {300, false, {300}, {{kOther, 300}}, {}},
      {300, false, {}, {}, {300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.effect << (c.lighter ? " lighter" : ""));
    SessionStatus().Numbers().lighterEffects = c.lighter ? 1 : 0;
    m_router.registered = std::set<int>(c.registered.begin(), c.registered.end());
    m_router.pooled.clear();
    m_router.made.clear();
    Handle(Notify(kOther, c.effect));
    EXPECT_EQ(m_router.pooled, c.pooled);
    EXPECT_EQ(MadeOn(other), c.made);
  }
  // 0x0284 takes the same road: a registered id is pooled at its actor.
  m_router.registered = {331};
  m_router.pooled.clear();
  m_router.made.clear();
  Handle(EffectNumber(kOther, 331, 5));
  EXPECT_EQ(m_router.pooled, (std::vector<std::pair<int, int>>{{kOther, 331}}));
  EXPECT_TRUE(m_router.made.empty());
}

TEST_F(EffectNoticePackets, NotifyEffectLaunchesOnItsActorWithSmokeAndTheOldCompanionLevel) {
  RecordingActor* other = Spawn(kOther);
  RecordingActor* companion = Spawn(kOther + 1, 6001);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(companion, nullptr);
  Handle(Notify(kSelf, 44));
  Handle(Notify(kOther, 45));
  EXPECT_EQ(MadeOn(Player()), std::vector<int>{44});
  EXPECT_EQ(MadeOn(other), std::vector<int>{45});

  // Effect 1021 starts the smoke column first: an ownerless emitter with its own settings.
  m_router.registered = {974};
  Handle(Notify(kOther, 1021));
  EXPECT_EQ(m_router.pooled, (std::vector<std::pair<int, int>>{{0, 974}}));
  ASSERT_EQ(m_router.emitters.size(), 1u);
  const EmitterSettings& s = m_router.emitters[0];
  EXPECT_FLOAT_EQ(s.velocityMax[1], -1.0f);
  EXPECT_FLOAT_EQ(s.acceleration[1], -7.5f);
  EXPECT_FLOAT_EQ(s.sizeRange[0], 30.0f);
  EXPECT_FLOAT_EQ(s.speedFactor, 3.0f);
  EXPECT_EQ(s.initialCount, 30);
  EXPECT_EQ(s.lastFrame, 1250);
  EXPECT_EQ(s.colour[2], 100);
  EXPECT_EQ(s.texture, "smoke2.bmp");
  EXPECT_EQ(MadeOn(other), (std::vector<int>{45, 1021}));

  // 568 raises an old companion's level; other jobs keep theirs.
  const int16_t level = companion->m_level;
  Handle(Notify(kOther + 1, 568));
  Handle(Notify(kOther, 568));
  EXPECT_EQ(companion->m_level, level + 1);
  EXPECT_EQ(other->m_level, 0);
}

// --- Orbs (0x01D0, 0x01E1, 0x0440) ------------------------------------------------

TEST_F(EffectNoticePackets, OrbsFollowTheDisplayJobAndCarryTheirCount) {
  struct Case {
    uint16_t packet;
    int job;
    int removed;  // object effect removed first (-1 none)
    int shown;    // object effect shown with the count (-1 none)
    bool pooled;  // pooled 1135 instead
  };
  const Case cases[] = {
      {0x01D0, 4038, 504, 504, false}, {0x01D0, 24, 629, 629, false},   {0x01D0, 7, 228, 228, false},
      {0x01D0, 4215, -1, -1, true},    {0x01E1, 4215, -1, 629, false},  {0x01E1, 4038, -1, 504, false},
      {0x01E1, 7, -1, 228, false},     {0x0440, 4038, 228, 228, false},
  };
  m_router.registered = {1135};
  int32_t id = kOther;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.packet << std::dec << " job " << c.job);
    RecordingActor* actor = Spawn(++id, c.job);
    ASSERT_NE(actor, nullptr);
    m_router.pooled.clear();
    m_router.stopped.clear();
    m_router.orbCount = 0;
    PacketWriter w = Pkt(c.packet);
    w.I32(id).U16(5);
    if (c.packet == 0x0440) w.U16(0);
    Handle(w.Finish());
    EXPECT_EQ(Removals(*actor), c.removed < 0 ? std::vector<intptr_t>{} : std::vector<intptr_t>{c.removed});
    if (c.shown < 0) {
      EXPECT_TRUE(MadeOn(actor).empty());
    } else {
      ASSERT_EQ(MadeOn(actor), std::vector<int>{c.shown});
      EXPECT_FLOAT_EQ(LastMade()->aim.x, 5.0f);
    }
    if (c.pooled) {
      EXPECT_EQ(m_router.stopped, (std::vector<std::pair<int, int>>{{id, 1135}}));
      EXPECT_EQ(m_router.pooled, (std::vector<std::pair<int, int>>{{id, 1135}}));
      EXPECT_EQ(m_router.orbCount, 5);
    } else {
      EXPECT_TRUE(m_router.pooled.empty());
    }
  }
}

TEST_F(EffectNoticePackets, HiddenActorsPresentOrbsAndTheEffectsSwitch) {
  RecordingActor* actor = Spawn(kOther, 7);
  ASSERT_NE(actor, nullptr);
  const Bytes orbs = Pkt(0x01D0).I32(kOther).U16(3).Finish();
  const Bytes show = Pkt(0x01E1).I32(kOther).U16(3).Finish();
  const auto flagged = [](int mode) {
    return Pkt(0x0440).I32(kOther).U16(3).U16(static_cast<uint32_t>(mode)).Finish();
  };

  // Hidden (option bit 1): 0x01D0 removes twice and shows none; 0x0440 mode 0 removes and shows again.
  actor->m_options = 1u << 1;
  Handle(orbs);
  EXPECT_EQ(Removals(*actor), (std::vector<intptr_t>{228, 228}));
  EXPECT_TRUE(m_router.made.empty());
  actor->log.clear();
  Handle(flagged(0));
  EXPECT_EQ(Removals(*actor), (std::vector<intptr_t>{228, 228}));
  EXPECT_EQ(MadeOn(actor), std::vector<int>{228});
  actor->log.clear();
  Handle(show);  // hidden: removed, not shown
  EXPECT_EQ(Removals(*actor), std::vector<intptr_t>{228});
  EXPECT_EQ(MadeOn(actor), std::vector<int>{228});

  // Shown: 0x0440 mode 0 puts the orbs back; 0x01E1 and mode 1 add nothing while they are
  // there; mode 2 does nothing.
  actor->m_options = 0;
  Handle(flagged(0));
  actor->log.clear();
  m_router.made.clear();
  Handle(show);
  Handle(flagged(1));
  Handle(flagged(2));
  EXPECT_TRUE(Removals(*actor).empty());
  EXPECT_TRUE(m_router.made.empty());

  // Effects switched off: 0x01E1 and 0x0440 do nothing at all, 0x01D0 still works.
  SessionOptions().m_isEffectOn = 0;
  Handle(flagged(0));
  Handle(show);
  EXPECT_TRUE(Removals(*actor).empty());
  EXPECT_TRUE(m_router.made.empty());
  Handle(orbs);
  EXPECT_EQ(Removals(*actor), std::vector<intptr_t>{228});
  EXPECT_EQ(MadeOn(actor), std::vector<int>{228});
}

// --- Rank (0x019A) --------------------------------------------------------------------

TEST_F(EffectNoticePackets, PlayerRankChangesWriteTheirLineAndPlayTheSound) {
  m_mode->m_world->m_pvpFlag = 1;
  CGameActor* player = Player();
  ASSERT_NE(player, nullptr);
  struct Case {
    int32_t from, to;
    std::string line;  // "" none
    bool sound;
    std::vector<int> sign;  // the sign launched
  };
  const Case cases[] = {
      {12, 3, "m582 Hero 3", true, {159}}, {3, 5, "", true, {159}}, {5, 5, "", false, {159}},
      {5, 12, "m583 Hero 12", true, {}},   {12, 11, "", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    player->m_rank = c.from;
    const size_t lines = ChatTexts().size();
    const int sounds = WavesPlayed("effect\\number_change.wav");
    m_router.made.clear();
    Handle(Rank(kSelf, c.to, 4321));
    const std::vector<std::string> texts = ChatTexts();
    if (c.line.empty()) {
      EXPECT_EQ(texts.size(), lines);
    } else {
      ASSERT_EQ(texts.size(), lines + 1);
      EXPECT_EQ(texts.back(), c.line);
      EXPECT_EQ(UIWindowMgr::GetInstance()->GetPendingChatLines().back().colour, 0x00FFFFu);
    }
    EXPECT_EQ(WavesPlayed("effect\\number_change.wav"), sounds + (c.sound ? 1 : 0));
    EXPECT_EQ(player->m_rank, c.to);
    EXPECT_EQ(player->m_rankValue, 4321);
    EXPECT_EQ(MadeOn(player), c.sign);
    if (!c.sign.empty()) {
      EXPECT_EQ(LastMade()->param, c.to);
    }
  }
  // The time of becoming rank 1 is kept while the player stays there.
  player->m_rank = 2;
  const uint32_t becameFirst = plat::GetTickMs();
  Handle(Rank(kSelf, 1, 0));
  m_clock->Advance(5000);
  Handle(Rank(kSelf, 1, 0));
  EXPECT_EQ(SessionStatus().Numbers().rankOneTime, becameFirst);
  Handle(Rank(kSelf, 4, 0));
  EXPECT_EQ(SessionStatus().Numbers().rankOneTime, 0u);
}

TEST_F(EffectNoticePackets, OtherActorsRanksNeedARankedMapAndAShownActor) {
  RecordingActor* actor = Spawn(kOther);
  ASSERT_NE(actor, nullptr);
  // Neither the first map flag nor map property 17: nothing, not even for the player.
  Player()->m_rank = 12;
  Handle(Rank(kOther, 2, 99));
  Handle(Rank(kSelf, 2, 99));
  EXPECT_TRUE(actor->log.empty());
  EXPECT_EQ(Player()->m_rank, 12);
  EXPECT_TRUE(m_router.made.empty());

  m_mode->m_world->m_pvpFlag = 1;
  Handle(Rank(kOther, 2, 99));
  ASSERT_NE(actor->Last(kActorMsgRank), nullptr);
  EXPECT_EQ(actor->Last(kActorMsgRank)->p1, 99);
  EXPECT_EQ(actor->m_rank, 2);
  EXPECT_EQ(Removals(*actor), std::vector<intptr_t>{159});
  EXPECT_EQ(MadeOn(actor), std::vector<int>{159});
  EXPECT_EQ(LastMade()->param, 2);

  for (uint32_t hidden : {1u << 1, 1u << 2, 1u << 6}) {
    actor->m_options = hidden;
    actor->log.clear();
    Handle(Rank(kOther, 4, 1));
    EXPECT_TRUE(actor->log.empty()) << hidden;
  }
  Handle(Rank(kOther + 5, 4, 1));  // no such actor
  EXPECT_EQ(m_router.made.size(), 1u);
}

// The ranking map is the map flag that the map-property packet stored, not
// the property as it stands: one read from the map-information file alone
// does not make it, and the map-type packet clearing the properties does not
// end it.
TEST_F(EffectNoticePackets, RanksFollowTheRankingFlagTheMapPropertyPacketStored) {
  ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
  CGameActor* player = Player();
  ASSERT_NE(player, nullptr);
  player->m_rank = 12;
  SessionCurrentMap().m_mapId = 42;
  CMapPropertyMgr::GetInstance()->SetProperty(42, 17, 1);
  Handle(Rank(kSelf, 2, 99));
  EXPECT_EQ(player->m_rank, 12);

  Handle(Pkt(0x099B).U16(42).U32(1u << 5).Finish());
  g_serviceType = 1;
  Handle(Pkt(0x0199).U16(0).Finish());
  g_serviceType = 0;
  EXPECT_EQ(CMapPropertyMgr::GetInstance()->GetProperty(42, 17), 0);
  Handle(Rank(kSelf, 2, 99));
  EXPECT_EQ(player->m_rank, 2);
  CMapPropertyMgr::DestroyInstance();
}

// --- The notice balloon (0x020E) --------------------------------------------------------

TEST_F(EffectNoticePackets, NoticeBalloonTextsByKindWithTheirEffects) {
  struct Case {
    int kind, slot;
    std::string name;
    uint32_t value;
    std::string text;  // the balloon's first line ("" keeps the one before)
    std::vector<int> effects;
  };
  const Case cases[] = {
      {0, 1, "Rival", 0, "m838 Hero Rival", {}},
      {1, 0, "Rival", 0, "m840 Hero Rival", {543}},
      {11, 0, "Rival", 0, "m846 Hero Rival", {543}},
      {20, 2, "Rival", 0, "m927 Rival 2", {543}},
      {21, 0, "Rival", 0, "m1190", {543}},
      {30, 0, "", 0, "m1033", {432}},
      {40, 0, "", 1500, "Target HP : 1500", {}},
      {0, 5, "Rival", 0, "Target HP : 1500", {}},  // a slot without a text keeps the old one
      {99, 0, "Rival", 0, "Target HP : 1500", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " slot " << c.slot);
    m_router.made.clear();
    Handle(Notice(c.name, c.value, c.slot, c.kind));
    UITransBalloonText* balloon = m_mode->Balloons().m_noticeWnd;
    ASSERT_NE(balloon, nullptr);
    ASSERT_FALSE(balloon->GetLines().empty());
    EXPECT_EQ(balloon->GetLines()[0], c.text);
    EXPECT_EQ(MadeOn(Player()), c.effects);
    EXPECT_EQ(balloon->m_fontHeight, 14);
    EXPECT_EQ(balloon->GetTextColor(), 0xFFC8C8u);
    EXPECT_EQ(balloon->m_x, 320 - balloon->m_w / 2);
    EXPECT_EQ(balloon->m_y, 51);
  }
}

TEST_F(EffectNoticePackets, NoticeBalloonGoesTwentySecondsAfterItsLastFill) {
  Handle(Notice("Rival", 0, 0, 0));
  m_clock->Advance(15000);
  Handle(Notice("Rival", 0, 1, 0));  // a new fill restarts the time
  UITransBalloonText* balloon = m_mode->Balloons().m_noticeWnd;
  ASSERT_NE(balloon, nullptr);
  m_clock->Advance(19000);
  m_mode->QuestBalloon().OnFrame();
  EXPECT_EQ(m_mode->Balloons().m_noticeWnd, balloon);
  m_clock->Advance(1000);
  m_mode->QuestBalloon().OnFrame();
  EXPECT_EQ(m_mode->Balloons().m_noticeWnd, nullptr);
  Handle(Notice("Rival", 0, 2, 0));  // made anew
  ASSERT_NE(m_mode->Balloons().m_noticeWnd, nullptr);
  EXPECT_EQ(m_mode->Balloons().m_noticeWnd->GetLines()[0], "m839");
}

// --- Achievements (0x0A24) ----------------------------------------------------------------

TEST_F(EffectNoticePackets, AchievementCompletionShowsTheBannerOnceAndUpdatesTheRecord) {
  m_router.registered = {1094};
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  mgr->MakeWindow(kWndMenuIcon);
  mgr->MakeWindow(kWndAchievement);

  Handle(Achievement(1201, 0, 40));  // progress only
  EXPECT_EQ(Notices().m_achievementBalloon, nullptr);
  EXPECT_TRUE(m_router.pooled.empty());
  EXPECT_TRUE(Window(kWndMenuIcon)->msgs.empty());
  EXPECT_EQ(SessionStatus().Numbers().achievementTotal, 40);
  EXPECT_EQ(SessionStatus().Numbers().achievementLevel, 7);
  EXPECT_EQ(SessionStatus().Numbers().achievementProgress, 30);
  EXPECT_EQ(SessionStatus().Numbers().achievementGoal, 100);
  CAchievementData stored;
  SessionRecords().GetAchievementData(&stored, 1201);
  EXPECT_EQ(stored.m_progress[9], 10);
  ASSERT_NE(Window(kWndAchievement), nullptr);
  EXPECT_EQ(Window(kWndAchievement)->msgs.back(), (std::array<intptr_t, 4>{kMsgRefresh, 1201, 0, 0}));
  EXPECT_NE(mgr->GetWindow(kWndAchTracing), nullptr);

  Handle(Achievement(1201, 1, 41));  // just completed
  UIAchBalloonText* banner = Notices().m_achievementBalloon;
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->GetLines(), std::vector<std::string>{"m2681 "});
  EXPECT_EQ(banner->m_fontHeight, 20);
  EXPECT_EQ(banner->m_x, 0);
  EXPECT_EQ(banner->m_y, 50);
  EXPECT_EQ(banner->m_w, 640);
  EXPECT_EQ(m_router.pooled, (std::vector<std::pair<int, int>>{{kSelf, 1094}}));
  EXPECT_EQ(Window(kWndMenuIcon)->msgs,
            (std::vector<std::array<intptr_t, 4>>{{kMsgButtonClick, kCtrlMenuIconMark, kCtrlMenuIconAchievement, 1}}));
  SessionRecords().GetAchievementData(&stored, 1201);
  EXPECT_EQ(stored.m_completed, 1);

  Handle(Achievement(1201, 1, 42));  // already complete: no second banner or effect
  EXPECT_EQ(m_router.pooled.size(), 1u);
  EXPECT_EQ(Window(kWndMenuIcon)->msgs.size(), 1u);
  EXPECT_EQ(SessionStatus().Numbers().achievementTotal, 42);

  m_clock->Advance(9999);
  Notices().OnFrame();
  EXPECT_EQ(Notices().m_achievementBalloon, banner);
  m_clock->Advance(1);
  Notices().OnFrame();
  EXPECT_EQ(Notices().m_achievementBalloon, nullptr);
}

// --- Bad input ---------------------------------------------------------------------------------

TEST_F(EffectNoticePackets, ShortPacketsAndUnknownActorsChangeNothing) {
  RecordingActor* actor = Spawn(kOther, 7);
  ASSERT_NE(actor, nullptr);
  m_mode->m_world->m_pvpFlag = 1;
  const Bytes whole[] = {Notify(kOther, 44),
                         EffectNumber(kOther, 331, 5),
                         Pkt(0x01D0).I32(kOther).U16(3).Finish(),
                         Pkt(0x01E1).I32(kOther).U16(3).Finish(),
                         Pkt(0x0440).I32(kOther).U16(3).U16(0).Finish(),
                         Rank(kOther, 3, 1),
                         Notice("Rival", 0, 0, 40),
                         Achievement(1201, 1, 1)};
  for (size_t i = 0; i < std::size(whole); ++i) {
    const Bytes& p = whole[i];
    SCOPED_TRACE(testing::Message() << std::hex << (p[0] | p[1] << 8));
    Bytes shortened(p.begin(), p.end() - 1);
    EXPECT_EQ(m_mode->DispatchPacket(shortened.data(), shortened.size()), CGameMode::DispatchResult::kBadLength);
    EXPECT_TRUE(RoutePacket(Notices(), shortened.data(), shortened.size()));
    if (i >= 6) continue;  // the notice and the achievement name no actor
    Bytes stranger = p;    // the whole packet for an actor nobody knows
    stranger[2] = 0x55;
    EXPECT_TRUE(RoutePacket(Notices(), stranger.data(), stranger.size()));
  }
  EXPECT_TRUE(actor->log.empty());
  EXPECT_TRUE(m_router.made.empty());
  EXPECT_TRUE(m_router.pooled.empty());
  EXPECT_EQ(m_mode->Balloons().m_noticeWnd, nullptr);
  EXPECT_EQ(Notices().m_achievementBalloon, nullptr);
  const uint8_t unknown[] = {0xFE, 0x7F, 0, 0};
  EXPECT_EQ(m_mode->DispatchPacket(unknown, sizeof unknown), CGameMode::DispatchResult::kUnknownId);
}

}  // namespace
