// The names over actors: the balloon of the actor under the mouse and of the
// actor last clicked, their colours and places, and the actor's right-click
// menu, whose chosen line comes back as request 24 through m_menuCommands.
// Names come from the server: they are shown as text, never formatted.

#include "mode/name_balloons.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "app/chat_colour.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "net/replay_mgr.h"
#include "platform/text_input.h"
#include "platform/window.h"
#include "session/guild_data.h"
#include "session/party_records.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "session/session_prohibitions.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/session_world.h"
#include "session/skill_data.h"
#include "ui/balloon_text.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/forbidden_word_filter.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/whisper_wnd.h"
#include "world/item.h"
#include "world/mode_balloons.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world/pc.h"

namespace {

constexpr uint32_t kNpcColour = 0xF7B895;
constexpr uint32_t kMonsterColour = 0xC3C3FF;
constexpr uint32_t kGrey = 0x9B9B9B;
constexpr uint32_t kItemColour = 0x95EFFF;
constexpr int kMenuSeparator = 72;
constexpr size_t kNameCheckBytes = 24;
// The aiming balloons: green text, the skill's name in lines of 46 bytes and
// the hint (message 234) in lines of 400, beside the cursor.
constexpr uint32_t kAimingTextColour = 0x32FF32;
constexpr int kAimedNameWidth = 46, kAimingHintWidth = 400;
constexpr int kMsgAimingHint = 234;
constexpr int kAimingBalloonOffsetX = 20;

bool IsAdminSelf() { return IsAdminAID(static_cast<uint32_t>(SessionStatus().m_accountId)); }

// An NPC: an actor of a player job that the server shows as kind 1 or 6,
// else any NPC class id (45 to 999, 10001 to 19998). The session answers
// this with its two-argument monster test, which is the same test.
bool IsNpcActor(int id, int job) { return CSessionIds::IsMonster(id, job); }

bool IsMonsterJob(int job) { return (job > 1000 && job < 3999) || (job >= 20021 && job <= 31999); }

// The window-menu line and its command.
void AddMenuLine(UIWindow* menu, std::vector<int>& commands, const std::string& text, int command) {
  menu->SendMsg(nullptr, kMsgMenuAddLine, reinterpret_cast<intptr_t>(text.c_str()));
  commands.push_back(command);
}

void AddMenuSeparator(UIWindow* menu) { menu->SendMsg(nullptr, kMenuSeparator); }

std::string WithName(int msg, const std::string& name) { return FormatTableText(GetMsgStr(msg), {name}); }

// The balloon's four lines: the name the mode knows (else the name the
// server gave), party, guild and position.
UINameRecord NameRecord(std::string knownName, const CharNameInfo& info) {
  UINameRecord record;
  record.name = knownName.empty() ? info.name : std::move(knownName);
  record.second = info.partyName;
  record.third = info.guildName;
  record.fourth = info.positionTitle;
  return record;
}

// The guild's emblem beside the name, when the actor has a guild and emblems
// are shown; else, when asked, the emblem of the actor's clan. False (and no
// emblem) when neither applies.
bool ShowGuildEmblem(UINameBalloonText& balloon, const CGameActor& actor, bool clan = false) {
  if (actor.m_guildId != 0 && g_commandSwitches.guildEmblem) {
    std::string emblem;
    SessionSocial().GetEmblemFileName(emblem, actor.m_guildId, actor.m_emblemVersion);
    balloon.SetIcon(emblem.c_str());
    return true;
  }
  if (!clan || actor.m_clanFlag == 0) {
    balloon.SetIcon("");  // not the emblem of the actor shown before
    return false;
  }
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", actor.m_clanValue);
  balloon.SetIcon((std::string(kUiFolder) + "clan_system\\clan_emblem" + digits + ".bmp").c_str());
  return true;
}

// On a player-versus-player map an actor's name, the player's own too,
// shows as "??????" unless the actor lets it be seen.
bool IsNameHiddenInBattle(const CWorld* world, const CGameActor& actor) {
  return world && (world->m_pvpFlag || world->m_pvpFlag2) && actor.m_hideNameInBattle == 1;
}
constexpr const char* kHiddenName = "??????";

// The aimed skill's name: the special actions have fixed names, a few ids
// stay unnamed.
std::string AimedSkillName(int skillId) {
  switch (skillId) {
    case 10000:
    case 40000:
      return "Capture Monster";
    case 20000:
      return "Please Marry Me";
    case 20001:
      return "Be my Baby";
    default:
      break;
  }
  if (CSessionIds::IsId291To303(skillId)) return "????";
  const char* name = GetSkillName(skillId);
  return name ? name : "";
}

}  // namespace

