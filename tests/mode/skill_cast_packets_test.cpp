// Skill casting, its interruption and the skill failure notices, each with
// bytes sent by the map-server stand-in: the chat lines, the messages the
// caster and its target get, the effects and the ground marker.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "3dlib/render_fixture.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "actor_packets_fixture.h"
#include "app/lua_bridge.h"
#include "effect/effect_memory_mgr.h"
#include "effect/effect_mgr.h"
#include "effect/particle.h"
#include "effect/warning_plane_effect.h"
#include "mode/chat/command_switches.h"
#include "session/item_data.h"
#include "session/party_records.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_option_switches.h"
#include "session/session_queries.h"
#include "session/session_scripts.h"
#include "session/session_social.h"
#include "session/session_talk_tables.h"
#include "session/skill_data.h"
#include "sound/sound_fixture.h"
#include "sound/sound_mgr.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/arrow_effect.h"
#include "world/ground_scope.h"
#include "world/mode_names.h"
#include "world/mode_requests.h"
#include "world/world_hosts.h"

using namespace mapfix;

namespace {

constexpr int32_t kSelf = 2000001;  // the fixture's account id
constexpr int32_t kCaster = 95001, kTarget = 95002, kAlly = 95003;
constexpr uint32_t kYellowLine = 0x00FFFF;
constexpr uint32_t kRedLine = 0x0000FF;

// A character that notes every actor message it gets.
class WatchedActor : public CPc {
 public:
  struct Msg {
    int msg;
    intptr_t p1, p2;
    std::string text;
  };
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    log.push_back({msg, p1, p2, msg == kActorMsgTalk ? reinterpret_cast<const char*>(p1) : ""});
    if (msg == kActorMsgGroundSkill) groundRecords.push_back(*reinterpret_cast<const GroundSkillRecord*>(p1));
    return CPc::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  void SetState(int state, bool flag) override {
    states.push_back(state);
    CPc::SetState(state, flag);
  }
  std::vector<std::pair<intptr_t, intptr_t>> Got(int msg) const {
    std::vector<std::pair<intptr_t, intptr_t>> out;
    for (const Msg& m : log)
      if (m.msg == msg) out.push_back({m.p1, m.p2});
    return out;
  }
  std::vector<int> Codes() const {
    std::vector<int> out;
    for (const Msg& m : log) out.push_back(m.msg);
    return out;
  }
  bool Shouted(int skill) const {
    for (const Msg& m : log)
      if (m.msg == kActorMsgTalk && m.text == std::string(GetSkillName(skill)) + " !!") return true;
    return false;
  }
  std::vector<Msg> log;
  std::vector<int> states;
  std::vector<GroundSkillRecord> groundRecords;
};

using Pairs = std::vector<std::pair<intptr_t, intptr_t>>;

// The chat window once a notice raised it: it keeps the lines it gets.
std::vector<UIPendingChatLine> g_chatWindowLines;
class ChatWindow : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgChatLine)
      g_chatWindowLines.push_back({reinterpret_cast<const char*>(a), static_cast<uint32_t>(b), c, d});
    return 0;
  }
};

