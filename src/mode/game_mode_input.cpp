// The mouse on the map: the windows take it first, then the camera, then
// what the cursor points at decides what a click means (talk to an NPC,
// attack, pick up an item, aim a skill) and, when nothing took it, the ground
// click walks the player to the cell under the mouse. Most outcomes are
// actor messages to the player's actor or request messages of the mode.

#include <algorithm>
#include <cstdlib>

#include "3dlib/picking.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "mode/game_mode_globals.h"
#include "mode/login_host.h"
#include "mode/name_balloons.h"
#include "mode/quest_balloon.h"
#include "mode/status_tooltip.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/text_input.h"
#include "resource/gat_res.h"
#include "session/guild_data.h"
#include "session/session_companions.h"
#include "session/session_current_map.h"
#include "session/session_ids.h"
#include "session/session_option_switches.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/skill_data.h"
#include "ui/game_requests.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/merchant/shop_make_wnd.h"
#include "windows/server_window_ops.h"
#include "world/actor_msgs.h"
#include "world/mode_balloons.h"
#include "world/mode_drag.h"
#include "world/mode_entry_state.h"
#include "world/mode_picking.h"
#include "world/mode_requests.h"
#include "world/npc.h"
#include "world/player.h"

namespace {

// Cursor actions of the cursor sprite.
enum Cursor : int {
  kCursorNormal = 0,
  kCursorTalk = 1,
  kCursorAttack = 5,
  kCursorPortal = 7,
  kCursorPickUp = 9,
  kCursorAim = 10,
  kCursorAimPlayer = 11,
  kCursorBlocked = 13,
};
// Pick kinds of the picking tree.
enum PickKind : int { kPickCharacter = 0, kPickItem = 1, kPickSkillObject = 2, kPickOther = 3, kPickCompanion = 4 };
// Mouse button states.
enum Button : int { kNone = 0, kPressed = 1, kHeld = 2, kReleased = 3, kDoubleClick = 4 };

constexpr int kClassPortal = 45;
constexpr uint32_t kReportAreaColour = 0x660000FF;
constexpr uint32_t kShopPlaceColour = 0x66FF0000;
constexpr uint16_t kPacketTalkToNpc = 0x0090;
constexpr uint32_t kHeldWalkMs = 600;
constexpr uint32_t kLeaveResetMs = 5000;
constexpr uint32_t kResendMs = 5000;
constexpr uint32_t kFlushMs = 1000;
constexpr int kRequestResend = 108;
constexpr int kStateSitting = 6;
constexpr int kTargetCell = 1;
constexpr int kTargetSkillObject = 5;
// Aimed skills that never target a ground-skill object.
constexpr int kTrapSkillsFirst = 215, kTrapSkillsLast = 218;
// The companions' AI orders: move {1, x, y}, attack {3, 0, 0, 0, 0,
// target}, skill {7, 0, 0, level, skill, target} and the mercenary's skill
// on a cell {8, x, y, level, skill, 0}; the mercenary's counter that is its
// AI switch.
constexpr int kAiMoveOrder = 1, kAiAttackOrder = 3, kAiSkillOrder = 7, kAiCellSkillOrder = 8;
constexpr size_t kMercAiSwitch = 4;

// Ground-skill objects the cursor shows as targets: the six attackable
// classes, and 34 classes while the session's map flag A is on.
constexpr int kFlagATargetClasses[] = {141, 143, 144, 145, 147, 148, 149, 150, 151, 152, 153, 190,
                                       191, 192, 193, 194, 203, 210, 211, 212, 213, 214, 215, 216,
                                       217, 218, 222, 229, 230, 231, 232, 233, 240, 264};
bool IsSkillObjectTarget(int classId) {
  if (SessionCurrentMap().GetMapFlagA() == 0) return IsAttackableObjectClass(classId);
  return std::find(std::begin(kFlagATargetClasses), std::end(kFlagATargetClasses), classId) !=
         std::end(kFlagATargetClasses);
}

bool IsOpen(int id) { return GetWnd(id); }

// What decides whether a click attacks: the map, the keys and the aimed skill.
struct AttackRules {
  const CWorld* world;
  bool shift;
  bool aimingAtActor;
  int aimedSkill;
};

// Shift keeps a click from attacking, unless the no-shift switch is on; for
// a skill aimed at players it is the other way round.
bool PassesShiftRule(const AttackRules& r) {
  const bool playerSkill = r.aimingAtActor && IsPlayerTargetSkill(r.aimedSkill);
  return (playerSkill ? r.shift : !r.shift) || g_commandSwitches.noShift != 0;
}

// Where the session's map property 8 holds, the player's own summons are no
// targets.
bool IsMonsterAttackable(const AttackRules& r, int id) {
  if (SessionCurrentMap().GetMapProperty8() && SessionCompanions().IsOwnCompanionActor(id)) return false;
  return PassesShiftRule(r);
}

// Another player's character, or a companion: by the battleground's teams,
// the session's map properties 7 (all but party members) and 8 (all but the
// player's own), the guild war (all but the player's and related guilds, and
// anyone for a second-kind player skill with Shift), else where the server
// marks it hostile or the map is a PvP map (never a party member, nor the
// player's own mercenary).
bool IsPlayerAttackable(const AttackRules& r, const PickBox& pick, const CGameActor* actor) {
  const int id = pick.id;
  if (id == SessionStatus().m_accountId && !r.aimingAtActor) return false;
  const CSessionCompanions& companions = SessionCompanions();
  const bool own = id == SessionStatus().m_accountId || companions.IsOwnCompanionActor(id);
  const bool member = SessionSocial().IsPartyMember(id, false);
  const CSessionCurrentMap& map = SessionCurrentMap();
  bool rule = false;
  if (r.world && r.world->m_battlegroundFlag) {
    const auto* player = r.world->GetPlayer<CGameActor>();
    rule = actor && player && actor->m_sideByte != player->m_sideByte;
  } else if (map.GetMapProperty7()) {
    rule = !member;
  } else if (map.GetMapProperty8()) {
    rule = !own;
  } else if (r.world && r.world->m_guildWarFlag) {
    if (r.aimingAtActor && IsPlayerTargetSkillEx(r.aimedSkill) && (r.shift || g_commandSwitches.noShift != 0))
      return true;
    const int guild = actor ? actor->GetGuildId() : 0;
    rule = !own && guild != g_guildData.m_guildId && !g_guildData.IsRelatedGuild(guild);
  } else {
    const bool pvp = r.world && (r.world->m_pvpFlag || r.world->m_pvpFlag2);
    rule = (pick.value != 0 || pvp) && !member && !companions.IsMercActor(id);
  }
  return rule && PassesShiftRule(r);
}

// The shop set-up that places a shop on the map: the vending set-up when
// open, else the buying store's.
UIMerchantShopMakeWnd* ShopSetup() {
  UIWindowMgr& mgr = WindowMgr();
  auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(mgr.GetWindow(kWndShopMake));
  if (!setup) setup = dynamic_cast<UIMerchantShopMakeWnd*>(mgr.GetWindow(kWndShopMakeExclusive));
  return setup;
}

// A shop placed on the map waits, hidden, for the player to press its cell.
UIMerchantShopMakeWnd* HiddenShopSetup() {
  UIMerchantShopMakeWnd* setup = ShopSetup();
  return setup && setup->m_hidden ? setup : nullptr;
}

}  // namespace