uint32_t CNameBalloons::GetNameColour(int job, int actorId) {
  if (IsYellowAID(static_cast<uint32_t>(actorId))) return kChatYellow;
  if (const int special = GetAIDChatColor(static_cast<uint32_t>(actorId))) return static_cast<uint32_t>(special);
  if (IsNpcActor(actorId, job)) return kNpcColour;
  if (IsMonsterJob(job)) return kMonsterColour;
  return kChatWhite;
}

void CNameBalloons::CreateNameBalloon(UINameBalloonText** field) {
  UIWindowMgr& mgr = WindowMgr();
  if (!field) return;
  if (*field && mgr.IsWindowAlive(*field)) return;
  UINameBalloonText* balloon = m_mode.Balloons().m_nameBalloonPos == 2 || m_mode.Balloons().m_nameBalloonPos == 3
                                   ? new UIVerticalNameBalloonText()
                                   : new UINameBalloonText();
  balloon->Create(8, 8);
  mgr.AddWindow(balloon);
  *field = balloon;
}

void CNameBalloons::PlaceNameBalloon(UINameBalloonText* balloon, const CRenderObject* object) {
  UIWindowMgr& mgr = WindowMgr();
  if (!balloon || !object) return;
  const int pos = dynamic_cast<const CPc*>(object) ? m_mode.Balloons().m_nameBalloonPos : 0;
  const float s = object->m_perspScale;
  const int W = mgr.GetScreenWidth(), H = mgr.GetScreenHeight();
  const int w = balloon->m_w, h = balloon->m_h;
  auto scaled = [s](int v) { return ToScreenInt(static_cast<float>(v) * s); };
  int x = 0, y = 0;
  switch (pos) {
    case 1:
      x = -w / 2;
      y = scaled(H * -100 / 480);
      break;
    case 2:
    case 3:
      x = scaled(W * (pos == 2 ? -30 : 30) / 640) - w / 2;
      y = scaled(H * -25 / 480) - h / 2;
      break;
    default:
      x = -w / 2;
      y = scaled(H * 20 / 480);
      break;
  }
  x += object->m_screenX;
  y += object->m_screenY;
  x = std::min(std::max(x, -3), W - w + 3);
  y = std::min(std::max(y, -3), H - h + 3);
  balloon->Move(x, y);
}

void CNameBalloons::UpdateHoverBalloon(CGameActor* actor) {
  if (!actor) return;
  CreateNameBalloon(&m_mode.Balloons().m_nameBalloon);
  UINameBalloonText* balloon = m_mode.Balloons().m_nameBalloon;
  if (!balloon) return;
  const int id = static_cast<int>(actor->GetServerId());
  const CharNameInfo info = m_mode.GetCharInfo(id);
  if (info.name.empty()) return;
  const int job = actor->GetDisplayJob();
  UINameRecord record = NameRecord(
      IsNameHiddenInBattle(m_mode.m_world, *actor) ? kHiddenName : m_mode.NameCache().GetActorName(id), info);
  // Names end at their first "#", except a player's own: only a character
  // shown as an NPC or a monster loses that part.
  const bool pcJob = CGameActor::IsPcJob(job);
  bool cut = !pcJob || CSessionIds::IsMonster(id, job);
  const bool monster = IsMonsterJob(job);
  if (monster) {
    cut = !pcJob;
  } else if (actor->m_objectType == CGameActor::kKindPet || actor->m_objectType == CGameActor::kKindHomun) {
    // A companion's name is the owner's choice: a forbidden word in its first
    // 24 bytes is masked.
    const std::string head = record.name.substr(0, kNameCheckBytes);
    if (g_forbiddenWordFilter.HasForbiddenWord(head)) g_forbiddenWordFilter.MaskText(record.name);
  }
  // A monster's name carries its boss or MVP mark (the boss byte of its entry).
  balloon->SetNameInfo(record, cut, monster ? actor->m_bossFlag : 0);
  ShowGuildEmblem(*balloon, *actor, true);
  m_mode.Balloons().m_nameBalloonWidth = balloon->m_w;
  m_mode.Balloons().m_nameBalloonHeight = balloon->m_h;
  uint32_t colour = GetNameColour(job, id);
  uint32_t second = 0;
  if (g_serviceType == 12 && id >= 1610001 && id <= 1610010 && id != 1610005 && id != 1610008) {
    colour = kChatRed;
    second = 0x646464;
  }
  if (monster && actor->m_level > 0 && !CGameActor::IsPcJob(job)) {
    const int16_t d = static_cast<int16_t>(SessionStatus().m_charStatus.baseLevel - actor->m_level);
    if (d < -10) colour = kChatRed;
    if (d >= 16) colour = kGrey;
    second = 0;
  }
  balloon->SetTextColor(colour);
  balloon->m_secondColour = second;
  PlaceNameBalloon(balloon, actor);
}