class SkillCastPackets : public ActorPackets {
 protected:
  void SetUp() override {
    ActorPackets::SetUp();
    InstallWorldHosts();  // the session's questions about the map's actors
    SetNpcActorMakers(
        {[]() -> CGameActor* { return new WatchedActor; }, nullptr, []() -> CGameActor* { return new WatchedActor; }});
    // Text N is "mN"; the cast line's pieces show their value in brackets.
    std::string table;
    const std::map<int, std::string> own = {{1604, "nobody"}, {1612, "P[%s] "},   {1624, "T[%s] "}, {1625, "S[%s]"},
                                            {1460, "F[%s]"},  {1536, "I[%s]x%d"}, {1538, "J[%s]"},  {1559, "K[%s]"},
                                            {1561, "N[%d]"},  {2553, "Q[%d]"},    {2997, "A[%d]"},  {3006, "B[%d]"},
                                            {3458, "C[%d]"}};
    for (int id = 0; id < kMsgStringCount; ++id) {
      const auto it = own.find(id);
      table += (it != own.end() ? it->second : "m" + std::to_string(id)) + "#\r\n";
    }
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    UIWindowClass chat;
    chat.construct = [] { return std::make_unique<ChatWindow>(); };
    chat.width = chat.height = 10;
    UIWindowMgr::GetInstance()->RegisterWindowClass(kWndChat, std::move(chat));
    ClearChat();
  }
  void TearDown() override {
    ResetGameCommandSwitches();
    ClearMsgStringTable();
    ClearWorldHosts();
    ActorPackets::TearDown();
  }
  WatchedActor* Spawn(int32_t id, int x = 22, int y = 22) {
    Bytes entry = EntryPacket(kEntries[8], id, x, y);
    entry[4] = 1;
    Handle(entry);
    auto* actor = dynamic_cast<WatchedActor*>(Actor(static_cast<uint32_t>(id)));
    if (actor) {
      actor->log.clear();
      actor->states.clear();
    }
    m_router.made.clear();
    return actor;
  }
  // A monster of job 1200 ("CastBat").
  WatchedActor* SpawnMonster(int32_t id) {
    if (SessionNameTables().JobNameTable().size() <= 1200) SessionNameTables().JobNameTable().resize(1201, nullptr);
    SessionNameTables().JobNameTable()[1200] = "CastBat";
    WatchedActor* monster = Spawn(id);
    if (monster) monster->SetJob(1200);
    EXPECT_TRUE(CSessionIds::IsMonsterActor(monster));
    return monster;
  }
  void Lua(const char* script) {
    if (!SessionScripts().m_luaBridge) {
      SessionScripts().m_luaBridge = new CLuaBridge();
      SessionScripts().m_luaBridge->Create();
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(script);
    ASSERT_TRUE(
        SessionScripts().m_luaBridge->RunBuffer(std::span<const uint8_t>(bytes, std::strlen(script)), "test", true));
  }
  static Bytes Ground(uint16_t skill, int32_t source, int16_t level, int16_t x, int16_t y) {
    return Pkt(0x0117)
        .U16(skill)
        .I32(source)
        .U16(static_cast<uint16_t>(level))
        .U16(static_cast<uint16_t>(x))
        .U16(static_cast<uint16_t>(y))
        .U32(777)
        .Finish();
  }
  static Bytes Warning(int32_t actor, uint16_t skill, int16_t level, int16_t x, int16_t y, uint32_t ms) {
    return Pkt(0x0a41)
        .I32(actor)
        .U16(skill)
        .U16(static_cast<uint16_t>(level))
        .U16(static_cast<uint16_t>(x))
        .U16(static_cast<uint16_t>(y))
        .U32(ms)
        .Finish();
  }
  CPc* Self() const { return m_mode->m_world->GetPlayer<CPc>(); }
  static Bytes Cast(int32_t source, int32_t target, int16_t x, int16_t y, uint16_t skill, uint32_t ms) {
    return Pkt(0x013e)
        .I32(source)
        .I32(target)
        .U16(static_cast<uint16_t>(x))
        .U16(static_cast<uint16_t>(y))
        .U16(skill)
        .I32(0)
        .U32(ms)
        .Finish();
  }
  static Bytes QuietCast(int32_t source, int32_t target, uint16_t skill, uint32_t ms, uint8_t quiet) {
    return Pkt(0x07fb).I32(source).I32(target).U16(0).U16(0).U16(skill).I32(0).U32(ms).U8(quiet).Finish();
  }
  static Bytes Fail(uint16_t skill, uint32_t value, uint8_t success, uint8_t cause) {
    return Pkt(0x0110).U16(skill).U32(value).U8(success).U8(cause).Finish();
  }
  // The lines written so far, to the window manager or to the chat window.
  std::vector<UIPendingChatLine> Lines() const {
    const auto& pending = UIWindowMgr::GetInstance()->GetPendingChatLines();
    std::vector<UIPendingChatLine> all(pending.begin(), pending.end());
    all.insert(all.end(), g_chatWindowLines.begin(), g_chatWindowLines.end());
    return all;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const UIPendingChatLine& line : Lines()) out.push_back(line.text);
    return out;
  }
  void ClearChat() {
    g_chatWindowLines.clear();
    const_cast<std::deque<UIPendingChatLine>&>(UIWindowMgr::GetInstance()->GetPendingChatLines()).clear();
  }
  template <class T>
  size_t CountOf() const {
    size_t n = 0;
    for (CGameObject* o : m_mode->m_world->m_gameObjects) n += dynamic_cast<T*>(o) != nullptr;
    return n;
  }
  std::vector<CGroundScope*> Scopes() const {
    std::vector<CGroundScope*> out;
    for (CGameObject* o : m_mode->m_world->m_gameObjects)
      if (auto* scope = dynamic_cast<CGroundScope*>(o)) out.push_back(scope);
    return out;
  }
  static std::string Skill(int id) { return GetSkillName(id); }
};

// --- Casting ----------------------------------------------------------------

TEST_F(SkillCastPackets, CastLineNamesPartyCasterTargetAndSkillOnlyForOwnAndPartyCasts) {
  WatchedActor* monster = Spawn(kTarget);
  Spawn(kCaster, 24, 22);
  Spawn(kAlly, 20, 20);
  ASSERT_TRUE(monster);
  m_mode->NameCache().m_actorNames[kTarget] = "Poring";
  m_mode->NameCache().m_actorNames[kAlly] = "Ally";
  CPartyMemberRecord ally;
  ally.m_accountId = kAlly;
  SessionSocial().PartyMembers().push_back(ally);
  CPartyMemberRecord away;
  away.m_accountId = kCaster;
  away.m_offline = 1;
  SessionSocial().PartyMembers().push_back(away);

  const std::string skill = "S[" + Skill(14) + "]";
  struct Case {
    const char* name;
    Bytes packet;
    std::string line;  // empty: no line
    int kind;
  } cases[] = {
      {"player on a monster", Cast(kSelf, kTarget, 0, 0, 14, 1000), "T[Poring] " + skill, 15},
      {"player at a cell", Cast(kSelf, 0, 30, 30, 14, 1000), skill, 15},
      {"party member on the unnamed player", Cast(kAlly, kSelf, 0, 0, 14, 1000), "P[Ally] T[nobody] " + skill, 16},
      {"party member on an unknown target", Cast(kAlly, 99999, 0, 0, 14, 1000), "P[Ally] " + skill, 16},
      {"party member who is away", Cast(kCaster, kTarget, 0, 0, 14, 1000), "", 0},
      {"a stranger", Cast(kTarget, kSelf, 0, 0, 14, 1000), "", 0},
      {"an unknown caster", Cast(99999, kTarget, 0, 0, 14, 1000), "", 0},
      {"newer layout, loud", QuietCast(kSelf, kTarget, 14, 1000, 0), "T[Poring] " + skill, 15},
      {"newer layout, quiet", QuietCast(kSelf, kTarget, 14, 1000, 1), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearChat();
    Handle(c.packet);
    const auto lines = Lines();
    if (c.line.empty()) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, c.line);
    EXPECT_EQ(lines[0].colour, kYellowLine);
    EXPECT_EQ(lines[0].kind, c.kind);
  }
  // The quiet cast still showed everything else: the target's mark.
  EXPECT_FALSE(monster->Got(CAbleToMakeEffect::kMsgHoldB).empty());
}