void CGameMode::ProcessInput() {
  const LoginModeHost& host = GetLoginModeHost();
  UIWindowMgr& mgr = WindowMgr();
  bool overWindow = false;
  if (host.readMouse) {
    const UIMouseInput input = host.readMouse();
    overWindow = mgr.OnProcess(input);
    m_statusTooltip->Update(input.x, input.y);
  }
  ExpireBalloonText();
  m_nameBalloons->RefreshBalloons();
  m_questBalloon->OnFrame();
  for (const std::unique_ptr<CPacketFamily>& family : m_packetFamilies) family->OnFrame();
  const GameModeHost& game = GetGameModeHost();
  if (!game.readMapMouse || !m_world) return;
  game.readMapMouse(&m_mouse);
  m_nameBalloons->RefreshAimingBalloons(m_mouse.x, m_mouse.y);
  m_shiftHeld = plat::IsModifierDown(plat::kVkShift);
  m_ctrlHeld = plat::IsModifierDown(plat::kVkControl);
  m_altHeld = plat::IsModifierDown(plat::kVkMenu);

  ProcessCameraDrag();
  ProcessMouseWheel(overWindow);
  ProcessPendingRequests();
  if (Picking().m_targetMode != 0 && m_mouse.wheel != 0 && !m_bShortcutWheel)
    SendMsg(m_mouse.wheel > 0 ? kReqAimedSkillUp : kReqAimedSkillDown, 1);
  m_bShortcutWheel = false;

  CGameActor* player = Player();
  if (m_mouse.left == kReleased) {
    if (player) player->SendMsg(nullptr, kActorMsgAttackReleased, 0, 0, 0, 0);
    SendMsg(kReqDropAtPoint, m_mouse.x, m_mouse.y);
    mgr.DeleteWindow(kWndMenu);
    Picking().m_bNoHeldAttack = 1;
  }
  const PickBox* pick =
      overWindow ? nullptr : g_actorPickNode.FindAt(static_cast<float>(m_mouse.x), static_cast<float>(m_mouse.y));
  if (!IsOpen(kWndTrade)) {
    if (pick && m_mouse.right == kReleased)
      m_nameBalloons->OpenActorMenu(m_world->GetGameActor(static_cast<uint32_t>(pick->id)), pick->kind,
                                    overWindow ? 1 : 0);
    UpdateCursorSnap(overWindow, pick);
    ProcessPlayerSight();
  }

  // While a shop waits for its place, the cell under the mouse is marked and
  // a left press on it is the choice.
  UIMerchantShopMakeWnd* shopSetup = overWindow ? nullptr : HiddenShopSetup();
  ShopPlaceCell& place = m_shopPlaceCell;
  place.shown = shopSetup && GetCellUnderMouse(&place.x, &place.y);
  if (place.shown && m_mouse.left == kPressed && shopSetup->TakeChosenCell(place.x, place.y)) {
    Picking().m_prevMouseX = m_mouse.x;
    Picking().m_prevMouseY = m_mouse.y;
    return;
  }

  bool pressedHandled = true;
  const bool gaugeShown = player && player->m_gaugeWnd;
  if (ProcessReporterPick(overWindow, pick)) {
    Picking().m_prevMouseX = m_mouse.x;
    Picking().m_prevMouseY = m_mouse.y;
    return;
  }
  if (!EntryState().m_bPlayerDead && (!EntryState().m_bNpcTalk || gaugeShown) && !IsOpen(kWndTrade) &&
      !IsOpen(kWndStorage)) {
    const int state = ProcessGroundClick(ProcessActorClick(overWindow, pick));
    UpdateTargetMarker();
    if (state != 1 && m_mouse.left == kPressed) mgr.SetFocus(nullptr);
    pressedHandled = state == 1 || m_mouse.left == kPressed;
  } else if (pick) {
    // Dead, talking to an NPC, trading or at the storage: the map only
    // names what is under the mouse.
    m_nameBalloons->ShowHoverName(pick->id);
  }
  if (m_mouse.left == kPressed && pressedHandled) {
    SendMsg(kReqEndAiming);
    const uint32_t now = plat::GetTickMs();
    if (now - EntryState().m_leaveTime > kLeaveResetMs) EntryState().m_bLeaving = 0;
    Picking().m_lastLButtonTime = now;
  }

  if (Picking().m_targetMode != 0) {
    if (!overWindow) SetCursor(kCursorAim);
  } else if (!overWindow && m_mouse.right != kHeld && !pick) {
    int x = 0, y = 0;
    const bool blocked = !GetCellUnderMouse(&x, &y) || IsBlockedCell(x, y);
    SetCursor(blocked ? kCursorBlocked : kCursorNormal);
  }
  Picking().m_prevMouseX = m_mouse.x;
  Picking().m_prevMouseY = m_mouse.y;
}