void CNameBalloons::UpdateClickBalloon(CGameActor* actor) {
  if (!actor) return;
  CreateNameBalloon(&m_mode.Balloons().m_nameBalloon2);
  UINameBalloonText* balloon = m_mode.Balloons().m_nameBalloon2;
  if (!balloon) return;
  const int id = static_cast<int>(actor->GetServerId());
  const CharNameInfo info = m_mode.GetCharInfo(id);
  if (info.name.empty()) return;
  const int job = actor->GetDisplayJob();
  UINameRecord record = NameRecord(
      IsNameHiddenInBattle(m_mode.m_world, *actor) ? kHiddenName : m_mode.NameCache().GetActorName(id), info);
  balloon->SetNameInfo(record, !CGameActor::IsPcJob(job), IsMonsterJob(job) ? actor->m_bossFlag : 0);
  ShowGuildEmblem(*balloon, *actor);
  balloon->SetTextColor(GetNameColour(job, id));
  balloon->m_secondColour = 0;
  PlaceNameBalloon(balloon, actor);
}

void CNameBalloons::ShowHoverName(int id) {
  if (id == 0 || !m_mode.m_world) return;
  m_mode.Picking().m_hoverActorId = id;
  if (CGameActor* actor = m_mode.m_world->GetGameActor(static_cast<uint32_t>(id))) {
    if (actor->GetDisplayJob() == 45) return;
    m_mode.Balloons().m_bRefreshHoverBalloon = 0;
    UpdateHoverBalloon(actor);
    // An administrator's copy-name switch makes the player pointed at the
    // whisper target.
    if (m_mode.Balloons().m_bHoverNameToWnd && CGameActor::IsPcJob(actor->GetDisplayJob()) &&
        IsAdminAID(static_cast<uint32_t>(SessionStatus().m_accountId)))
      AddWhisperName(m_mode.NameCache().GetActorName(id));
    return;
  }
  if (id == SessionStatus().m_accountId) {
    m_mode.Balloons().m_bRefreshHoverBalloon = 0;
    UpdateHoverBalloon(m_mode.m_world->GetPlayer<CGameActor>());
    return;
  }
  if (auto* item = dynamic_cast<CItem*>(m_mode.m_world->FindItem(static_cast<uint32_t>(id)))) {
    m_mode.Balloons().m_bRefreshHoverBalloon = 0;
    CreateNameBalloon(&m_mode.Balloons().m_nameBalloon);
    if (!m_mode.Balloons().m_nameBalloon) return;
    m_mode.Balloons().m_nameBalloon->SetName(item->m_itemName);
    m_mode.Balloons().m_nameBalloon->SetIcon("");
    m_mode.Balloons().m_nameBalloon->SetTextColor(kItemColour);
    m_mode.Balloons().m_nameBalloon->m_secondColour = 0;
    m_mode.Balloons().m_nameBalloonWidth = m_mode.Balloons().m_nameBalloon->m_w;
    m_mode.Balloons().m_nameBalloonHeight = m_mode.Balloons().m_nameBalloon->m_h;
    PlaceNameBalloon(m_mode.Balloons().m_nameBalloon, item);
  }
}

void CNameBalloons::RefreshBalloons() {
  UIWindowMgr& mgr = WindowMgr();
  auto refresh = [&mgr](UINameBalloonText*& balloon, int& flag) -> bool {
    if (balloon && !mgr.IsWindowAlive(balloon)) balloon = nullptr;
    if (!balloon) return false;
    if (flag) {
      mgr.PostDeleteWindow(balloon);
      balloon = nullptr;
      return false;
    }
    flag = 1;
    return true;
  };
  if (refresh(m_mode.Balloons().m_nameBalloon, m_mode.Balloons().m_bRefreshHoverBalloon) && m_mode.m_world) {
    const int id = m_mode.Picking().m_hoverActorId;
    const CRenderObject* over = nullptr;
    if (id == SessionStatus().m_accountId)
      over = m_mode.m_world->GetPlayer<CGameActor>();
    else if (CGameActor* actor = m_mode.m_world->GetGameActor(static_cast<uint32_t>(id)))
      over = actor;
    else
      over = dynamic_cast<CRenderObject*>(m_mode.m_world->FindItem(static_cast<uint32_t>(id)));
    PlaceNameBalloon(m_mode.Balloons().m_nameBalloon, over);
  }
  // The clicked actor's balloon is placed by the target marker as it shows it.
  refresh(m_mode.Balloons().m_nameBalloon2, m_mode.Balloons().m_bRefreshClickBalloon);
  // The player's own gauge keeps under the player (above it while the screen
  // is turned upside down), as the player moves on the screen.
  UIWindow*& gauge = m_mode.Balloons().m_movingWnd;
  if (gauge && !mgr.IsWindowAlive(gauge)) gauge = nullptr;
  const CGameActor* player = m_mode.m_world ? m_mode.m_world->GetPlayer<CGameActor>() : nullptr;
  if (gauge && player) {
    const float height = g_renderer ? static_cast<float>(g_renderer->GetHeight()) : 480.0f;
    const int rows = ToScreenInt(height * 12.0f / 480.0f * player->m_perspScale);
    gauge->Move(player->m_screenX - 30, player->m_screenY + (CSessionIds::IsScreenEffectMode2() ? -rows : rows));
  }
}