TEST_F(SkillCastPackets, CastOnAnActorShowsCircleGaugeMarkAndShoutAndTurnsTheCaster) {
  WatchedActor* caster = Spawn(kCaster, 20, 22);
  WatchedActor* target = Spawn(kTarget, 26, 22);
  ASSERT_TRUE(caster && target);
  int effect = 0, state = 0;
  SessionQueries().GetSkillCastMotion(14, &effect, &state, 3, caster->GetDisplayJob());
  const float angleBefore = caster->m_angle;

  Handle(Pkt(0x013e).I32(kCaster).I32(kTarget).U16(0).U16(0).U16(14).I32(3).U32(1000).Finish());
  // The circle and the mark count 16 ms units (1000 / 16 = 62).
  EXPECT_EQ(caster->Got(CAbleToMakeEffect::kMsgHoldA), (Pairs{{effect, 62}}));
  EXPECT_EQ(caster->Got(kActorMsgChargeBar), (Pairs{{1000, 0}}));
  ASSERT_NE(caster->m_gaugeWnd, nullptr);
  EXPECT_EQ(caster->m_gaugeEndTime - caster->m_gaugeStartTime, 1000u);
  EXPECT_EQ(caster->Got(kActorMsgSetTarget), (Pairs{{kTarget, 0}}));
  EXPECT_EQ(target->Got(CAbleToMakeEffect::kMsgHoldB), (Pairs{{60, 62}}));
  EXPECT_NE(caster->m_angle, angleBefore);
  ASSERT_FALSE(caster->states.empty());
  EXPECT_EQ(caster->states.front(), state);
  EXPECT_TRUE(caster->Shouted(14));
  EXPECT_TRUE(Scopes().empty());

  // A registered cast effect is a pooled one at the caster instead of the circle.
  caster->log.clear();
  m_router.registered.insert(effect);
  Handle(Pkt(0x013e).I32(kCaster).I32(kTarget).U16(0).U16(0).U16(14).I32(3).U32(1000).Finish());
  EXPECT_TRUE(caster->Got(CAbleToMakeEffect::kMsgHoldA).empty());
  ASSERT_FALSE(m_router.pooled.empty());
  EXPECT_EQ(m_router.pooled.back(), (std::pair<int, int>{kCaster, effect}));
}

TEST_F(SkillCastPackets, CastAtACellPlacesAGroundMarkerForTheCastTime) {
  WatchedActor* caster = Spawn(kCaster);
  ASSERT_TRUE(caster);
  const uint32_t now = plat::GetTickMs();
  Handle(Cast(kCaster, 0, 25, 18, 85, 1500));
  auto scopes = Scopes();
  ASSERT_EQ(scopes.size(), 1u);
  EXPECT_EQ(scopes[0]->m_ownerId, kCaster);
  EXPECT_EQ(scopes[0]->m_cellX, 25);
  EXPECT_EQ(scopes[0]->m_cellY, 18);
  EXPECT_EQ(scopes[0]->m_endTime, now + 1500);
  EXPECT_EQ(scopes[0]->m_size, 13);  // skill 85: half-width 11, plus 2
  EXPECT_TRUE(caster->Got(kActorMsgSetTarget).empty());

  // A cell given as 0xffff is cell -1, not 65535.
  Handle(Cast(kCaster, 0, -1, 5, 85, 1500));
  scopes = Scopes();
  ASSERT_EQ(scopes.size(), 2u);
  EXPECT_EQ(scopes[1]->m_cellX, -1);
  EXPECT_EQ(scopes[1]->m_cellY, 5);
}

TEST_F(SkillCastPackets, GroundMarkerDrawsItsCellsAndTurns) {
  Handle(Cast(kSelf, 0, kStartX, kStartY, 11, 2000));  // skill 11: 5 x 5 cells
  const auto scopes = Scopes();
  ASSERT_EQ(scopes.size(), 1u);
  const C3dMatrix view = m_mode->m_view->GetViewMatrix();
  auto draw = [&] {
    scopes[0]->Render(view);
    std::vector<D3DTLVERTEX> vertices;
    for (const RecordedDraw& d : FlushRecordedDraws(m_recording->m_renderer, m_recording->m_device))
      vertices.insert(vertices.end(), d.vertices.begin(), d.vertices.end());
    return vertices;
  };
  const auto first = draw();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.size() % 25, 0u);
  EXPECT_EQ(first[0].color >> 24, 128u);  // unturned: half transparent
  const auto second = draw();
  ASSERT_EQ(second.size(), first.size());
  EXPECT_GT(second[0].color >> 24, 128u);  // the pulse follows the turn
  EXPECT_NE(second[0].tu, first[0].tu);
}

