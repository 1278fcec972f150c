// The companion AI host: the script's state, its load and its throttled
// calls, and the C functions the script sees. The functions raise no Lua
// error but the end of the step's time (from a frame with nothing left to
// destroy): an argument of the wrong type makes the call do nothing.

#include "world/mercenary_ai.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "3dlib/world.h"
#include "net/tolv_connection.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/host_file.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "session/guild_data.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "session/session_skills.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/skill_data.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"

namespace {

using HW = CSessionCompanions::HomunSlot;
using MW = CSessionCompanions::MercSlot;

constexpr char kErrorCaption[] = "AI.lua error";
constexpr char kNoErrorText[] = "(error object is not a string)";
constexpr int kNone = -1;
constexpr int kMaxMoveCells = 24;
constexpr uint32_t kPerformMs = 3000;
constexpr int kCommandPerform = 29;
constexpr int kMsgTargetRefused = 3286;
constexpr int kMsgCellRefused = 3287;
constexpr int kRequestSkillOnActor = 69;
constexpr int kRequestSkillOnCell = 70;
constexpr int kRequestSkillDone = 26;
constexpr uint16_t kPacketMove = 0x0232;
constexpr uint16_t kPacketAttack = 0x0233;
constexpr uint16_t kPacketToOwner = 0x0234;
// The garbage the collector lets gather before a cycle, in KB, unless twice
// the live data is more. A script's live data is a few dozen KB, mostly the
// standard library, and every cycle marks all of it again: with Lua's own
// threshold (twice the live data) the few bytes a step leaves (the table of
// GetMsg) start a cycle every few hundred steps, and the collector costs a
// step more than the script does.
constexpr int kGarbageFloorKb = 256;
constexpr int kDefaultGcPause = 200;

// The last attack requests of the homunculus and the mercenary (one per
// attack interval), kept for the process as the script hosts come and go.
plat::TickStamp g_lastHomunAttack;
plat::TickStamp g_lastMercAttack;

// --- The world as the script sees it.

CGameModeState* Mode() { return GetGameModeState(); }
CWorld* World() { return Mode() ? Mode()->m_world : nullptr; }
uint32_t AccountId() { return static_cast<uint32_t>(SessionStatus().m_accountId); }

CGameActor* Player() {
  CWorld* world = World();
  return world ? world->GetPlayer<CGameActor>() : nullptr;
}

// The player's actor for the account id, else the world's actor of the id.
CGameActor* ActorOf(uint32_t id) {
  CWorld* world = World();
  if (!world) return nullptr;
  return id == AccountId() ? world->GetPlayer<CGameActor>() : world->GetGameActor(id);
}

bool IsHidden(const CGameActor& actor) {
  return CSessionIds::IsBodyStateBit6(static_cast<int32_t>(actor.m_options)) ||
         CSessionIds::IsBodyStateBit1(static_cast<int32_t>(actor.m_options)) ||
         CSessionIds::IsBodyStateBit2(static_cast<int32_t>(actor.m_options));
}

bool IsHomunId(uint32_t id) { return SessionCompanions().IsHomunActor(static_cast<int>(id)); }
bool IsMercId(uint32_t id) { return SessionCompanions().IsMercActor(static_cast<int>(id)); }
bool IsCompanionId(uint32_t id) { return IsHomunId(id) || IsMercId(id); }

struct Cell {
  int x = kNone, y = kNone;
};

Cell CellOf(const CGameActor& actor) {
  Cell c;
  const C3dVector pos = actor.GetPos();
  Mode()->WorldToCell(pos.x, pos.z, &c.x, &c.y);
  return c;
}

bool StandsWalksOrIsHit(const CGameActor& actor) {
  return actor.m_state == CGameActor::kStateStand || actor.m_state == CGameActor::kStateWalk ||
         actor.m_state == CGameActor::kStateHit;
}

bool IsCompanionSkill(int skillId) { return CSessionIds::IsHomunSkill(skillId) || CSessionIds::IsMercSkill(skillId); }

void RedLine(int msg) { ShowChatLine(GetMsgStr(msg), kChatRed); }

void SendToServer(plat::ByteWriter& packet) {
  std::vector<uint8_t> bytes = packet.Data();
  CTolvConnection::GetInstance()->SendPacket(static_cast<int>(bytes.size()), bytes.data());
}

// --- Arguments. A number must be a number (no text coerced) and a whole
// value a 32-bit word can hold; anything else refuses the call.

bool NumberArg(lua_State* L, int index, double* out) {
  if (lua_type(L, index) != LUA_TNUMBER) return false;
  const double v = lua_tonumber(L, index);
  if (!std::isfinite(v) || v < -4294967296.0 || v > 4294967296.0) return false;
  *out = v;
  return true;
}

bool IntArg(lua_State* L, int index, int* out) {
  double v = 0;
  if (!NumberArg(L, index, &v)) return false;
  *out = static_cast<int>(static_cast<int64_t>(v));
  return true;
}

// Actor ids come as unsigned numbers; negative ones wrap as the server's words do.
bool IdArg(lua_State* L, int index, uint32_t* out) {
  double v = 0;
  if (!NumberArg(L, index, &v)) return false;
  *out = static_cast<uint32_t>(static_cast<int64_t>(v));
  return true;
}

CMercenaryAI& Host(lua_State* L) { return *static_cast<CMercenaryAI*>(lua_touserdata(L, lua_upvalueindex(1))); }

int PushNumbers(lua_State* L, std::initializer_list<double> values) {
  for (double v : values) lua_pushnumber(L, v);
  return static_cast<int>(values.size());
}

// --- The work a call counts toward the step's clock (ScriptSandbox::Count):
// a host call looks at the world, so even a quick one is worth a look at
// the clock every few dozen calls.
constexpr size_t kHostCallWork = 1024;
// Asking whether a cell can be walked, or searching one near it: a path
// search (its fixed pool of nodes) and up to a map's side of cells.
constexpr size_t kCellSearchWork = 16u << 10;
// Writing a trace line: opening the file, and the cut of a full one.
constexpr size_t kTraceFileWork = 16u << 10;

void Charge(lua_State* L, size_t work) { companion_ai::ScriptSandbox::Of(L).Charge(L, work); }

// The walkable cell at or near (x, y) as Move and GetV 13 take it, with the
// search counted.
bool WalkableCellAtOrNear(lua_State* L, int* x, int* y) {
  Charge(L, kCellSearchWork);
  if (Mode()->IsWalkableCell(*x, *y)) return true;
  Charge(L, kCellSearchWork);
  return Mode()->FindWalkableCellNear(x, y);
}

// --- The functions of the script.

int LuaGetActors(lua_State* L) {
  CWorld* world = World();
  const size_t count = world ? world->Actors().size() : 0;
  Charge(L, count);
  lua_createtable(L, static_cast<int>(count + 1), 0);
  int n = 0;
  if (world)
    for (const CGameObject* actor : world->Actors()) {
      lua_pushnumber(L, actor->GetServerId());
      lua_rawseti(L, -2, ++n);
    }
  lua_pushnumber(L, AccountId());
  lua_rawseti(L, -2, ++n);
  return 1;
}

int LuaTrace(lua_State*) { return 0; }

int LuaGetTick(lua_State* L) { return PushNumbers(L, {static_cast<double>(plat::GetTickMs())}); }

// Remembers the text and writes its trace line, the text cut to what the
// file may hold; nothing when it equals the text traced last.
void WriteTrace(CMercenaryAI& ai, std::string_view text) {
  if (text == ai.m_lastTrace) return;
  ai.m_lastTrace = text;
  const plat::LocalTime t = plat::GetLocalTime();
  // "%d년 %d월 %d일 %d시 %d분 %d초 " in the service code page.
  std::string line = std::to_string(t.year) + "\xB3\xE2 " + std::to_string(t.month) + "\xBF\xF9 " +
                     std::to_string(t.day) + "\xC0\xCF " + std::to_string(t.hour) + "\xBD\xC3 " +
                     std::to_string(t.minute) + "\xBA\xD0 " + std::to_string(t.second) + "\xC3\xCA ";
  constexpr char kEnd[] = "\r\n";
  const auto room = static_cast<size_t>(CMercenaryAI::kTraceFileLimit) - line.size() - (sizeof kEnd - 1);
  const std::string kept = CutTextToBytes(text, room);
  TOLV_LOG(kDebug, "ai", "%s", kept.c_str());
  line += kept;
  line += kEnd;
  companion_ai::AppendTraceLine(companion_ai::TraceFilePath(), line, CMercenaryAI::kTraceFileLimit);
}

int LuaTraceAI(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING || !Mode() || !Mode()->IsAITraceOn()) return 0;
  size_t size = 0;
  const char* data = lua_tolstring(L, 1, &size);
  // Comparing and copying the text go by its length, and so does writing
  // it (the cut of a full file comes once per half a file of lines).
  Charge(L, 2 * size + kTraceFileWork);
  WriteTrace(Host(L), std::string_view(data, size));
  return 0;
}

