#include "mode/status_change.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "3dlib/world.h"
#include "mode/map_screen_values.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/packets/notice_lines.h"
#include "mode/packets/skill_use_rows.h"
#include "mode/player_statuses.h"
#include "platform/clock.h"
#include "session/char_status.h"
#include "session/cooltimer_mgr.h"
#include "session/party_records.h"
#include "session/session_refresh.h"
#include "session/session_skills.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/shortcut_records.h"
#include "ui/window_mgr.h"
#include "windows/mail_data_mgr.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/game_mode_state.h"
#include "world/player.h"

StatusSideValues g_statusSideValues;

namespace {

constexpr int kMsgTextMemberPrefix = 1275;
constexpr uint32_t kColourOn = 0xFFFF00;
constexpr uint32_t kColourOff = 0x0000FF;
constexpr int kKindOwnLine = 7;
constexpr int kKindMemberLine = 9;
constexpr int kFirstUnknownType = 983;
constexpr int kStatusValueKeyed = 895;  // one list entry per value
constexpr int kEffectParamPulse = 1;

enum class Route { kRoutine, kOld };

struct Range {
  int first, last;
};
using Ranges = std::initializer_list<Range>;

// A server's value added on 32 bits that wrap rather than overflow: a time
// added to the timer's clock, which runs through the whole range, or a value
// far outside the range its status uses.
int32_t WrappingSum(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

bool InRanges(Ranges ranges, int type) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [type](const Range& r) { return type >= r.first && type <= r.last; });
}

// --- The texts by type (message ids; -1 none).
struct TextRow {
  Ranges types;
  int on, off;
};
// The rows whose texts are the same on both routes; the computed texts of
// 250, 252, 312 and 636 are in StatusText.
const TextRow kTextRows[] = {
    {{{2, 2}, {37, 39}, {68, 68}, {161, 161}}, 463, 464},
    {{{40, 40}}, 463, 210},
    {{{6, 6}}, 469, 471},
    {{{7, 7}}, 620, 621},
    {{{8, 8}}, 622, 623},
    {{{9, 9}}, 624, 625},
    {{{10, 10}}, 626, 627},
    {{{12, 12}, {41, 42}}, 209, 210},
    {{{13, 13}}, 210, 209},
    {{{14, 14}}, 630, 631},
    {{{15, 15}}, 465, 466},
    {{{16, 16}}, 467, 468},
    {{{17, 17}, {64, 64}}, 470, 471},
    {{{18, 18}}, 472, 473},
    {{{19, 19}}, 474, 475},
    {{{20, 20}}, 632, 633},
    {{{21, 21}}, 634, 635},
    {{{22, 22}}, 636, 637},
    {{{23, 23}, {147, 147}}, 638, 639},
    {{{24, 24}}, 476, 477},
    {{{25, 25}, {188, 188}}, 478, 479},
    {{{26, 26}}, 480, 481},
    {{{30, 30}}, 646, 647},
    {{{31, 31}}, 648, 649},
    {{{32, 32}}, 650, -1},
    {{{33, 33}}, 652, -1},
    {{{241, 241}, {271, 271}}, 1231, 1232},
    {{{242, 242}, {272, 272}}, 1233, 1234},
    {{{243, 243}, {273, 273}}, 1235, 1236},
    {{{244, 244}, {274, 274}}, 1239, 1240},
    {{{245, 245}, {275, 275}}, 1237, 1238},
    {{{246, 246}, {276, 276}}, 1241, 1242},
    {{{247, 247}}, 1243, 1244},
    {{{248, 248}}, 1245, 1246},
    {{{249, 249}}, 1247, 1248},
    {{{251, 251}}, 1250, -1},
    {{{253, 253}}, 1252, -1},
};
constexpr int kComputedTextTypes[] = {250, 252, 312, 636};