void CGameMode::MarkHighlightedCells(const std::function<void(int x, int y, uint32_t argb)>& mark) const {
  const GameModeGlobals::ReportArea& area = g_gameModeGlobals.reportArea;
  if (area.shown)
    for (int y = area.y - area.range; y <= area.y + area.range; ++y)
      for (int x = area.x - area.range; x <= area.x + area.range; ++x) mark(x, y, area.colour);
  if (m_shopPlaceCell.shown) {
    mark(m_shopPlaceCell.x, m_shopPlaceCell.y, kShopPlaceColour);
  } else if (const UIMerchantShopMakeWnd* setup = ShopSetup(); setup && !setup->m_hidden && setup->HasShopCell()) {
    int x = 0, y = 0;
    setup->GetShopCell(&x, &y);
    mark(x, y, kShopPlaceColour);
  }
}

bool CGameMode::ProcessReporterPick(bool overWindow, const PickBox* pick) {
  GameModeGlobals::ReportArea& area = g_gameModeGlobals.reportArea;
  area.shown = false;
  auto* reporter = dynamic_cast<IMacroReporterWnd*>(GetWnd(kWndMacroReporter));
  if (!reporter || !reporter->IsPicking() || overWindow) return false;
  if (reporter->PickMode() == 0) {
    if (m_mouse.left != kPressed || !pick || pick->kind != kPickCharacter) return false;
    reporter->AddCandidate(pick->id);
    return true;
  }
  int x = 0, y = 0;
  if (!GetCellUnderMouse(&x, &y)) return false;
  const int range = reporter->AreaRange();
  area = {true, x, y, range, kReportAreaColour};
  if (m_mouse.right != kPressed) return false;
  reporter->SendAreaQuery(x, y, range);
  return true;
}