// The work of laying out one chat line, besides its bytes.
constexpr size_t kChatLineWork = 4096;

// Shows the start of the text as a chat line (the step's first only),
// unless the step's time is over: true when it is.
bool ShowTraceValue(lua_State* L, const char* text, size_t size) {
  if (!Host(L).TakeSendSlot(CMercenaryAI::kLineTraceValue)) return false;
  const std::string shown = CutTextToBytes(std::string_view(text, size), CMercenaryAI::kMaxShownText);
  if (companion_ai::ScriptSandbox::Of(L).Count(shown.size() + kChatLineWork)) return true;
  ShowChatLine(shown, kChatYellow);
  return false;
}

int LuaTraceValue(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) return 0;
  size_t size = 0;
  const char* text = lua_tolstring(L, 1, &size);
  if (ShowTraceValue(L, text, size)) companion_ai::ScriptSandbox::Of(L).Expire(L);
  lua_pushvalue(L, 1);
  return 1;
}

int LuaMoveToOwner(lua_State* L) {
  uint32_t id = 0;
  if (!IdArg(L, 1, &id) || !IsCompanionId(id) || !ActorOf(id)) return 0;
  if (!Host(L).TakeSendSlot(CMercenaryAI::kSendToOwner)) return 0;
  plat::ByteWriter packet;
  packet.U16(kPacketToOwner);
  packet.U32(id);
  SendToServer(packet);
  return 0;
}