// --- Quiet types: the tail runs without a text.
constexpr Ranges kQuietOn = {
    {0, 1},     {3, 5},     {11, 11},   {27, 28},   {34, 34},   {54, 57},   {61, 61},   {86, 87},   {95, 95},
    {97, 98},   {103, 105}, {107, 107}, {110, 110}, {112, 118}, {120, 125}, {130, 130}, {132, 135}, {137, 137},
    {139, 139}, {141, 141}, {143, 143}, {145, 145}, {149, 153}, {156, 160}, {165, 167}, {169, 171}, {181, 181},
    {184, 184}, {186, 186}, {191, 191}, {197, 201}, {203, 236}, {238, 240}, {254, 259}, {261, 270}, {282, 282},
    {286, 286}, {289, 302}, {313, 314}, {316, 316}, {318, 323}, {328, 328}, {330, 330}, {333, 334}, {336, 337},
    {341, 353}, {355, 355}, {357, 357}, {360, 367}, {374, 375}, {377, 377}, {379, 379}, {381, 390}, {393, 394},
    {396, 399}, {401, 405}, {407, 419}, {421, 423}, {425, 427}, {429, 430}, {436, 438}, {440, 440}, {442, 448},
    {450, 450}, {454, 454}, {461, 461}, {463, 464}, {472, 473}, {476, 476}, {491, 496}, {571, 571}, {577, 577},
    {580, 581}, {584, 584}, {605, 608}, {611, 611}, {613, 613}, {618, 618}, {645, 646}, {648, 649}, {655, 657},
    {659, 660}, {670, 670}, {674, 674}, {716, 722}, {728, 728}, {730, 730}, {734, 737}, {755, 755}, {760, 760},
    {779, 779}, {822, 823}, {825, 826}, {849, 849}, {856, 857}, {859, 859}, {863, 864}, {869, 869}, {872, 872},
    {895, 896}, {917, 917}, {919, 919}, {937, 937}, {982, 982}};
constexpr Ranges kQuietOff = {
    {0, 1},     {3, 5},     {11, 11},   {27, 28},   {32, 34},   {54, 57},   {86, 87},   {95, 95},   {97, 98},
    {103, 105}, {107, 107}, {110, 110}, {112, 118}, {120, 125}, {130, 130}, {132, 135}, {137, 137}, {139, 139},
    {141, 141}, {143, 143}, {145, 145}, {149, 153}, {156, 160}, {165, 167}, {169, 171}, {181, 182}, {184, 184},
    {186, 186}, {191, 191}, {197, 201}, {203, 236}, {238, 240}, {250, 252}, {254, 259}, {261, 270}, {282, 282},
    {286, 286}, {289, 302}, {312, 314}, {316, 316}, {318, 323}, {328, 328}, {330, 330}, {333, 334}, {336, 337},
    {341, 355}, {357, 357}, {360, 362}, {373, 375}, {377, 377}, {379, 379}, {381, 390}, {393, 394}, {396, 399},
    {401, 405}, {407, 419}, {421, 423}, {425, 427}, {429, 430}, {436, 448}, {450, 454}, {461, 461}, {463, 464},
    {472, 473}, {476, 476}, {491, 496}, {571, 571}, {577, 577}, {580, 581}, {584, 584}, {605, 608}, {611, 611},
    {613, 613}, {618, 618}, {636, 636}, {648, 649}, {670, 670}, {673, 674}, {716, 722}, {728, 728}, {730, 730},
    {734, 737}, {779, 779}, {822, 823}, {825, 826}, {849, 849}, {856, 857}, {859, 859}, {863, 864}, {869, 869},
    {872, 872}, {895, 896}, {917, 917}, {919, 919}, {937, 937}, {982, 982}};
// Where the oldest form's quiet sets differ from the routine's.
constexpr Ranges kOldQuietOnAdds = {{250, 250}, {339, 339}, {354, 354}, {373, 373},
                                    {433, 435}, {439, 439}, {441, 441}, {451, 453}};
constexpr Ranges kOldQuietOnLacks = {{150, 151}, {297, 297}, {299, 299}, {613, 613}, {618, 618}, {645, 646},
                                     {655, 657}, {659, 660}, {674, 674}, {716, 722}, {728, 728}, {730, 730},
                                     {734, 737}, {755, 755}, {760, 760}, {779, 779}, {822, 823}, {825, 826},
                                     {849, 849}, {856, 857}, {859, 859}, {863, 864}, {872, 872}, {895, 895}};
constexpr Ranges kOldQuietOffAdds = {{363, 367}, {621, 621}, {645, 646}, {651, 651},
                                     {655, 657}, {659, 660}, {665, 665}, {760, 760}};
constexpr Ranges kOldQuietOffLacks = {{673, 673}, {730, 730}};

bool IsQuiet(Route route, bool on, int type) {
  if (route == Route::kRoutine) return InRanges(on ? kQuietOn : kQuietOff, type);
  if (InRanges(on ? kOldQuietOnAdds : kOldQuietOffAdds, type)) return true;
  if (InRanges(on ? kOldQuietOnLacks : kOldQuietOffLacks, type)) return false;
  return InRanges(on ? kQuietOn : kQuietOff, type);
}