int CGameMode::ProcessActorClick(bool overWindow, const PickBox* pick) {
  int state = overWindow ? 1 : 0;
  // The collection slot machine keeps the actors out of reach while it is open.
  if (IsOpen(kWndCollection)) return state;
  if (m_world) m_world->PruneMarkedTargets();
  if (Picking().m_targetMode == kTargetCell) return state;
  const bool moved = m_mouse.x != Picking().m_prevMouseX || m_mouse.y != Picking().m_prevMouseY;
  if (m_actorHold) {
    SetCursor(kCursorAttack);
    if (!Picking().m_bContinuousAttack) {
      if (m_mouse.left == kHeld) return 1;
      if (!pick && Picking().m_pressedActorId == 0 && Picking().m_pressedObjectId == 0) m_actorHold = 0;
    } else if (m_mouse.left == kPressed) {
      SendMsg(kReqActorHold, 0);
    } else {
      SetCursor(kCursorNormal);
      if (!pick) return state;
      state = 0;
    }
  }
  if (!m_actorHold && !pick) {
    if (!Picking().m_bContinuousAttack && m_mouse.left != kPressed && moved)
      Picking().m_pressedActorId = Picking().m_pressedObjectId = 0;
    return state;
  }
  if (!Picking().m_bContinuousAttack && Picking().m_pressedActorId != 0) {
    if (pick && pick->kind == kPickOther) {
      SetCursor(kCursorNormal);
      return 0;
    }
    if (pick && pick->kind == kPickCompanion) {
      SetCursor(kCursorNormal);
      m_nameBalloons->ShowHoverName(pick->id);
      return ProcessObjectUnderCursor(*pick, 0);
    }
    const CGameActor* held =
        m_world ? m_world->GetGameActor(static_cast<uint32_t>(Picking().m_pressedActorId)) : nullptr;
    if (!held || held->m_state == CGameActor::kStateDead) {
      Picking().m_pressedActorId = 0;
      return state;
    }
    return ProcessMonsterHold(*held, pick, state, moved);
  }
  if (!Picking().m_bContinuousAttack && Picking().m_pressedObjectId != 0) {
    const CGameActor* held =
        m_world ? m_world->GetGameActor(static_cast<uint32_t>(Picking().m_pressedObjectId)) : nullptr;
    if (!held || held->m_state == CGameActor::kStateDead) {
      Picking().m_pressedObjectId = 0;
      return state;
    }
    return ProcessPlayerHold(*held, pick, state, moved);
  }
  if (pick && state == 0) {
    m_nameBalloons->ShowHoverName(pick->id);
    state = ProcessObjectUnderCursor(*pick, 0);
  }
  return state;
}

int CGameMode::ProcessMonsterHold(const CGameActor& held, const PickBox* pick, int state, bool moved) {
  if (pick) state = ProcessObjectUnderCursor(*pick, state);
  if (m_mouse.left == kNone && m_mouse.right == kNone && moved) Picking().m_pressedActorId = 0;
  m_nameBalloons->ShowHoverName(held.GetServerId());
  return state;
}

int CGameMode::ProcessPlayerHold(const CGameActor& held, const PickBox* pick, int state, bool moved) {
  if (pick) state = ProcessObjectUnderCursor(*pick, state);
  // Shift with a right press follows the remembered player instead.
  if (m_mouse.right == kPressed && m_shiftHeld && !IsOverweight90()) {
    SendMsg(kReqActorHold, 1);
    g_gameModeGlobals.followId = held.GetServerId();
    Picking().m_bNoHeldAttack = 0;
  }
  if (m_mouse.left == kNone && m_mouse.right == kNone && moved) Picking().m_pressedObjectId = 0;
  m_nameBalloons->ShowHoverName(held.GetServerId());
  return state;
}