int LuaMove(lua_State* L) {
  uint32_t id = 0;
  int x = 0, y = 0;
  if (!IdArg(L, 1, &id) || !IntArg(L, 2, &x) || !IntArg(L, 3, &y) || !IsCompanionId(id)) return 0;
  const CGameActor* actor = ActorOf(id);
  // A move has gone out in this step: no cell is searched for another.
  if (!actor || Host(L).SlotTaken(CMercenaryAI::kSendMove)) return 0;
  if (!WalkableCellAtOrNear(L, &x, &y)) return 0;
  const Cell c = CellOf(*actor);
  if (std::abs(x - c.x) + std::abs(y - c.y) > kMaxMoveCells) return 0;
  if (!Host(L).TakeSendSlot(CMercenaryAI::kSendMove)) return 0;
  uint8_t packed[3] = {};
  CGameModeState::PackCellPosition(x, y, 0, packed);
  plat::ByteWriter packet;
  packet.U16(kPacketMove);
  packet.U32(id);
  for (uint8_t b : packed) packet.U8(b);
  SendToServer(packet);
  return 0;
}

// The command slots of the companion: 0 the homunculus's, 1 the mercenary's;
// -1 for any other id.
int CommandSlot(uint32_t id) { return IsHomunId(id) ? 0 : IsMercId(id) ? 1 : -1; }

// The answer "no command" ({0}), the step's usual one: one table of the
// state (the second upvalue of GetMsg and GetResMsg) handed out again instead
// of a new table every step, which would leave garbage each step. Its first
// value is set again at every answer; when a script has made its list
// longer (values a reader could take for a command's) or given it a
// metatable, a new table takes its place, so the answer reads as {0}.
int PushNoCommand(lua_State* L) {
  // The table is pushed first: a stack index is found quicker than an up-value's.
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_pushnumber(L, 0);
  lua_rawseti(L, -2, 1);
  if (lua_objlen(L, -1) == 1 && !lua_getmetatable(L, -1)) return 1;
  lua_settop(L, 0);
  lua_createtable(L, 1, 0);
  lua_pushnumber(L, 0);
  lua_rawseti(L, -2, 1);
  lua_pushvalue(L, -1);
  lua_replace(L, lua_upvalueindex(2));
  return 1;
}