// --- Special actions: whether the type has one on this route and switch.
bool HasSpecialAction(Route route, bool on, int type) {
  static constexpr Ranges kBoth = {{29, 29}, {253, 253}, {260, 260}, {893, 893}, {933, 933}};
  if (InRanges(kBoth, type)) return true;
  if (on && type == 182) return true;
  if (!on && InRanges({{12, 12}, {40, 40}, {42, 42}}, type)) return true;
  // The oldest form only ends these; the routine also starts them.
  if ((!on || route == Route::kRoutine) && InRanges({{339, 339}, {358, 358}, {433, 435}}, type)) return true;
  if (route == Route::kRoutine) {
    if (on)
      return InRanges({{354, 354},
                       {373, 373},
                       {439, 439},
                       {441, 441},
                       {451, 453},
                       {621, 621},
                       {651, 651},
                       {665, 665},
                       {673, 673},
                       {675, 676},
                       {710, 710}},
                      type);
    return InRanges({{363, 367}}, type);
  }
  return !on && InRanges({{64, 64}, {673, 673}, {710, 710}, {730, 730}, {755, 755}}, type);
}

std::string Number(int64_t value) { return std::to_string(value); }

// The chat text of a type on a route; empty for none.
std::string StatusText(Route route, const StatusChange& c) {
  const int wholeMinutes = std::max<int32_t>(c.value1, 0) / 60000;
  if (c.on) {
    switch (c.type) {
      case 250:
        if (route == Route::kOld || wholeMinutes < 1) return {};
        return NoticeFormat(2031, {Number(wholeMinutes), Number(c.value2)});
      case 252:
        if (route == Route::kOld) return NoticeFormat(1251, {});
        if (wholeMinutes >= 60)
          return NoticeFormat(2472, {Number(wholeMinutes / 60), Number(wholeMinutes % 60), Number(c.value2)});
        if (wholeMinutes >= 1) return NoticeFormat(2471, {Number(wholeMinutes), Number(c.value2)});
        return {};
      case 312:
        if (route == Route::kOld) return NoticeFormat(1383, {});
        if (wholeMinutes < 1) return {};
        return NoticeFormat(2462, {Number(wholeMinutes), Number(c.value2)});
      case 636: {
        if (route == Route::kOld) return {};
        char rate[32];
        std::snprintf(rate, sizeof rate, "%g", static_cast<double>(c.value2) / 100.0 + 1.0);
        return NoticeFormat(1924, {Number(c.value3), rate});
      }
      default:
        break;
    }
  }
  for (const TextRow& row : kTextRows) {
    if (!InRanges(row.types, c.type)) continue;
    const int id = c.on ? row.on : row.off;
    return id < 0 ? std::string() : NoticeFormat(id, {});
  }
  return {};
}

bool HasTextRow(int type) {
  if (std::find(std::begin(kComputedTextTypes), std::end(kComputedTextTypes), type) != std::end(kComputedTextTypes))
    return true;
  return std::any_of(std::begin(kTextRows), std::end(kTextRows),
                     [type](const TextRow& row) { return InRanges(row.types, type); });
}

void Msg(CGameObject* to, int message, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0, intptr_t p4 = 0) {
  if (to) to->SendMsg(nullptr, message, p1, p2, p3, p4);
}

// The launch and remove building blocks of the skill visuals.
void Remove(CGameActor& player, int effectId) { skill_rows::Remove(&player, effectId); }

void Relaunch(CGameActor& player, int effectId) {
  Remove(player, effectId);
  player.LaunchEffect(effectId);
}

void RemoveListEntries(int first, int last) {
  std::erase_if(g_statusIconList, [&](const StatusIconRecord& e) { return e.statusId >= first && e.statusId <= last; });
}

constexpr int kOrbFirst = 758, kOrbLast = 767;