void CNameBalloons::RefreshAimingBalloons(int mouseX, int mouseY) {
  UIWindowMgr& mgr = WindowMgr();
  CModeBalloons& b = m_mode.Balloons();
  if (b.m_targetNameBalloon && !mgr.IsWindowAlive(b.m_targetNameBalloon)) b.m_targetNameBalloon = nullptr;
  if (b.m_targetWnd && !mgr.IsWindowAlive(b.m_targetWnd)) b.m_targetWnd = nullptr;
  const CModePicking& aim = m_mode.Picking();
  if (aim.m_targetMode == 0) {
    for (UIWindow** balloon : {reinterpret_cast<UIWindow**>(&b.m_targetNameBalloon), &b.m_targetWnd}) {
      if (*balloon) mgr.PostDeleteWindow(*balloon);
      *balloon = nullptr;
    }
    b.m_targetNameSkillId = -1;
    return;
  }
  const auto make = [&mgr](const std::string& text, int maxWidth) {
    auto* balloon = new UITransBalloonText();
    balloon->Create(8, 8);
    balloon->SetTextColor(kAimingTextColour);
    balloon->SetText(text, maxWidth);
    mgr.AddWindow(balloon);
    return balloon;
  };
  if (!b.m_targetNameBalloon || b.m_targetNameSkillId != aim.m_targetSkillId) {
    if (b.m_targetNameBalloon) mgr.PostDeleteWindow(b.m_targetNameBalloon);
    b.m_targetNameBalloon = make(AimedSkillName(aim.m_targetSkillId), kAimedNameWidth);
    b.m_targetNameSkillId = aim.m_targetSkillId;
  }
  if (!b.m_targetWnd) b.m_targetWnd = make(GetMsgStr(kMsgAimingHint), kAimingHintWidth);
  const int x = mouseX + kAimingBalloonOffsetX, y = mouseY;
  b.m_targetNameBalloon->Move(x, y);
  b.m_targetWnd->Move(x, y + b.m_targetNameBalloon->m_h);
}