int CGameMode::ProcessObjectUnderCursor(const PickBox& pick, int state) {
  CGameActor* player = Player();
  const bool held = m_mouse.left == kHeld || m_mouse.right == kHeld;
  const bool press = m_mouse.left == kPressed || m_mouse.right == kPressed;
  const bool aimingAtActor = Picking().m_targetMode == 2 || Picking().m_targetMode == 4;
  CGameActor* actor = m_world ? m_world->GetGameActor(static_cast<uint32_t>(pick.id)) : nullptr;

  switch (pick.kind) {
    case kPickCompanion:
      return ProcessCompanionUnderCursor(pick, actor);
    case kPickCharacter: {
      if (pick.kind == kPickCharacter && pick.type == kClassPortal) {
        SetCursor(kCursorPortal);
        return 2;
      }
      if (pick.kind == kPickCharacter && actor && IsNpcActor(*actor)) {
        SetCursor(kCursorTalk);
        if (press && player && (player->m_state == CGameActor::kStateStand || player->m_state == kStateSitting)) {
          int x = 0, y = 0;
          const C3dVector at = actor->GetPos();
          WorldToCell(at.x, at.z, &x, &y);
          player->SendMsg(nullptr, kActorMsgTurnTo, x, y, 0, 0);
          plat::ByteWriter packet;
          packet.U16(kPacketTalkToNpc);
          packet.U32(static_cast<uint32_t>(pick.id));
          packet.U8(1);
          SendPacket(packet.Data().data(), packet.Size());
        }
        return m_mouse.left == kHeld ? 2 : 1;
      }
      const bool monster = pick.kind == kPickCharacter && !CGameActor::IsPcJob(pick.type);
      const AttackRules rules{m_world, m_shiftHeld, aimingAtActor, Picking().m_targetSkillId};
      const bool attackable = monster ? IsMonsterAttackable(rules, pick.id) : IsPlayerAttackable(rules, pick, actor);
      const bool alive = !actor || actor->m_state != CGameActor::kStateDead;
      if (m_actorHold || !monster)
        SetCursor(attackable && alive ? (aimingAtActor ? kCursorAimPlayer : kCursorAttack)
                                      : (aimingAtActor ? kCursorAim : kCursorNormal));
      // Alt with a right press marks a monster for the companions' AI.
      if (monster && m_altHeld && m_mouse.right == kPressed && m_world) m_world->AddMarkedTarget(pick.id);
      if (alive && press && (monster || attackable) && GiveCompanionOrders(pick.id)) return held ? 2 : 1;
      if (!attackable || !alive) return monster ? (held ? 2 : 1) : 0;
      if (!held && !m_actorHold) {
        if (monster)
          Picking().m_pressedActorId = pick.id;
        else
          Picking().m_pressedObjectId = pick.id;
      }
      if (m_mouse.left == kPressed && !m_altHeld) {
        SendMsg(kReqActorHold, 1);
        Picking().m_attackTargetId = Picking().m_pressedActorId = pick.id;
        if (!monster) Picking().m_pressedObjectId = pick.id;
        Picking().m_bNoHeldAttack = 0;
        // Ctrl (or the no-ctrl switch) asks for a continuous attack, except
        // on maps of the session's map flag A.
        if (SessionCurrentMap().GetMapFlagA() == 0 && (m_ctrlHeld || SessionOptions().m_isNoCtrl != 0)) {
          Picking().m_bContinuousAttack = 1;
          AttackActor(pick.id, 0);
        } else {
          Picking().m_bContinuousAttack = 0;
          AttackActor(pick.id, 1);
        }
      } else if (m_mouse.left == kReleased && !Picking().m_bContinuousAttack) {
        Picking().m_pressedActorId = 0;
      }
      return held ? 2 : 1;
    }
    case kPickItem:
      SetCursor(kCursorPickUp);
      if (m_mouse.left == kPressed && Picking().m_targetMode == 0 && player)
        player->SendMsg(nullptr, kActorMsgPickUp, pick.id, 0, 0, 0);
      return m_mouse.left == kHeld ? 2 : 1;
    case kPickSkillObject: {
      SetCursor(Picking().m_targetMode == kTargetSkillObject ? kCursorAim
                : IsSkillObjectTarget(pick.type)             ? kCursorAttack
                                                             : kCursorNormal);
      // Whatever the map flag, a click acts on the six attackable classes.
      const bool target = IsAttackableObjectClass(pick.type);
      if (press && player && (target || Picking().m_targetMode == kTargetSkillObject) &&
          !(Picking().m_targetSkillId >= kTrapSkillsFirst && Picking().m_targetSkillId <= kTrapSkillsLast)) {
        PlayerSkillAim aim{Picking().m_targetMode, Picking().m_targetSkillId, Picking().m_targetValue,
                           Picking().m_targetLevel};
        player->SendMsg(nullptr, kActorMsgSkillOnObject, pick.id, reinterpret_cast<intptr_t>(&aim), 0, 0);
      }
      return m_mouse.left == kHeld ? 2 : 1;
    }
    default:
      SetCursor(kCursorNormal);
      return 0;
  }
  return state;
}

int CGameMode::ProcessCompanionUnderCursor(const PickBox& pick, CGameActor* actor) {
  const bool press = m_mouse.left == kPressed || m_mouse.right == kPressed;
  const bool aimingAtActor = Picking().m_targetMode == 2 || Picking().m_targetMode == 4;
  const bool alive = actor && actor->m_state != CGameActor::kStateDead;
  const bool pvp = m_world && (m_world->m_pvpFlag || m_world->m_pvpFlag2);
  const CSessionCompanions& companions = SessionCompanions();
  int state = 0;
  if (!CSessionIds::IsOldHomunJob(pick.type)) {
    const AttackRules rules{m_world, m_shiftHeld, aimingAtActor, Picking().m_targetSkillId};
    const bool attackable = IsPlayerAttackable(rules, pick, actor);
    if (attackable && alive) {
      SetCursor(aimingAtActor ? kCursorAimPlayer : kCursorAttack);
      Picking().m_pressedObjectId = pick.id;
      state = 1;
    } else {
      SetCursor(aimingAtActor ? kCursorAim : kCursorNormal);
    }
    if (press) {
      SetCursor(kCursorNormal);
      if (attackable && (!companions.IsMercActor(pick.id) || Picking().m_targetMode == 4)) AttackActor(pick.id, 1);
    }
    return state;
  }
  // The old homunculus classes: the potion thrown at a homunculus, or
  // another's homunculus on a PvP map (in a guild war only when its owner is
  // neither the player nor of a related guild).
  constexpr int kPotionSkill = 231;
  const bool own = companions.IsHomunActor(pick.id);
  bool enemy = pvp && !own;
  if (enemy && m_world->m_guildWarFlag) {
    const int guild = actor ? actor->GetGuildId() : 0;
    enemy = guild != g_guildData.m_guildId && !g_guildData.IsRelatedGuild(guild);
  }
  const bool potion = Picking().m_targetSkillId == kPotionSkill;
  SetCursor(kCursorNormal);
  if (potion || enemy) {
    state = 1;
    if (alive) {
      SetCursor(!pvp || own ? kCursorAimPlayer : kCursorAttack);
      Picking().m_pressedActorId = pick.id;
    }
  }
  if (press) {
    SetCursor(kCursorNormal);
    if (potion || (pvp && !own)) {
      if (pvp && !own) SetCursor(kCursorAttack);
      AttackActor(pick.id, 1);
      Picking().m_bContinuousAttack = 0;
      // The press stays taken: a walk to the cell under it in the same pass
      // would call the attack off again.
      state = 1;
    }
  }
  return state;
}