// The special action of a type; the player actor is null for other actors,
// and only rows for any actor act then.
void RunSpecialAction(CGameModeState& game, Route route, const StatusChange& c, bool own, CGameActor* player) {
  const bool routine = route == Route::kRoutine;
  if (c.type == 373 && routine && c.on) {
    g_statusSideValues.status373Time = static_cast<uint32_t>(CooltimerNow());
    g_statusSideValues.status373Value = c.value3 == 0 ? c.value2 : 0;
    if (c.value2 == 0) RemoveListEntries(373, 373);
    return;
  }
  if (!own) return;
  // The session's and the program's flags change without an actor too.
  switch (c.type) {
    case 253:
      g_mapScreenValues.status253 = c.on ? 1 : 0;
      return;
    case 260:
      g_statusSideValues.status260 = c.on ? 1 : 0;
      return;
    case 673:
      SessionStatus().SetEquipStateWord(routine ? c.value2 : 0);
      return;
    case 12:
    case 40:
    case 42:
      RemoveListEntries(c.type, c.type);
      return;
    case 64:
      RemoveListEntries(897, 906);
      return;
    default:
      break;
  }
  if (!player) return;
  switch (c.type) {
    case 29:
      if (c.on) {
        player->SetAction(64, 4, 1);
        player->m_holdMotion = true;
      } else {
        player->SetState(0, true);
        player->m_holdMotion = false;
      }
      break;
    case 182:
      if (c.on) mappk::Sound("lava_golem_move.wav");
      break;
    case 893:
      if (c.on)
        player->SetState(47, true);
      else if (routine || player->m_stateLocked == 0)
        player->SetState(0, true);
      break;
    case 933:
      player->SetState(c.on ? 48 : 0, true);
      player->m_holdMotion = c.on;
      break;
    case 339:
      for (int id = kOrbFirst; id <= kOrbLast; ++id) Remove(*player, id);
      if (c.on && routine) player->LaunchEffect(WrappingSum(757, c.value2));
      break;
    case 358:
      if (c.on && routine)
        player->LaunchEffect(752);
      else if (!c.on)
        skill_rows::RemoveAll(player, 752);
      break;
    case 433:
      if (!c.on || routine) Remove(*player, 453);
      break;
    case 434:
      if (!c.on)
        Remove(*player, 879);
      else if (routine)
        Relaunch(*player, 879);
      break;
    case 435:
      if (!c.on || routine) Msg(player, c.on ? kActorMsgSleepOn : kActorMsgSleepOff);
      break;
    case 354:
      player->LaunchEffect(729);
      break;
    case 439:
      Relaunch(*player, 865);
      break;
    case 441:
      Relaunch(*player, 867);
      break;
    case 451:
      Relaunch(*player, 871);
      break;
    case 452:
      Relaunch(*player, 873);
      break;
    case 453:
      Relaunch(*player, 875);
      break;
    case 363:
    case 364:
    case 365:
    case 366:
    case 367:
      Remove(*player, 735 + (c.value2 & 3));
      break;
    case 710:
      Msg(player, kActorMsgTintOff);
      break;
    case 730:
      skill_rows::RemoveAll(player, 1040);
      break;
    case 755:
      skill_rows::RemoveAll(player, 1061);
      break;
    default:
      break;
  }
}

// Actions done before the switch when a status of the player begins.
void RunPreSwitchActions(const StatusChange& c, CGameActor* player) {
  switch (c.type) {
    case 696:
      if (player) player->SetClanInfo(1, c.value3);
      break;
    case 46:
    case 684:
      SessionSkills().SkillCooldowns().emplace_back(c.type == 46 ? 577 : 9999, static_cast<uint32_t>(CooltimerNow()),
                                                    static_cast<uint32_t>(c.value1));
      break;
    case 824:
      if (CMailDataMgr* mail = MailData()) mail->m_statusValue = c.value3;
      break;
    default:
      break;
  }
}

void EraseEntries(int type, bool byValue, int32_t value, bool withTimers) {
  std::erase_if(g_statusIconList,
                [&](const StatusIconRecord& e) { return e.statusId == type && (!byValue || e.value == value); });
  if (withTimers)
    if (CCooltimerMgr* timers = CCooltimerMgr::GetInstance()) timers->m_timers.erase(static_cast<uint32_t>(type));
}

// The player's list when the routine's status begins.
void AddPlayerEntry(const StatusChange& c) {
  const int32_t now = CooltimerNow();
  // A negative remaining time is an end already past, never an endless one.
  const int32_t remaining = c.value1 == kStatusNoEndTime ? c.value1 : std::max<int32_t>(c.value1, 0);
  int32_t end = remaining == kStatusNoEndTime ? kStatusEndless : WrappingSum(now, remaining);
  if (remaining != kStatusNoEndTime && end == kStatusEndless) ++end;  // a clock that lands on the mark
  int32_t value = 0;
  if (c.type >= 363 && c.type <= 367) value = c.value2 & 3;
  if (c.type == 339 || c.type == kStatusValueKeyed) value = c.value2;
  EraseEntries(c.type, c.type == kStatusValueKeyed, value, true);
  // The time already run, on the timer's wrapping clock: a total and a
  // remaining time from the server may lie further apart than an int holds.
  if (end != kStatusEndless)
    if (CCooltimerMgr* timers = CCooltimerMgr::GetInstance())
      timers->AddTimer(static_cast<uint32_t>(c.type), static_cast<uint32_t>(std::max<int32_t>(c.total, 0)), now,
                       plat::TimeDiff(c.total, remaining));
  g_statusIconList.push_back(StatusIconRecord{c.type, end, value, c.total, remaining});
}