void CNameBalloons::OpenActorMenu(CGameObject* picked, int pickKind, int flag) {
  UIWindowMgr& mgr = WindowMgr();
  if (!m_mode.m_world || !picked || flag != 0) return;
  const GameModeHost& host = GetGameModeHost();
  if (g_replayPlaying || (host.leftButtonState && host.leftButtonState() == 2)) return;
  if (plat::IsModifierDown(plat::kVkShift) || plat::IsModifierDown(plat::kVkMenu)) return;
  if (mgr.GetHoverWindow()) return;
  auto* actor = dynamic_cast<CGameActor*>(picked);
  if (!actor) return;
  const int id = static_cast<int>(actor->GetServerId());
  const int job = actor->GetDisplayJob();
  const bool creature = (job >= 45 && job <= 999) || IsMonsterJob(job) || (job >= 6001 && job <= 6052) || pickKind == 4;

  auto open = [&]() -> UIWindow* {
    mgr.DeleteWindow(kWndMenu);
    UIWindow* menu = mgr.MakeWindow(kWndMenu);
    m_mode.Picking().m_menuCommands.clear();
    m_mode.Picking().m_menuTargetId = id;
    return menu;
  };
  auto finish = [&](UIWindow* menu) {
    menu->SendMsg(nullptr, kMsgMenuLayout);
    menu->Move(mgr.GetMouseX() + 1, mgr.GetMouseY() + 1);
  };

  if (creature) {
    struct Line {
      int command, msg;
    };
    std::vector<Line> lines;
    if (id == SessionCompanions().m_homunId)
      lines = {{37, 1112}, {38, 1113}, {39, 1114}};
    else if (id == SessionCompanions().m_mercId)
      lines = {{40, 1112}, {41, 1114}};
    else if (id == SessionCompanions().m_petId && actor->m_objectType == CGameActor::kKindPet)
      lines = {{33, 596}, {29, 592}, {30, 593}, {32, 595}, {31, 594}};
    if (lines.empty()) return;
    UIWindow* menu = open();
    if (!menu) return;
    for (const Line& line : lines)
      AddMenuLine(menu, m_mode.Picking().m_menuCommands, GetMsgStr(line.msg), line.command);
    finish(menu);
    return;
  }

  // Another player.
  const bool admin = IsAdminSelf();
  if (!admin && !CGameActor::IsPcJob(job)) return;
  if (IsNpcActor(id, job)) return;
  const std::string known = m_mode.GetCharInfo(id).name;
  if (known.empty() && !admin) return;
  if (m_mode.Picking().m_rClickX != mgr.GetMouseX() || m_mode.Picking().m_rClickY != mgr.GetMouseY()) return;
  if (!CGameActor::IsPcJob(job) || !actor->m_interactionFlag) return;
  const std::string name = IsNameHiddenInBattle(m_mode.m_world, *actor)  ? kHiddenName
                           : m_mode.NameCache().GetActorName(id).empty() ? known
                                                                         : m_mode.NameCache().GetActorName(id);
  const CGameActor* self = m_mode.m_world->GetPlayer<CGameActor>();
  UIWindow* menu = open();
  if (!menu) return;
  std::vector<int>& c = m_mode.Picking().m_menuCommands;
  if (admin) AddMenuLine(menu, c, WithName(458, name), 28);
  // Not while the player is hidden (option bits 1 and 2).
  if (!self || (!CSessionIds::IsBodyStateBit1(static_cast<int32_t>(self->m_options)) &&
                !CSessionIds::IsBodyStateBit2(static_cast<int32_t>(self->m_options)))) {
    AddMenuLine(menu, c, WithName(1360, name), 42);
    AddMenuLine(menu, c, WithName(391, name), 4);
  }
  if (SessionSocial().GetPartyMemberCount() > 0 && !SessionSocial().GetPartyMemberByName(name.c_str()).m_valid)
    AddMenuLine(menu, c, WithName(392, name), 5);
  if (SessionWorld().IsActorMenuEntryAvailable(id)) AddMenuLine(menu, c, WithName(887, name), 36);
  if (g_guildData.m_guildId != 0 && g_guildData.m_canInvite && actor->m_guildId == 0)
    AddMenuLine(menu, c, WithName(382, name), 22);
  if (g_guildData.m_guildId != 0 && g_guildData.m_isMaster && actor->m_guildId != g_guildData.m_guildId) {
    AddMenuSeparator(menu);
    AddMenuLine(menu, c, GetMsgStr(399), 25);
    AddMenuLine(menu, c, GetMsgStr(403), 26);
  }
  AddMenuSeparator(menu);
  AddMenuLine(menu, c, GetMsgStr(360), 20);
  if (!IsAdminAID(static_cast<uint32_t>(id)) && !SessionSocial().HasFriendName(name.c_str()) && g_serverType != 3)
    AddMenuLine(menu, c, GetMsgStr(358), 10);
  AddMenuLine(menu, c, GetMsgStr(2808), 58);
  AddMenuSeparator(menu);
  const bool blocked = SessionSocial().IsWhisperBlocked(name.c_str());
  AddMenuLine(menu, c, GetMsgStr(blocked ? 316 : 315), blocked ? 13 : 12);
  if (admin) {
    AddMenuSeparator(menu);
    AddMenuLine(menu, c, GetMsgStr(1590), 44);
    if (g_serverType != 3) {
      const std::string count =
          std::to_string(SessionProhibitions().ScanProhibitionEntries(m_mode.Picking().m_menuTargetId));
      AddMenuLine(menu, c, FormatTableText(GetMsgStr(389), {count}), 23);
      AddMenuLine(menu, c, FormatTableText(GetMsgStr(390), {count}), 24);
      AddMenuLine(menu, c, FormatTableText(GetMsgStr(713), {count}), 35);
    }
    const std::string selfName = SessionStatus().GetCharacterName();
    AddMenuLine(menu, c, selfName + " : " + std::to_string(id) + " (GID) : " + name, 34);
  }
  if (dynamic_cast<const CPc*>(actor)) {
    AddMenuSeparator(menu);
    AddMenuLine(menu, c, "[C-Code] : " + CSessionIds::MakeCharCodeText(actor->m_charId), 57);
  }
  finish(menu);
}