bool CGameMode::IsCompanionAiOn(int which) {
  return which == 0 ? SessionOptions().m_onHoUserAI != 0 : SessionCompanions().MercCounters()[kMercAiSwitch] != 0;
}

bool CGameMode::GiveCompanionOrders(int targetId) {
  const CSessionCompanions& companions = SessionCompanions();
  const int ids[2] = {companions.m_homunId, companions.m_mercId};
  // The homunculus takes right presses, the mercenary left ones.
  const bool pressed[2] = {m_mouse.right == kPressed, m_mouse.left == kPressed};
  for (int which = 0; which < 2; ++which) {
    if (!IsCompanionAiOn(which)) continue;
    CGameActor* companion = m_world ? m_world->GetGameActor(static_cast<uint32_t>(ids[which])) : nullptr;
    GameModeGlobals::CompanionOrder& order = g_gameModeGlobals.companionOrders[which];
    if (m_altHeld && pressed[which]) {
      AIMsgRecord attack;
      attack.words[0] = kAiAttackOrder;
      attack.words[5] = targetId;
      if (m_shiftHeld) {
        if (companion) companion->SetAIResMsg(attack, which);
      } else if (!order.targetMarked || order.targetId != targetId) {
        if (m_world) m_world->AddMarkedTarget(static_cast<uint32_t>(targetId));
        SetCursor(kCursorAimPlayer);
        order = GameModeGlobals::CompanionOrder{};
        order.targetId = targetId;
        order.targetMarked = true;
        if (which == 1) Picking().m_mercMarkedTargetId = targetId;
      } else {
        if (companion) companion->SetAIMsg(attack, which);
        order.targetMarked = false;
      }
      order.consumed = true;
    }
    const bool companionSkill = which == 0 ? CSessionIds::IsHomunSkill(Picking().m_targetSkillId)
                                           : CSessionIds::IsMercSkill(Picking().m_targetSkillId);
    if (m_mouse.left == kPressed && companionSkill) {
      if (companion && (which == 0 ? companion->m_homunAI : companion->m_mercAI)) {
        AIMsgRecord skill;
        skill.words[0] = kAiSkillOrder;
        skill.words[3] = Picking().m_targetLevel;
        skill.words[4] = Picking().m_targetSkillId;
        skill.words[5] = targetId;
        companion->SetAIMsg(skill, which);
      }
      return true;
    }
  }
  return false;
}

bool CGameMode::GiveCompanionCellOrders(int x, int y) {
  const CSessionCompanions& companions = SessionCompanions();
  const int ids[2] = {companions.m_homunId, companions.m_mercId};
  // The homunculus takes right presses, the mercenary left ones.
  const bool pressed[2] = {m_mouse.right == kPressed, m_mouse.left == kPressed};
  for (int which = 0; which < 2; ++which) {
    if (!IsCompanionAiOn(which) || !pressed[which]) continue;
    CGameActor* companion = m_world ? m_world->GetGameActor(static_cast<uint32_t>(ids[which])) : nullptr;
    const bool aiRuns = companion && (which == 0 ? companion->m_homunAI : companion->m_mercAI);
    GameModeGlobals::CompanionOrder& order = g_gameModeGlobals.companionOrders[which];
    if (!m_altHeld) {
      if (which == 0) {
        SessionCompanions().ResetHomunCounters();
        continue;
      }
      SessionCompanions().ResetMercCounters();
      const bool idle =
          companion && (companion->m_state == CGameActor::kStateStand || companion->m_state == CGameActor::kStateWalk ||
                        companion->m_state == CGameActor::kStateHit);
      if (Picking().m_targetMode == kTargetCell && CSessionIds::IsMercSkill(Picking().m_targetSkillId) && aiRuns &&
          idle) {
        AIMsgRecord skill;
        skill.words[0] = kAiCellSkillOrder;
        skill.words[1] = x;
        skill.words[2] = y;
        skill.words[3] = Picking().m_targetLevel;
        skill.words[4] = Picking().m_targetSkillId;
        companion->SetAIMsg(skill, which);
        return true;
      }
      continue;
    }
    // The press that gave an order to a target is not a cell order too.
    if (order.consumed) {
      order.consumed = false;
      return true;
    }
    AIMsgRecord move;
    move.words[0] = kAiMoveOrder;
    move.words[1] = x;
    move.words[2] = y;
    if (m_shiftHeld) {
      if (companion) companion->SetAIResMsg(move, which);
      return true;
    }
    order.cellX = x;
    order.cellY = y;
    order.targetId = 0;
    order.targetMarked = false;
    order.cellGiven = true;
    if (which == 1) Picking().m_mercMarkedTargetId = 0;
    g_gameModeGlobals.commandCell = {x, y};
    if (aiRuns) companion->SetAIMsg(move, which);
    return true;
  }
  return false;
}