int ReadCommand(lua_State* L, bool reserved) {
  uint32_t id = 0;
  if (!IdArg(L, 1, &id)) return 0;
  const int slot = CommandSlot(id);
  CGameActor* actor = slot < 0 ? nullptr : ActorOf(id);
  if (!actor) return 0;
  AIMsgRecord* stored = reserved ? actor->GetAIResMsg(slot) : actor->GetAIMsg(slot);
  if (!stored) return 0;
  if (stored->words[0] == 0) return PushNoCommand(L);
  AIMsgRecord record = *stored;
  const int32_t* w = record.words;  // type, a1 .. a5
  // The mercenary obeys any target; the homunculus only those it may act on.
  const bool targeted = w[0] == 3 || w[0] == 4 || w[0] == 7 || w[0] == 8;
  const bool passes = slot == 1 || !targeted || companion_ai::PassesTargetFilter(static_cast<uint32_t>(w[5]));
  double values[6] = {static_cast<double>(w[0])};
  int count = 1;
  const auto add = [&](double v) { values[count++] = v; };
  switch (w[0]) {
    case 1:
    case 5:
      add(w[1]), add(w[2]);
      break;
    case 3:
      if (!passes) RedLine(kMsgTargetRefused);
      add(passes ? w[5] : 0);
      break;
    case 4:
      if (!passes) RedLine(kMsgCellRefused);
      add(passes ? w[1] : 0), add(passes ? w[2] : 0);
      break;
    case 7:
      if (!passes) RedLine(kMsgTargetRefused);
      for (int i : {3, 4, 5}) add(passes ? w[i] : 0);
      break;
    case 8:
      if (!passes) RedLine(kMsgCellRefused);
      for (int i : {3, 4, 1, 2}) add(passes ? w[i] : 0);
      break;
    default:
      break;
  }
  // Each command is told once.
  record.words[0] = 0;
  if (reserved)
    actor->SetAIResMsg(record, slot);
  else
    actor->SetAIMsg(record, slot);
  lua_createtable(L, count, 0);
  for (int i = 0; i < count; ++i) {
    lua_pushnumber(L, values[i]);
    lua_rawseti(L, -2, i + 1);
  }
  return 1;
}

int LuaGetMsg(lua_State* L) { return ReadCommand(L, false); }
int LuaGetResMsg(lua_State* L) { return ReadCommand(L, true); }

int LuaIsMonster(lua_State* L) {
  uint32_t id = 0;
  if (!IdArg(L, 1, &id)) return 0;
  CWorld* world = World();
  const CGameActor* actor = world ? world->GetGameActor(id) : nullptr;
  bool enemy = false;
  if (actor && !IsHidden(*actor)) {
    const int job = actor->GetDisplayJob();
    const int kind = actor->m_objectType;
    const bool monsterClass = (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999);
    if (monsterClass) {
      enemy = kind != CGameActor::kKindPet && kind != CGameActor::kKindMerc && kind != CGameActor::kKindCompanion4;
    } else if (CGameActor::IsPcJob(job)) {
      if (world->m_pvpFlag || world->m_pvpFlag2) {
        enemy = !SessionSocial().IsPartyMember(static_cast<int>(id), true);
      } else if (world->m_guildWarFlag) {
        const CGameActor* player = Player();
        enemy = player && actor->GetGuildId() != player->GetGuildId();
      }
    }
  }
  return PushNumbers(L, {enemy ? 1.0 : 0.0});
}

// Moves the target cell toward the companion by the skill's range (where the
// companion stands to use it), kept on a walkable cell.
void StepIntoSkillRange(lua_State* L, int kind, uint32_t target, int skillId, int level, Cell& cell) {
  if (target == AccountId() || SessionCompanions().IsOwnCompanionActor(static_cast<int>(target))) return;
  const int companionId =
      kind == CMercenaryAI::kKindHomun ? SessionCompanions().m_homunId : SessionCompanions().m_mercId;
  const CGameActor* companion = ActorOf(static_cast<uint32_t>(companionId));
  const int range = Mode()->GetSkillRange(skillId, level);
  if (!companion || range <= 0) return;
  const Cell own = CellOf(*companion);
  const double dx = own.x - cell.x, dy = own.y - cell.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return;
  // Along the unit vector toward the companion in both axes: an angle taken
  // from the x part alone loses the sign of y and would step away from a
  // companion standing on the larger-y side.
  cell.x = static_cast<int>(std::trunc(cell.x + range * dx / length));
  cell.y = static_cast<int>(std::trunc(cell.y + range * dy / length));
  if (!WalkableCellAtOrNear(L, &cell.x, &cell.y)) cell = own;
}

// The hit points, spell points and their maximums (value 0..3) of the player,
// or of the host's own companion; -1 for anyone else.
int CompanionGauge(int kind, uint32_t id, int value) {
  if (id == AccountId()) {
    const CSessionStatus& s = SessionStatus();
    const int32_t own[] = {s.m_hp, s.m_sp, s.m_maxHp, s.m_maxSp};
    return own[value];
  }
  CSessionCompanions& c = SessionCompanions();
  if (kind == CMercenaryAI::kKindHomun && IsHomunId(id)) {
    const HW words[] = {HW::kHomunHp, HW::kHomunSp, HW::kHomunMaxHp, HW::kHomunMaxSp};
    return c.HomunWord(words[value]);
  }
  if (kind == CMercenaryAI::kKindMerc && IsMercId(id)) {
    const MW words[] = {MW::kMercHp, MW::kMercSp, MW::kMercMaxHp, MW::kMercMaxSp};
    return c.MercWord(words[value]);
  }
  return kNone;
}