TEST_F(SkillCastPackets, CastTimeAndSkillDecideTheCastersExtras) {
  WatchedActor* caster = Spawn(kCaster, 20, 22);
  WatchedActor* target = Spawn(kTarget, 26, 22);
  ASSERT_TRUE(caster && target);

  // No cast time: only the line (none here), nothing on the actors.
  Handle(Cast(kCaster, kTarget, 0, 0, 14, 0));
  EXPECT_TRUE(caster->log.empty());
  EXPECT_TRUE(target->log.empty());
  EXPECT_TRUE(m_router.pooled.empty());
  // Skill 2564 with no cast time starts effect 1140 at the caster, then restarts it.
  Handle(Cast(kCaster, kTarget, 0, 0, 2564, 0));
  EXPECT_EQ(m_router.pooled, (std::vector<std::pair<int, int>>{{kCaster, 1140}}));
  Handle(Cast(kCaster, kTarget, 0, 0, 2564, 0));
  EXPECT_EQ(m_router.pooled.size(), 1u);
  EXPECT_EQ(m_router.restarted, (std::vector<std::pair<int, int>>{{kCaster, 1140}}));

  // Skills 57 and 62 hold the caster still: no circle, gauge or shout.
  caster->log.clear();
  const uint32_t now = plat::GetTickMs();
  Handle(Cast(kCaster, kTarget, 0, 0, 62, 800));
  EXPECT_TRUE(caster->Got(CAbleToMakeEffect::kMsgHoldA).empty());
  EXPECT_TRUE(caster->Got(kActorMsgChargeBar).empty());
  EXPECT_TRUE(caster->Got(kActorMsgTalk).empty());
  EXPECT_TRUE(caster->m_holdMotion);
  EXPECT_EQ(caster->m_holdUntil, now + 800);
  EXPECT_EQ(target->Got(CAbleToMakeEffect::kMsgHoldB), (Pairs{{60, 50}}));

  // Skill 268 holds its pose for the cast time and a second more.
  Handle(Cast(kCaster, kTarget, 0, 0, 268, 2000));
  EXPECT_EQ(caster->m_seqEndTime, plat::GetTickMs() + 3000);

  // Skill 2217 sets the caster's four orbs to 1.
  caster->log.clear();
  Handle(Cast(kCaster, kTarget, 0, 0, 2217, 500));
  EXPECT_EQ(caster->Got(CAbleToMakeEffect::kMsgForward143), (Pairs{{735, 1}, {737, 1}, {736, 1}, {738, 1}}));
}

TEST_F(SkillCastPackets, MonsterCasterPlaysItsTableActionInsteadOfShouting) {
  testsupport::WriteHostFile(m_dir.File("data/MonsterSkillInfo.xml"),
                             "<Monster_Action_Table><castbat><_193><action>3</action><loopType>0</loopType></_193>"
                             "</castbat></Monster_Action_Table>");
  SessionTalkTables().LoadXmlTables();
  WatchedActor* monster = SpawnMonster(kCaster);
  ASSERT_TRUE(monster);

  Handle(Cast(kCaster, 0, 22, 22, 193, 1500));
  EXPECT_EQ(monster->m_curAction, 16);  // (3 - 1) x 8
  EXPECT_TRUE(monster->Got(kActorMsgTalk).empty());
}

TEST_F(SkillCastPackets, CastCancelTakesTheCastingVisualsAwayAndEndsOthersWarningArea) {
  WatchedActor* caster = Spawn(kCaster);
  ASSERT_TRUE(caster);
  caster->SendMsg(nullptr, kActorMsgChargeBar, 2000, 0, 0, 0);
  ASSERT_NE(caster->m_gaugeWnd, nullptr);
  caster->log.clear();
  Handle(Pkt(0x01b9).I32(kCaster).Finish());
  EXPECT_EQ(caster->Codes(), (std::vector<int>{84, 87, 83}));
  EXPECT_EQ(caster->m_gaugeWnd, nullptr);
  EXPECT_EQ(m_router.stopped, (std::vector<std::pair<int, int>>{{kCaster, 1114}}));

  // The player: the same messages, and no warning area is touched.
  CPc* self = Self();
  ASSERT_TRUE(self);
  self->SendMsg(nullptr, CAbleToMakeEffect::kMsgHoldA, 54, 10, 0, 0);
  ASSERT_NE(self->m_heldEffectA, nullptr);
  Handle(Pkt(0x01b9).I32(kSelf).Finish());
  EXPECT_EQ(self->m_heldEffectA, nullptr);
  EXPECT_EQ(m_router.stopped.size(), 1u);

  // An actor not in view: nothing.
  Handle(Pkt(0x01b9).I32(4242).Finish());
  EXPECT_EQ(m_router.stopped.size(), 1u);
  EXPECT_EQ(m_mode->m_badLengthPacketCount, 0u);
}

TEST_F(SkillCastPackets, ShortCastingPacketsAreRefusedWhole) {
  WatchedActor* caster = Spawn(kCaster);
  ASSERT_TRUE(caster);
  for (Bytes bytes :
       {Cast(kCaster, 0, 1, 1, 14, 100), QuietCast(kCaster, 0, 14, 100, 0), Pkt(0x01b9).I32(kCaster).Finish()}) {
    bytes.pop_back();
    EXPECT_EQ(m_mode->DispatchPacket(bytes.data(), bytes.size()), CGameMode::DispatchResult::kBadLength);
  }
  EXPECT_TRUE(caster->log.empty());
  EXPECT_TRUE(Scopes().empty());
}