void Run(CGameModeState& game, Route route, StatusChange c) {
  const bool routine = route == Route::kRoutine;
  if (routine && c.type == 64) c.type = WrappingSum(897, c.value2);
  const bool own = mappk::IsPlayerId(c.id);
  if (!own)
    if (CGameActor* actor = game.m_world ? game.m_world->GetGameActor(static_cast<uint32_t>(c.id)) : nullptr)
      Msg(actor, kActorMsgStatusVisual, c.type, c.on, routine ? c.value2 : 0, routine ? c.value3 : 0);
  std::string prefix;
  if (!own) {
    const CPartyMemberRecord member = SessionSocial().GetPartyMemberById(c.id);
    if (member.m_valid == 0 || member.m_offline != 0) {
      if (routine) SessionRefresh().RefreshPartyWindows();
      return;
    }
    prefix = NoticeFormat(kMsgTextMemberPrefix, {member.m_name});
  }
  CGameActor* player = own ? mappk::PlayerActor(game) : nullptr;
  const bool shown = c.type >= 0 && c.type < kFirstUnknownType &&
                     (HasTextRow(c.type) || HasSpecialAction(route, c.on, c.type) || IsQuiet(route, c.on, c.type));
  if (c.on) {
    if (routine && own) RunPreSwitchActions(c, player);
    // The list keeps a type the tables do not know as well.
    if (own) {
      if (routine) {
        AddPlayerEntry(c);
      } else {
        if (!IsStackingStatus(c.type)) EraseEntries(c.type, false, 0, false);
        StatusIconRecord entry;
        entry.statusId = c.type;
        entry.endTime = kStatusEndless;
        g_statusIconList.push_back(entry);
      }
    }
  } else if (own) {
    EraseEntries(c.type, c.type == kStatusValueKeyed, c.value2, false);
  }
  if (!shown) {
    PulsePlayerEffect(game, c.id);
    return;
  }
  const std::string text = StatusText(route, c);
  if (HasSpecialAction(route, c.on, c.type)) {
    RunSpecialAction(game, route, c, own, player);
    const bool visualOnly = routine && c.on && (c.type == 621 || c.type == 651 || c.type == 665 || c.type == 675);
    const bool visualFirst = routine && c.on && (c.type == 676 || c.type == 710);
    if (visualOnly || visualFirst) {
      Msg(player, kActorMsgStatusVisual, c.type, c.on, c.value2, 0);
      PulsePlayerEffect(game, c.id);
      if (visualOnly) return;
    }
  }
  // The tail.
  PulsePlayerEffect(game, c.id);
  if (text.size() > 1) {
    const int kind = prefix.size() > 1 ? kKindMemberLine : kKindOwnLine;
    NoticeLine(prefix + text, c.on ? kColourOn : kColourOff, kind, kNoticeRaise);
  }
  if (own) Msg(player, kActorMsgStatusVisual, c.type, c.on, routine ? c.value2 : 0, 0);
  if (routine) SessionRefresh().RefreshPartyWindows();
}

}  // namespace

bool IsStackingStatus(int type) { return type == 40 || type == 42; }

void ApplyStatusChange(CGameModeState& game, const StatusChange& change) { Run(game, Route::kRoutine, change); }

void ApplyOldStatusChange(CGameModeState& game, int type, int32_t id, bool on) {
  StatusChange change;
  change.id = id;
  change.on = on;
  change.type = type;
  Run(game, Route::kOld, change);
}

void PulsePlayerEffect(CGameModeState& game, int32_t id) {
  if (!mappk::IsPlayerId(id) || WindowMgr().AreAllWindowsHidden()) return;
  TellPlayerEffectPulse(game, mappk::PlayerActor(game));
}

void TellPlayerEffectPulse(CGameModeState& game, CGameObject* sender) {
  auto* player = dynamic_cast<CPlayer*>(mappk::PlayerActor(game));
  IEffectRouter* router = GetEffectRouter();
  if (!player || !player->m_uiHiddenEffect || !router) return;
  if (CGameObject* effect = router->AsGameObject(player->m_uiHiddenEffect))
    effect->SendMsg(sender, kActorMsgEffectParam, kEffectParamPulse, 0, 0, 0);
}