// The script asks for its own and its owner's cells several times a step,
// so GetV is made per kind (it needs no host) and reads the account once.
template <int Kind>
int LuaGetV(lua_State* L) {
  constexpr bool homun = Kind == CMercenaryAI::kKindHomun;
  int code = 0;
  uint32_t id = 0;
  CGameModeState* mode = Mode();
  if (!IntArg(L, 1, &code) || !mode) return 0;
  const uint32_t account = AccountId();
  if (code == 0) return PushNumbers(L, {static_cast<double>(account)});
  if (!IdArg(L, 2, &id)) return 0;
  CWorld* world = mode->m_world;
  const CGameActor* actor = !world ? nullptr : id == account ? world->GetPlayer<CGameActor>() : world->GetGameActor(id);
  int a3 = 0, a4 = 0;
  switch (code) {
    case 1:
    case 13: {
      // The owner is never hidden from its companion nor filtered out.
      const bool refused =
          !actor || (id != account && (IsHidden(*actor) || (homun && !companion_ai::PassesTargetFilter(id))));
      if (refused) return PushNumbers(L, {kNone, kNone});
      Cell cell = CellOf(*actor);
      if (code == 13 && IntArg(L, 3, &a3) && IntArg(L, 4, &a4)) StepIntoSkillRange(L, Kind, id, a3, a4, cell);
      return PushNumbers(L, {double(cell.x), double(cell.y)});
    }
    case 3:
      return PushNumbers(L, {actor ? double(actor->m_state) : kNone});
    case 4: {
      // The homunculus's range: none without its actor or when unknown (0);
      // the mercenary's as it is.
      if (!homun) return PushNumbers(L, {double(SessionCompanions().MercWord(MW::kMercAttackRange))});
      const int range = SessionCompanions().m_homunAttackRange;
      return PushNumbers(L, {actor && range != 0 ? double(range) : kNone});
    }
    case 5: {
      const bool none = !actor || (!homun && actor->m_state == CGameActor::kStateDead);
      return PushNumbers(L, {none ? kNone : double(actor->m_targetId)});
    }
    case 6:
    case 14: {
      if (!IntArg(L, 3, &a3)) return 0;
      IntArg(L, 4, &a4);
      const CSkillData skill = homun ? SessionSkills().GetHomunSkillInfo(a3) : SessionSkills().GetMercSkillInfo(a3);
      if (skill.m_skillId == -1) return PushNumbers(L, {1});
      return PushNumbers(L, {double(code == 6 ? skill.m_range : mode->GetSkillRange(a3, a4))});
    }
    case 7:
      if (!homun) return 0;
      return PushNumbers(L, {actor ? double(actor->GetDisplayJob() % 6000) : kNone});
    case 8:
    case 9:
    case 10:
    case 11:
      return PushNumbers(L, {double(CompanionGauge(Kind, id, code - 8))});
    case 12: {
      if (homun) return 0;
      if (!actor) return PushNumbers(L, {kNone});
      const int job = actor->GetDisplayJob();
      return PushNumbers(L, {job >= 6018 && job <= 6052 ? double(job - 6017 + 1) : 1.0});
    }
    default:
      // Code 2 and codes outside 0..14 answer nothing.
      return 0;
  }
}

// One attack request per attack interval of the companion.
int LuaAttack(lua_State* L) {
  uint32_t id = 0, target = 0;
  if (!IdArg(L, 1, &id) || !IdArg(L, 2, &target)) return 0;
  const bool homun = Host(L).GetKind() == CMercenaryAI::kKindHomun;
  CSessionCompanions& c = SessionCompanions();
  if (homun ? !IsHomunId(id) : !IsMercId(id)) return 0;
  // Never the other companion.
  const int other = homun ? c.m_mercId : c.m_homunId;
  if (other != -1 && target == static_cast<uint32_t>(other)) return 0;
  if (homun && !companion_ai::PassesTargetFilter(target)) return 0;
  const CGameActor* targetActor = ActorOf(target);
  if (!ActorOf(id) || !targetActor || IsHidden(*targetActor)) return 0;
  plat::TickStamp& last = homun ? g_lastHomunAttack : g_lastMercAttack;
  const int interval = homun ? c.HomunWord(HW::kHomunAttackInterval) : c.MercWord(MW::kMercAttackInterval);
  const uint32_t now = plat::GetTickMs();
  if (!last.PassedAtLeast(now, static_cast<uint32_t>(std::max(interval, 0)))) return 0;
  if (!Host(L).TakeSendSlot(CMercenaryAI::kSendAttack)) return 0;
  plat::ByteWriter packet;
  packet.U16(kPacketAttack);
  packet.U32(id);
  packet.U32(target);
  packet.U8(0);
  SendToServer(packet);
  last.Set(now);
  return 0;
}

