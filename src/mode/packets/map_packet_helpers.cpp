#include "mode/packets/map_packet_helpers.h"

#include "3dlib/world.h"
#include "mode/packets/packet_body.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/login_records.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_refresh.h"
#include "session/session_status.h"
#include "session/session_talk_tables.h"
#include "session/skill_data.h"
#include "sound/sound_mgr.h"
#include "ui/balloon_text.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/game_mode_state.h"
#include "world/mode_balloons.h"
#include "world/skill_unit.h"

namespace mappk {

std::string WithNumber(int msg, int64_t value) {
  std::string line = GetMsgStr(msg);
  const size_t at = line.find("%d");
  if (at != std::string::npos) line.replace(at, 2, std::to_string(value));
  return line;
}

bool IsPlayerId(int32_t id) { return id == SessionStatus().m_accountId; }

CGameActor* PlayerActor(const CGameModeState& mode) {
  return mode.m_world ? mode.m_world->GetPlayer<CGameActor>() : nullptr;
}

CGameActor* ActorOnly(const CGameModeState& mode, int32_t id) {
  return mode.m_world ? mode.m_world->GetGameActor(static_cast<uint32_t>(id)) : nullptr;
}

CGameActor* PlayerOrActor(const CGameModeState& mode, int32_t id) {
  return IsPlayerId(id) ? PlayerActor(mode) : ActorOnly(mode, id);
}

CSkillData ReadSkillRecord(const uint8_t* r) {
  CSkillData rec(plat::LoadLeU16(r));
  rec.m_valid = 1;
  rec.m_targetType = plat::LoadLeI32(r + 2);
  rec.m_level = plat::LoadLeI16(r + 6);
  rec.m_spCost = plat::LoadLeI16(r + 8);
  rec.m_range = plat::LoadLeI16(r + 10);
  rec.m_upgradable = r[36];
  rec.m_name = rec.GetIdName();
  return rec;
}

CTolvEffect* Launch(CAbleToMakeEffect* owner, int effectId) { return owner ? owner->LaunchEffect(effectId) : nullptr; }

CGameActor* SkillSource(const CGameModeState& mode, int32_t id, bool* isUnit) {
  if (isUnit) *isUnit = false;
  if (CGameActor* actor = PlayerOrActor(mode, id)) return actor;
  CGameActor* unit = mode.m_world ? mode.m_world->GetSkill<CSkill>(static_cast<uint32_t>(id)) : nullptr;
  if (unit && isUnit) *isUnit = true;
  return unit;
}

void Aim(CTolvEffect* effect, const C3dVector& at) {
  IEffectRouter* router = GetEffectRouter();
  if (CGameObject* object = effect && router ? router->AsGameObject(effect) : nullptr)
    object->SendMsg(nullptr, kActorMsgSetPos, reinterpret_cast<intptr_t>(&at), 0, 0, 0);
}

int MonsterSkillAction(CGameActor& actor, int skillId, bool apply) {
  const int job = actor.GetDisplayJob();
  const auto& names = SessionNameTables().JobNameTable();
  const char* name = job >= 0 && static_cast<size_t>(job) < names.size() ? names[static_cast<size_t>(job)] : nullptr;
  int action = -1, loop = 0;
  SessionTalkTables().GetMonsterActionInfo(name ? name : "", skillId, &action, &loop);
  // An entry without an action (0) names no action group.
  if (action >= 1 && apply) actor.SetAction((action - 1) * 8, 1, loop == 0 ? 1 : 0);
  return action;
}

void PetRemark(CGameModeState& mode, int situation) {
  CSessionCompanions& s = SessionCompanions();
  const int band = CSessionCompanions::GetPetFullnessBand(static_cast<uint32_t>(s.PetStateWords()[kPetFullnessWord]));
  mode.SendRequest(kReqPetTalk, s.GetPetTalkRecord(s.PetClass(), situation, band));
  const int intimacy = CSessionCompanions::GetPetIntimacyBand(s.PetStateWords()[kPetIntimacyWord]);
  mode.SendRequest(kReqPetTalk, s.GetPetTalkEntry(band, intimacy, situation));
}

bool PetOnMap(const CGameModeState& mode) { return ActorOnly(mode, SessionCompanions().m_petId) != nullptr; }

void Sound(const std::string& wave, float dx, float dy, float dz) {
  CSoundMgr::PlayWave(wave, dx, dy, dz, 250, 40, 1.0f);
}

void ChangeJob(CGameActor& actor, int job) { actor.SetJob(CSessionIds::GetBaseJob(job)); }

bool StoreSharedPlayerLook(int kind, int32_t value) {
  CSessionStatus& s = SessionStatus();
  CSessionCharacterData& c = SessionCharacterData();
  switch (kind) {
    case 1:
      s.m_hairStyle = value;
      return true;
    case 3:
      c.headBottom = value;
      return true;
    case 4:
      c.headTop = value;
      return true;
    case 5:
      c.headMid = value;
      return true;
    case 6:
      s.m_hairColor = value;
      return true;
    case 7:
      c.bodyPalette = value;
      return true;
    default:
      return false;
  }
}

void ReloadLookLayers(CGameActor& actor) {
  actor.LoadBodyPalette();
  actor.LoadHeadPalette();
  actor.LoadImf();
}

UITransBalloonText* LiveBalloon(UITransBalloonText*& balloon) {
  if (balloon && !IsWndAlive(balloon)) balloon = nullptr;
  return balloon;
}

UITransBalloonText* MakeTopBalloon(UITransBalloonText*& balloon) {
  if (LiveBalloon(balloon)) return balloon;
  balloon = new UITransBalloonText();
  balloon->Create(8, 8);
  AddWndToBottom(balloon);
  return balloon;
}

UITransBalloonText* TouchNoticeBalloon(CGameModeState& game) {
  UITransBalloonText* n = MakeTopBalloon(game.Balloons().m_noticeWnd);
  if (n) game.Balloons().m_noticeTime = plat::GetTickMs();
  return n;
}

int TopBalloonX(const UIWindow* balloon) {
  const int width = UIScreenWidth();
  return (width - 640) / 2 - balloon->m_w / 2 + 320;
}

void PlaceNoticeBalloon(CGameModeState& game, UITransBalloonText** above) {
  UITransBalloonText* n = LiveBalloon(game.Balloons().m_noticeWnd);
  if (!n) return;
  const UITransBalloonText* b = above ? LiveBalloon(*above) : nullptr;
  n->Move(TopBalloonX(n), b ? b->m_y + b->m_h + kTopBalloonGap : kTopBalloonY);
}

void ExpireTopBalloon(UITransBalloonText*& balloon, uint32_t filled) {
  if (!LiveBalloon(balloon) || plat::GetTickMs() - filled < kTopBalloonLifeMs) return;
  PostDeleteWnd(balloon);
  balloon = nullptr;
}

void InvalidateStatus(bool statusWindow) {
  SessionRefresh().InvalidateWindows();
  if (!statusWindow) return;
  if (UIWindow* status = GetWnd(kWndStatus)) status->SendMsg(nullptr, kMsgStatusChanged, 0, 0, 0, 0);
}

}  // namespace mappk