// --- Skill failures ---------------------------------------------------------

TEST_F(SkillCastPackets, FailureCausesGiveTheirRedSkillLines) {
  struct Case {
    const char* name;
    uint16_t skill;
    uint32_t value;
    uint8_t cause;
    bool switchOn;
    std::vector<std::string> lines;
  } cases[] = {
      {"basic skill, value 3", 1, 3, 0, true, {"m162"}},
      {"basic skill, value 7", 1, 7, 0, true, {"m383", "m1304"}},
      {"basic skill, value 8", 1, 8, 0, false, {"m1304"}},
      {"basic skill, value 9", 1, 9, 0, true, {}},
      {"skill 27", 27, 0, 0, false, {"m214"}},
      {"any skill, switch off", 12, 0, 0, false, {}},
      {"any skill, switch on", 12, 0, 0, true, {"m204"}},
      {"plain cause 1", 5, 0, 1, false, {"m202"}},
      {"plain cause 25", 5, 0, 25, false, {"m1864"}},
      {"plain cause 89", 5, 0, 89, false, {"m2982"}},
      {"skill name, switch on", 14, 0, 4, true, {"F[" + Skill(14) + "]"}},
      {"skill name, switch off", 14, 0, 4, false, {}},
      {"orbs, switch off", 2219, 0, 10, false, {}},
      {"orbs, switch on", 2219, 0, 10, true, {"m285"}},
      {"item count",
       5,
       3u | (512u << 16),
       71,
       false,
       {"I[" +
        [] {
          CItemData item;
          item.SetItemId(512);
          return item.GetItemName();
        }() +
        "]x3"}},
      {"named skill", 5, 14, 73, false, {"K[" + Skill(14) + "]"}},
      {"no skill named", 5, 0, 73, false, {"m1560"}},
      {"a number", 5, 250, 74, false, {"N[250]"}},
      {"cause 78, value 13", 5, 13, 78, false, {"m1692"}},
      {"cause 78, value 12", 5, 12, 78, false, {}},
      {"cause 85 with a value", 5, 7, 85, false, {"Q[7]"}},
      {"cause 85 without", 5, 0, 85, false, {"m2552"}},
      {"the value is the text", 5, 777, 86, false, {"m777"}},
      {"the value is past the table", 5, 99999, 86, false, {"NO MSG : 99999"}},
      {"the value is past the table, read signed", 5, 0xFFFFFFFEu, 86, false, {"NO MSG : -2"}},
      {"cause 92", 5, 42, 92, false, {"C[42]"}},
      {"causes without a line", 5, 0, 38, true, {}},
      {"cause 93", 5, 0, 93, true, {}},
      {"cause 255", 5, 0, 255, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearChat();
    g_commandSwitches.skillFail = c.switchOn ? 1 : 0;
    Handle(Fail(c.skill, c.value, 0, c.cause));
    EXPECT_EQ(Texts(), c.lines);
    for (const UIPendingChatLine& line : Lines()) {
      EXPECT_EQ(line.colour, kRedLine);
      EXPECT_EQ(line.kind, 10);
    }
  }
}

TEST_F(SkillCastPackets, FailureClearsTheHoldAndStopsWhenTheSkillSucceeded) {
  CPc* self = Self();
  ASSERT_TRUE(self);
  self->m_held = 1;
  Handle(Fail(5, 0, 1, 1));
  EXPECT_EQ(self->m_held, 0);
  EXPECT_TRUE(Lines().empty());

  // Cause 0 raises the chat window first, even when no line follows.
  g_commandSwitches.skillFail = 0;
  Handle(Fail(12, 0, 0, 0));
  EXPECT_TRUE(Lines().empty());
  EXPECT_NE(UIWindowMgr::GetInstance()->GetWindow(kWndChat), nullptr);

  // The basic skill's value 1 lets the next emotion go.
  m_mode->PendingRequests().m_bEmotionPending = 1;
  Handle(Fail(1, 1, 0, 0));
  EXPECT_EQ(m_mode->PendingRequests().m_bEmotionPending, 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"m160"}));
}

TEST_F(SkillCastPackets, OrbSkillFailureTellsThePlayersFourOrbsEvenWithTheSwitchOff) {
  CPc* self = Self();
  ASSERT_TRUE(self);
  g_commandSwitches.skillFail = 0;
  std::vector<int> told;
  for (int orb : {735, 736, 737, 738}) ASSERT_NE(self->LaunchEffect(orb), nullptr);
  Handle(Fail(2219, 0, 0, 10));
  for (FakeObjectEffect* effect : m_router.made)
    for (const auto& [msg, p1] : effect->m_messages)
      if (msg == CAbleToMakeEffect::kMsgForward143) told.push_back(static_cast<int>(p1));
  EXPECT_EQ(told, (std::vector<int>{735, 736, 737, 738}));
  EXPECT_TRUE(Lines().empty());
}

// --- Skills on cells and warning areas ---------------------------------------