int LuaSkillObject(lua_State* L) {
  uint32_t id = 0, target = 0;
  int level = 0, skillId = 0;
  if (!IdArg(L, 1, &id) || !IntArg(L, 2, &level) || !IntArg(L, 3, &skillId) || !IdArg(L, 4, &target) || !Mode())
    return 0;
  if (SessionSkills().GetSkillInfo(skillId).m_skillId == -1) return 0;
  if (!((IsHomunId(id) || IsMercId(id)) && IsCompanionSkill(skillId))) return 0;
  const CGameActor* targetActor = ActorOf(target);
  if (IsHomunId(id) && (!companion_ai::PassesTargetFilter(target) || (targetActor && IsHidden(*targetActor)))) return 0;
  const CGameActor* companion = ActorOf(id);
  if (targetActor && companion && StandsWalksOrIsHit(*companion) &&
      Host(L).TakeSendSlot(CMercenaryAI::kSendSkillOnActor))
    Mode()->SendRequest(kRequestSkillOnActor, skillId, static_cast<intptr_t>(target), level);
  Mode()->SendRequest(kRequestSkillDone, 0);
  return IsPlayerTargetSkill(skillId) ? PushNumbers(L, {1}) : 0;
}

int LuaSkillGround(lua_State* L) {
  uint32_t id = 0;
  int level = 0, skillId = 0, x = 0, y = 0;
  if (!IdArg(L, 1, &id) || !IntArg(L, 2, &level) || !IntArg(L, 3, &skillId) || !IntArg(L, 4, &x) || !IntArg(L, 5, &y))
    return 0;
  if (!(IsCompanionId(id) && IsCompanionSkill(skillId)) || !World()) return 0;
  if (IsHomunId(id) && World()->GetMarkedTargets().empty()) {
    if (Host(L).TakeSendSlot(CMercenaryAI::kLineCellRefused)) RedLine(kMsgCellRefused);
    return 0;
  }
  const CGameActor* companion = ActorOf(id);
  if (companion && StandsWalksOrIsHit(*companion) && Host(L).TakeSendSlot(CMercenaryAI::kSendSkillOnCell)) {
    int32_t record[4] = {skillId, x, y, level};
    Mode()->SendRequest(kRequestSkillOnCell, reinterpret_cast<intptr_t>(record));
  }
  Mode()->SendRequest(kRequestSkillDone, 0);
  return 0;
}

// A host function as the script gets it: each call counted as work of the
// step before it runs (its own work besides is counted inside).
template <lua_CFunction Fn>
int Charged(lua_State* L) {
  Charge(L, kHostCallWork);
  return Fn(L);
}

struct LuaFunction {
  const char* name;
  lua_CFunction fn;
};
constexpr LuaFunction kFunctions[] = {
    {"GetActors", Charged<LuaGetActors>},     {"Trace", Charged<LuaTrace>},
    {"GetTick", Charged<LuaGetTick>},         {"SkillGround", Charged<LuaSkillGround>},
    {"IsMonster", Charged<LuaIsMonster>},     {"TraceAI", Charged<LuaTraceAI>},
    {"MoveToOwner", Charged<LuaMoveToOwner>}, {"Move", Charged<LuaMove>},
    {"GetMsg", Charged<LuaGetMsg>},           {"GetResMsg", Charged<LuaGetResMsg>},
    {"SkillObject", Charged<LuaSkillObject>}, {"Attack", Charged<LuaAttack>},
    {"TraceValue", Charged<LuaTraceValue>},
};

// Calls AI(actor id) inside the protection of lua_cpcall, so that even the
// look-up of the global cannot escape as an unprotected error. What it is
// given is checked: it is a function on the script's stack.
struct RunArgs {
  uint32_t actorId;
};
int CallAI(lua_State* L) {
  const auto* args = lua_islightuserdata(L, 1) ? static_cast<const RunArgs*>(lua_touserdata(L, 1)) : nullptr;
  if (!args) return 0;
  lua_getglobal(L, "AI");
  lua_pushnumber(L, args->actorId);
  lua_call(L, 1, 0);
  return 0;
}