void CGameMode::AttackPartyMember(int id) {
  if (EntryState().m_bPlayerDead || !m_world || plat::IsModifierDown(plat::kVkMenu)) return;
  const bool aimingAtActor = Picking().m_targetMode == 2 || Picking().m_targetMode == 4;
  const bool own = id == SessionStatus().m_accountId;
  // The player's own name counts only for a skill aimed at oneself too.
  if (own ? Picking().m_targetMode != 4 : !m_world->GetGameActor(static_cast<uint32_t>(id))) return;
  bool attackable = aimingAtActor;
  if (!aimingAtActor) {
    // A plain attack on a name of the list: a member only where the map lets
    // players fight, or in a guild war one of an unrelated guild.
    const CGameActor* actor = m_world->GetGameActor(static_cast<uint32_t>(id));
    const int guild = actor ? actor->GetGuildId() : 0;
    const bool pvp = m_world->m_pvpFlag || m_world->m_pvpFlag2;
    const bool war = m_world->m_guildWarFlag && guild != g_guildData.m_guildId && !g_guildData.IsRelatedGuild(guild);
    const bool shiftRule = !plat::IsModifierDown(plat::kVkShift) || g_commandSwitches.noShift != 0;
    attackable = shiftRule && (pvp || war);
  }
  if (!attackable) return;
  SendMsg(kReqActorHold, 1);
  Picking().m_bNoHeldAttack = 0;
  const bool continuous = SessionCurrentMap().GetMapFlagA() == 0 &&
                          (plat::IsModifierDown(plat::kVkControl) || SessionOptions().m_isNoCtrl != 0);
  Picking().m_bContinuousAttack = continuous ? 1 : 0;
  AttackActor(id, continuous ? 0 : 1);
}

void CGameMode::AttackActor(int id, int holdState) {
  if (Picking().m_targetSkillId != 10000 && IsOverweight90() && Picking().m_targetSkillId != 40000) return;
  CGameActor* player = Player();
  if (!player) return;
  if (Picking().m_targetMode == 0) {
    player->SendMsg(nullptr, kActorMsgAttackActor, id, holdState, 0, 0);
  } else if (Picking().m_targetMode == 2 || Picking().m_targetMode == 4) {
    player->SendMsg(nullptr, kActorMsgSkillOnActor, id, Picking().m_targetSkillId, 0, 0);
    player->SendMsg(nullptr, kActorMsgSkillLevel, Picking().m_targetLevel, 0, 0, 0);
  }
}

int CGameMode::ProcessGroundClick(int state) {
  int x = 0, y = 0;
  if (Picking().m_targetMode == 2 || Picking().m_targetMode == 3 || Picking().m_targetMode == 4 ||
      !GetCellUnderMouse(&x, &y))
    return state;
  CGameActor* player = Player();
  if (!player) return state;
  if (GiveCompanionCellOrders(x, y)) return state;
  if (Picking().m_targetMode == kTargetCell && m_mouse.left == kPressed && (state == 0 || state == 2)) {
    player->SendMsg(nullptr, kActorMsgSkillOnCell, Picking().m_targetSkillId, x, y, 0);
    player->SendMsg(nullptr, kActorMsgSkillLevel, Picking().m_targetLevel, 0, 0, 0);
    state = 1;
  }
  const bool dragging = Drag().m_drag.sourceKind != 0 || Drag().m_drag.isSkill;
  if (m_ctrlHeld || (state != 0 && state != 2) || dragging) return state;
  GameModeGlobals& g = g_gameModeGlobals;
  if (g.cellGridSwitch) {
    const int type = GetCellType(x, y);
    g.cursorCell = {x, y, type == 1 || type == 5, type == 1 ? 0xFEFF0000u : type == 5 ? 0xFEFFFF00u : 0x6600FFAAu};
  }
  const auto* self = static_cast<const CPlayer*>(player);
  const uint32_t now = plat::GetTickMs();
  bool walk = false;
  if (self->m_actionMode == CPlayer::kActionNone && m_mouse.left == kHeld)
    walk = now - Picking().m_lastLButtonTime > kHeldWalkMs && Picking().m_bNoHeldAttack == 1;
  else
    walk = m_mouse.left == kPressed && m_mouse.right != kHeld;
  if (!walk) return state;
  // A step on the map takes down the tooltip the cursor showed before.
  HideBalloonText();
  Picking().m_lastLButtonTime = now;
  if (!m_shiftHeld && !IsOpen(kWndChatRoom) && player->m_state != kStateSitting) {
    if (IsBlockedCell(x, y) && !FindWalkableCellNear(&x, &y)) return state;
    DeleteWnd(kWndMenu);
    player->SendMsg(nullptr, kActorMsgWalkToCell, x, y, 0, 0);
  } else {
    player->SendMsg(nullptr, kActorMsgTurnTo, x, y, 0, 0);
  }
  return state;
}