TEST_F(SkillCastPackets, GroundSkillGivesTheRecordToTheSourceShoutsAndPlaysAtTheCell) {
  WatchedActor* caster = Spawn(kCaster);
  ASSERT_TRUE(caster);
  Handle(Ground(2518, kCaster, 5, 25, 19));
  ASSERT_EQ(caster->groundRecords.size(), 1u);
  const GroundSkillRecord& r = caster->groundRecords[0];
  EXPECT_EQ((std::vector<int>{r.skillId, r.unused1, r.cellX, r.cellY, r.level}),
            (std::vector<int>{2518, 777, 25, 19, 5}));
  EXPECT_TRUE(caster->Shouted(2518));
  EXPECT_EQ(Launchers(), 3u);  // 886, 885 and 899 at the cell
  const std::vector<int> made = m_router.MadeIds();
  EXPECT_NE(std::find(made.begin(), made.end(), 886), made.end());

  // A negative cell is read as signed; a negative level keeps the shout quiet.
  caster->log.clear();
  caster->groundRecords.clear();
  Handle(Ground(541, kCaster, -1, -2, 7));
  ASSERT_EQ(caster->groundRecords.size(), 1u);
  EXPECT_EQ(caster->groundRecords[0].cellX, -2);
  EXPECT_EQ(caster->groundRecords[0].level, -1);
  EXPECT_FALSE(caster->Shouted(541));
  EXPECT_EQ(Launchers(), 4u);

  // From an unknown source the cell's effects still play.
  Handle(Ground(2483, 4242, 1, 25, 19));
  EXPECT_EQ(Launchers(), 5u);
}

TEST_F(SkillCastPackets, ArrowVolleyCoversTheNineCellsOnlyFromAKnownSource) {
  WatchedActor* caster = Spawn(kCaster);
  ASSERT_TRUE(caster);
  Handle(Ground(47, 4242, 3, 25, 19));
  EXPECT_EQ(CountOf<CArrowEffect>(), 0u);
  Handle(Ground(47, kCaster, 3, 25, 19));
  EXPECT_EQ(CountOf<CArrowEffect>(), 9u);
}

TEST_F(SkillCastPackets, MonsterGroundSkillsShowTheirOwnVisualsWithoutAShout) {
  WatchedActor* monster = SpawnMonster(kCaster);
  WatchedActor* character = Spawn(kTarget, 26, 22);
  ASSERT_TRUE(monster && character);
  Handle(Ground(736, kCaster, 1, 25, 19));
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{886, 922}));  // on the monster, at the cell
  EXPECT_EQ(Launchers(), 1u);
  EXPECT_FALSE(monster->Shouted(736));
  EXPECT_EQ(monster->groundRecords.size(), 1u);

  m_router.made.clear();
  Handle(Ground(712, kCaster, 1, 25, 19));
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{409}));
  Handle(Ground(712, kTarget, 1, 25, 19));
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{409}));
  EXPECT_TRUE(character->Shouted(712));
}

TEST_F(SkillCastPackets, WarningAreaMarksTheRectangleAroundTheCell) {
  WatchedActor* actor = Spawn(kCaster);
  ASSERT_TRUE(actor);
  // Without the scale function nothing shows.
  Handle(Warning(kCaster, 1, 1, 100, 100, 2500));
  EXPECT_TRUE(m_router.pooled.empty());
  Lua("function GetSkillScale(skill, level) if skill == 1 then return 3, 3 end "
      "if skill == 2 then return 4, 4 end if skill == 3 then return 0, 5 end "
      "if skill == 4 then return 100000, 100000 end return -1, -1 end");
  // The cells the planes lie on, from their points.
  auto cells = [this] {
    std::set<std::pair<int, int>> out;
    for (const C3dVector& p : m_router.planes) {
      int x = 0, y = 0;
      m_mode->WorldToCell(p.x, p.z, &x, &y);
      out.insert({x, y});
    }
    return out;
  };
  auto span = [](const std::set<std::pair<int, int>>& cells) {
    int lowX = 1 << 20, highX = -(1 << 20), lowY = lowX, highY = highX;
    for (const auto& [x, y] : cells) {
      lowX = std::min(lowX, x), highX = std::max(highX, x), lowY = std::min(lowY, y), highY = std::max(highY, y);
    }
    return std::vector<int>{lowX, highX, lowY, highY};
  };

  const uint32_t now = plat::GetTickMs();
  Handle(Warning(kCaster, 1, 1, 100, 100, 2500));
  EXPECT_EQ(m_router.pooled, (std::vector<std::pair<int, int>>{{kCaster, 1114}}));
  EXPECT_EQ(m_router.planes.size(), 9u);
  EXPECT_EQ(cells().size(), 9u);
  EXPECT_EQ(span(cells()), (std::vector<int>{99, 101, 99, 101}));
  EXPECT_EQ(m_router.planeEndTime, now + 2500);

  m_router.planes.clear();
  Handle(Warning(kCaster, 2, 1, 100, 100, 2500));
  EXPECT_EQ(span(cells()), (std::vector<int>{98, 101, 98, 101}));

  // No columns, or counts below 0: the effect starts with no plane. The
  // player or an actor not in view: nothing at all.
  m_router.planes.clear();
  m_router.pooled.clear();
  Handle(Join({Warning(kCaster, 3, 1, 100, 100, 2500), Warning(kCaster, 9, 1, 100, 100, 2500),
               Warning(kSelf, 1, 1, 100, 100, 2500), Warning(4242, 1, 1, 100, 100, 2500)}));
  EXPECT_EQ(m_router.pooled, (std::vector<std::pair<int, int>>{{kCaster, 1114}, {kCaster, 1114}}));
  EXPECT_TRUE(m_router.planes.empty());

  // A table entry far too large is held to a bounded square.
  Handle(Warning(kCaster, 4, 1, 100, 100, 2500));
  EXPECT_EQ(m_router.planes.size(), 64u * 64u);
}