// Gives the state the host's functions, each holding the host and the
// state's "no command" table (protected: a state that cannot take them is
// an error, never a panic).
int RegisterFunctions(lua_State* L) {
  auto* host = static_cast<CMercenaryAI*>(lua_touserdata(L, 1));
  lua_createtable(L, 1, 0);
  lua_pushnumber(L, 0);
  lua_rawseti(L, -2, 1);
  for (const LuaFunction& f : kFunctions) {
    lua_pushlightuserdata(L, host);
    lua_pushvalue(L, -2);
    lua_pushcclosure(L, f.fn, 2);
    lua_setglobal(L, f.name);
  }
  lua_pop(L, 1);
  // GetV, called several times a step, is made for the kind: it asks no host.
  lua_pushcfunction(L, host->GetKind() == CMercenaryAI::kKindHomun ? Charged<LuaGetV<CMercenaryAI::kKindHomun>>
                                                                   : Charged<LuaGetV<CMercenaryAI::kKindMerc>>);
  lua_setglobal(L, "GetV");
  return 0;
}

}  // namespace

namespace companion_ai {

std::string TraceFilePath() {
  // Run from its data folder the program keeps the trace beside it. Only a
  // last part named "data" counts, never one that begins so ("database-games")
  // nor one higher up.
  constexpr std::string_view kDataPart = "\\data";
  std::string folder = plat::GetCurrentFolder();
  if (folder.ends_with(kDataPart)) folder.resize(folder.size() - kDataPart.size());
  return folder + "\\TraceAI.txt";
}

void AppendTraceLine(const std::string& path, const std::string& line, int64_t limit) {
  // The program folder is the player's: a link there is never written through.
  if (plat::IsSymlink(path)) return;
  const std::string_view written = std::string_view(line).substr(0, static_cast<size_t>(std::max<int64_t>(limit, 0)));
  const auto length = static_cast<int64_t>(written.size());
  const int64_t size = plat::GetFileSize(path);
  if (size > 0 && size + length > limit) {
    // Keep the newest half, so the cut happens once per half a limit of
    // lines; only as much as leaves room for a longer line.
    std::string kept;
    {
      plat::HostFile old;
      const int64_t keep = std::min(limit / 2, limit - length);
      if (old.Open(path, plat::HostFile::Mode::Read, plat::HostFile::Links::Refuse) &&
          old.Seek(size - std::min(size, keep), 0)) {
        kept.resize(static_cast<size_t>(std::min(size, keep)));
        const int64_t got = old.Read(kept.data(), kept.size());
        kept.resize(got > 0 ? static_cast<size_t>(got) : 0);
      }
    }
    plat::HostFile fresh;
    if (fresh.Open(path, plat::HostFile::Mode::Write, plat::HostFile::Links::Refuse))
      fresh.Write(kept.data(), kept.size());
  }
  plat::HostFile file;
  if (file.Open(path, plat::HostFile::Mode::Append, plat::HostFile::Links::Refuse))
    file.Write(written.data(), written.size());
}

bool PassesTargetFilter(uint32_t targetId) {
  const CSessionCompanions& c = SessionCompanions();
  if (targetId == AccountId() || c.IsHomunActor(static_cast<int>(targetId))) return true;
  CWorld* world = World();
  if (!world) return false;
  if (world->IsMarkedTarget(targetId)) return true;
  if (!world->m_battlegroundFlag && SessionSocial().IsPartyMember(static_cast<int>(targetId), true)) return true;
  const CGameActor* actor = world->GetGameActor(targetId);
  if (!actor) return false;
  if (world->m_guildWarFlag) {
    const int guild = actor->GetGuildId();
    if (guild != 0 && (guild == g_guildData.m_guildId || g_guildData.IsRelatedGuild(guild))) return true;
  }
  if (world->m_battlegroundFlag) {
    const CGameActor* player = Player();
    if (player && actor->m_sideByte == player->m_sideByte) return true;
  }
  return false;
}

}  // namespace companion_ai

CMercenaryAI::CMercenaryAI(int kind) : m_kind(kind) {}

CMercenaryAI::~CMercenaryAI() { CloseState(); }

void CMercenaryAI::CloseState() {
  m_lua = nullptr;
  m_sandbox.reset();
}

bool CMercenaryAI::TakeSendSlot(SendKind kind) {
  if (m_sentThisStep & kind) return false;
  m_sentThisStep |= kind;
  return true;
}

void CMercenaryAI::BeginStep() {
  m_sandbox->BeginStep();
  m_sentThisStep = 0;
}