void CGameMode::UpdateTargetMarker() {
  const int id = g_gameModeGlobals.followId != 0 ? g_gameModeGlobals.followId
                 : m_actorHold                   ? Picking().m_attackTargetId
                                                 : 0;
  CGameActor* actor = id != 0 && m_world ? m_world->GetGameActor(static_cast<uint32_t>(id)) : nullptr;
  if (!actor) {
    SendMsg(kReqHideMarker, 0);
    return;
  }
  Balloons().m_bRefreshClickBalloon = 0;
  m_nameBalloons->UpdateClickBalloon(actor);
  if (actor->GetDisplayJob() == kClassPortal) {
    SendMsg(kReqHideMarker, 0);
    return;
  }
  const C3dVector at = actor->GetPos();
  SendMsg(kReqGroundMarker, static_cast<int>(at.x), static_cast<int>(at.z));
}

void CGameMode::UpdateCursorSnap(bool overWindow, const PickBox* pick) {
  m_cursorOffsetX = m_cursorOffsetY = 0;
  if (overWindow) return;
  const bool aimingAtActor = Picking().m_targetMode == 2 || Picking().m_targetMode == 4;
  SessionOptions().UpdateMonsterSnap(aimingAtActor ? 1 : 0);
  if (!pick) return;
  const bool monster = pick->kind == kPickCharacter && !CGameActor::IsPcJob(pick->type);
  const bool potionOnHomunculus =
      Picking().m_targetSkillId == 231 && pick->kind == kPickCompanion && CSessionIds::IsHomunJob(pick->type);
  const bool snap = potionOnHomunculus || (aimingAtActor && monster) ||
                    (SessionOptions().m_isItemSnap != 0 && pick->kind == kPickItem);
  if (!snap) return;
  m_cursorOffsetX = (pick->left + pick->right) / 2 - static_cast<float>(m_mouse.x);
  m_cursorOffsetY = (pick->top + pick->bottom) / 2 - static_cast<float>(m_mouse.y);
}

void CGameMode::ProcessPendingRequests() {
  const uint32_t now = plat::GetTickMs();
  if (!PendingRequests().m_resendQueue.empty() && now - PendingRequests().m_lastResendTime >= kResendMs) {
    PendingRequests().m_lastResendTime = now;
    SendMsg(kRequestResend, PendingRequests().m_resendQueue.front()[0]);
  }
  if (now - PendingRequests().m_lastSecondTick >= kFlushMs) {
    PendingRequests().m_lastSecondTick = now;
    WindowMgr().InvalidateWaitingWindows();
  }
}

bool CGameMode::GetCellUnderMouse(int* x, int* y) const { return GetCellUnderPoint(m_mouse.x, m_mouse.y, x, y); }

bool CGameMode::GetCellUnderPoint(int screenX, int screenY, int* x, int* y) const {
  if (!m_view || !m_world || !m_world->m_attr || !g_renderer) return false;
  C3dRay ray;
  g_renderer->ScreenToRay(static_cast<float>(screenX), static_cast<float>(screenY), m_view->m_eye,
                          m_view->m_invViewMatrix, &ray);
  CScenePickQuery query;
  query.Test(ray.origin, ray.dir, m_world->m_rootNode);
  float best = 999999.0f;
  for (const C3dQuadTreeNode* node : query.m_hits) {
    const int32_t* r = node->m_cellRect;
    for (int cy = r[1]; cy <= r[3]; ++cy) {
      for (int cx = r[0]; cx <= r[2]; ++cx) {
        if (cx < 0 || cy < 0 || cx >= m_world->m_attr->m_width || cy >= m_world->m_attr->m_height) continue;
        const float distance = m_world->m_attr->GetRayDistance(ray, cx, cy);
        if (distance < best) {
          best = distance;
          *x = cx;
          *y = cy;
        }
      }
    }
  }
  return best < 999999.0f;
}