// The same packet with the real pooled effects behind the router: the
// warning squares lie on the cells and draw until the packet's time is up.
// (The router forwards as the client's does; the client's own router would
// bring the real object effects into a binary whose fixtures fake them.)
class PooledRouter : public StepRouter {
 public:
  CEffect* LaunchPooled(int ownerId, int effectId, float x, float y, float z, int targetId, int param,
                        int reuse) override {
    return CEffectMgr::GetInstance()->LaunchEffect(ownerId, effectId, x, y, z, targetId, param, reuse != 0);
  }
  void AddWarningPlane(CEffect* effect, float x, float y, float z, uint32_t endTime) override {
    if (auto* area = dynamic_cast<CWarningPlaneEffect*>(effect)) {
      area->AddPlane(x, y, z);
      area->SetEndTime(endTime);
    }
  }
  void SetWarningEndTime(CEffect* effect, uint32_t endTime) override {
    if (auto* area = dynamic_cast<CWarningPlaneEffect*>(effect)) area->SetEndTime(endTime);
  }
};

class WarningAreaDrawn : public SkillCastPackets {
 protected:
  void SetUp() override {
    SkillCastPackets::SetUp();
    SessionOptions().m_isEffectOn = 1;
    Lua("function GetTableSizeForC(name) return 0 end function IsForceRenderEffect(id) return false end "
        "function GetNpcLocationRadius() return 0 end "
        "function GetSkillScale(skill, level) if skill == 3 then return 0, 5 end return 3, 2 end");
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    SetEffectRouter(&m_pooledRouter);
  }
  void TearDown() override {
    SetEffectRouter(&m_router);
    CEffectMgr::DestroyInstance();
    CEffectMemoryMgr::DestroyInstance();
    SkillCastPackets::TearDown();
  }
  size_t DrawnQuads() {
    CEffectMgr::GetInstance()->RenderAll();
    size_t n = 0;
    for (const RecordedDraw& d : FlushRecordedDraws(m_recording->m_renderer, m_recording->m_device))
      n += d.vertices.size() / 4;
    return n;
  }
  PooledRouter m_pooledRouter;
};

TEST_F(WarningAreaDrawn, TheWarningPacketLaysOneDrawnSquarePerCellUntilItsTime) {
  ASSERT_TRUE(Spawn(kCaster));
  const uint32_t now = plat::GetTickMs();
  Handle(Warning(kCaster, 1, 1, 22, 22, 2500));
  auto* area = dynamic_cast<CWarningPlaneEffect*>(CEffectMgr::GetInstance()->FindEffect(kCaster, 1114));
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->GetPlanes().size(), 6u);
  EXPECT_EQ(area->m_endTime, now + 2500);
  std::set<std::pair<int, int>> cells;
  for (const CParticle* p : area->GetPlanes()) {
    int x = 0, y = 0;
    m_mode->WorldToCell(p->m_pos.x, p->m_pos.z, &x, &y);
    cells.insert({x, y});
  }
  EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{21, 21}, {22, 21}, {23, 21}, {21, 22}, {22, 22}, {23, 22}}));

  CEffectMgr::GetInstance()->ProcessAll();
  EXPECT_EQ(DrawnQuads(), 6u);
  m_clock->Advance(2501);
  CEffectMgr::GetInstance()->ProcessAll();
  EXPECT_EQ(CEffectMgr::GetInstance()->FindEffect(kCaster, 1114), nullptr);
  EXPECT_EQ(DrawnQuads(), 0u);
}

TEST_F(WarningAreaDrawn, AnAreaOfNoCellsStillEndsAtItsTime) {
  ASSERT_TRUE(Spawn(kCaster));
  Handle(Warning(kCaster, 3, 1, 100, 100, 1000));
  auto* area = dynamic_cast<CWarningPlaneEffect*>(CEffectMgr::GetInstance()->FindEffect(kCaster, 1114));
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->GetPlanes().empty());
  m_clock->Advance(1001);
  CEffectMgr::GetInstance()->ProcessAll();
  EXPECT_EQ(CEffectMgr::GetInstance()->FindEffect(kCaster, 1114), nullptr);
}

TEST_F(SkillCastPackets, ShortGroundPacketsAreRefusedWhole) {
  WatchedActor* caster = Spawn(kCaster);
  ASSERT_TRUE(caster);
  for (Bytes bytes : {Ground(2518, kCaster, 1, 25, 19), Warning(kCaster, 1, 1, 100, 100, 10)}) {
    bytes.pop_back();
    EXPECT_EQ(m_mode->DispatchPacket(bytes.data(), bytes.size()), CGameMode::DispatchResult::kBadLength);
  }
  EXPECT_TRUE(caster->log.empty());
  EXPECT_EQ(Launchers(), 0u);
}

// --- Extreme values ---------------------------------------------------------