void CMercenaryAI::ShowError() {
  // Only a string is read as it is: making text of any other value would
  // allocate, which a state at its memory cap refuses outside any protection.
  std::string message;
  if (m_sandbox->StepStopped()) {
    // An allocation refused because the time was over reads as a memory error.
    message = companion_ai::ScriptSandbox::kTooLongText;
  } else if (lua_type(m_lua, -1) == LUA_TSTRING) {
    size_t size = 0;
    const char* text = lua_tolstring(m_lua, -1, &size);
    message = CutTextToBytes(std::string_view(text, size), kMaxShownText);
  } else if (lua_type(m_lua, -1) == LUA_TNUMBER) {
    char number[64];
    std::snprintf(number, sizeof number, LUA_NUMBER_FMT, lua_tonumber(m_lua, -1));
    message = number;
  } else {
    message = kNoErrorText;
  }
  lua_pop(m_lua, 1);
  // A file read otherwise than when the box was shown last (or found, or
  // gone) is a change; files and names not read then are kept as they read
  // now, so a script that looks for a new name at each load changes nothing.
  bool changed = !m_shownAny;
  for (const companion_ai::ScriptFile& file : m_sandbox->Version()) {
    auto known = std::find_if(m_shownFiles.begin(), m_shownFiles.end(),
                              [&](const companion_ai::ScriptFile& f) { return f.path == file.path; });
    if (known != m_shownFiles.end())
      changed = changed || !(*known == file);
    else if (m_shownFiles.size() < companion_ai::ScriptSandbox::kMaxScriptFiles)
      m_shownFiles.push_back(file);
  }
  if (!changed) {
    TOLV_LOG(kDebug, "ai", "AI.lua error again (not shown): %s", message.c_str());
    return;
  }
  m_shownAny = true;
  m_shownFiles = m_sandbox->Version();
  plat::ShowMessageBox(kErrorCaption, message + "\n");
}

void CMercenaryAI::PaceCollector() {
  // The pause (in percent of the live data) that the next cycle's end sets
  // the threshold with: the live data plus the floor, or Lua's own twice the
  // live data once that is more. The count includes uncollected garbage, so
  // the threshold only errs low. The memory limit stays as it is.
  const int usedKb = std::max(1, lua_gc(m_lua, LUA_GCCOUNT, 0));
  lua_gc(m_lua, LUA_GCSETPAUSE, std::max(kDefaultGcPause, 100 + kGarbageFloorKb / usedKb * 100));
}

int CMercenaryAI::LoadScript(const char* path) {
  if (!path) return 1;
  CloseState();
  m_sandbox = std::make_unique<companion_ai::ScriptSandbox>();
  m_lua = m_sandbox->Open();
  if (!m_lua) {
    m_sandbox.reset();
    return 2;
  }
  BeginStep();
  // The AI folder is the user's: only source text is taken from it.
  int status = lua_cpcall(m_lua, RegisterFunctions, this);
  if (status == 0) status = m_sandbox->LoadFile(path);
  if (status == 0) status = lua_pcall(m_lua, 0, 0, 0);
  if (status != 0) {
    ShowError();
    PaceCollector();
    return 3;
  }
  PaceCollector();
  return 0;
}

int CMercenaryAI::Run(uint32_t actorId) {
  CWorld* world = World();
  CGameActor* actor = world ? world->GetGameActor(actorId) : nullptr;
  if (actor && (actor->m_state == CGameActor::kStateAttack || actor->m_state == CGameActor::kStateAttack2)) {
    if (!actor->m_motionFinished) return 0;
    actor->SetState(CGameActor::kStateStand, true);
  }
  const uint32_t now = plat::GetTickMs();
  CSessionCompanions& c = SessionCompanions();
  int32_t& command = m_kind == kKindHomun ? c.HomunCommandWord() : c.MercCommandWord();
  if (m_pauseStart == 0) {
    // Only the homunculus pauses for its commands.
    if (m_kind == kKindHomun && command != 0) {
      m_pauseStart = now ? now : 1;
      m_pauseLength = 0;
      if (command == kCommandPerform) {
        const int job = actor ? actor->GetDisplayJob() : 0;
        if (actor) actor->SetAction(job >= 6048 && job <= 6052 ? 48 : 56, 0, 0);
        m_pauseLength = kPerformMs;
      }
      return 0;
    }
  } else if (now - m_pauseStart > m_pauseLength) {
    if (actor) actor->SetState(CGameActor::kStateStand, true);
    command = 0;
    m_pauseStart = 0;
  }
  if (!m_lastRun.PassedAtLeast(now, kRunIntervalMs)) return 0;
  m_lastRun.Set(now);
  if (!m_lua) return 0;
  RunArgs args{actorId};
  BeginStep();
  const int status = lua_cpcall(m_lua, CallAI, &args);
  if (status != 0) {
    ShowError();
    CloseState();
    return 1;
  }
  PaceCollector();
  return 0;
}