TEST_F(SkillCastPackets, ExtremeFieldValuesAreHandledWithoutHarm) {
  Lua("function GetSkillScale(skill, level) return 2147483647, -2147483647 end");
  WatchedActor* caster = Spawn(kCaster);
  WatchedActor* target = Spawn(kTarget, 26, 22);
  ASSERT_TRUE(caster && target);
  std::vector<Bytes> packets = {
      Cast(kCaster, kTarget, -1, -1, 0xFFFF, 0xFFFFFFFF),     Cast(kCaster, 0, -32768, 32767, 268, 0xFFFFFFFF),
      Cast(kCaster, kCaster, 0, 0, 2217, 0xFFFFFFFF),         Cast(-1, -1, -1, -1, 0xFFFF, 0xFFFFFFFF),
      QuietCast(kCaster, kTarget, 2259, 0xFFFFFFFF, 0xFF),    Pkt(0x01b9).I32(-1).Finish(),
      Ground(0xFFFF, kCaster, -32768, -32768, 32767),         Ground(47, kCaster, 32767, 32767, -32768),
      Warning(kCaster, 0xFFFF, -1, -32768, 32767, 0xFFFFFFFF)};
  for (int cause = 0; cause < 256; ++cause)
    packets.push_back(Fail(cause % 2 ? 0xFFFF : 1, 0xFFFFFFFF, 0, static_cast<uint8_t>(cause)));
  const uint32_t before = m_mode->m_packetCount;
  for (const Bytes& p : packets) Handle(p);
  EXPECT_EQ(m_mode->m_packetCount - before, packets.size());
  EXPECT_EQ(m_mode->m_unhandledPacketCount, 0u);
  EXPECT_EQ(m_mode->m_badLengthPacketCount, 0u);
  EXPECT_TRUE(m_router.planes.empty());  // no rows: no planes however wide
}

// --- Sounds -------------------------------------------------------------------

// The waves the skills ask for (none is found: each request is counted).
class SkillCastSounds : public SkillCastPackets {
 protected:
  void SetUp() override {
    SkillCastPackets::SetUp();
    m_sound.emplace();
    ASSERT_TRUE(m_sound->created);
  }
  void TearDown() override {
    m_sound.reset();
    SkillCastPackets::TearDown();
  }
  std::optional<soundtest::ScopedTableSound> m_sound;
  std::map<std::string, int>& Requests() { return m_sound->source.requests; }
};

TEST_F(SkillCastSounds, CellSkillsAndCastsPlayTheirWavesWithOrWithoutTheirSource) {
  WatchedActor* monster = SpawnMonster(kTarget);
  WatchedActor* character = Spawn(kCaster, 24, 22);
  ASSERT_TRUE(monster && character);
  const std::string psychic = "effect\\S\xBB\xE7\xC0\xCC\xC5\xB1\xBF\xFE\xC0\xCC\xBA\xEA.wav";
  const std::string thorns = "effect\\G\xB0\xA1\xBD\xC3\xB3\xAA\xB9\xAB\xB5\xA3.wav";
  struct Case {
    const char* name;
    Bytes packet;
    std::vector<std::string> waves;
    bool shakes;
  } cases[] = {
      {"basilica", Ground(362, kCaster, 1, 25, 19), {"effect\\\xB9\xD9\xBD\xC7\xB8\xAE\xC4\xAB.wav"}, false},
      {"gospel", Ground(369, kCaster, 1, 25, 19), {"effect\\\xB0\xA1\xBD\xBA\xC6\xE7.wav"}, false},
      {"psychic wave of a monster", Ground(736, kTarget, 1, 25, 19), {psychic}, false},
      {"psychic wave from nobody", Ground(2449, 4242, 1, 25, 19), {psychic}, false},
      {"cloud kill", Ground(739, kCaster, 1, 25, 19), {"effect\\S\xC5\xAC\xB6\xF3\xBF\xEC\xB5\xE5\xC5\xB3.wav"}, false},
      {"panic", Ground(2301, kCaster, 1, 25, 19), {"effect\\chaospanic.wav"}, false},
      {"overbrand", Ground(2317, kCaster, 1, 25, 19), {"effect\\LG_OVERBRAND.wav"}, false},
      {"invisibility from nobody", Ground(2417, 4242, 1, 25, 19), {}, false},
      {"invisibility", Ground(2417, kCaster, 1, 25, 19), {"effect\\invisibility.wav"}, true},
      {"lullaby",
       Ground(2422, kCaster, 1, 25, 19),
       {"effect\\\xBE\xC8\xBD\xC4\xC0\xC7\xC0\xDA\xC0\xE5\xB0\xA1.wav"},
       false},
      {"thorn trap", Ground(2483, 4242, 1, 25, 19), {thorns}, false},
      {"riding lightning", Ground(2518, kCaster, 1, 25, 19), {"effect\\SR_RIDEINLIGHTNING.wav"}, false},
      {"a monster's other cell skill", Ground(362, kTarget, 1, 25, 19), {}, false},
      {"healing cast", Cast(kCaster, kTarget, 0, 0, 2464, 500), {"_heal_effect.wav"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Requests().clear();
    m_mode->m_view->m_quakeOn = 0;
    Handle(c.packet);
    std::vector<std::string> asked;
    for (const auto& [name, count] : Requests())
      if (name.find("effect") == 0 || name == "_heal_effect.wav") asked.push_back(name);
    EXPECT_EQ(asked, c.waves);
    EXPECT_EQ(m_mode->m_view->m_quakeOn != 0, c.shakes);
  }
}

}  // namespace
