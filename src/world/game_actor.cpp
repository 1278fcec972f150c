#include "world/game_actor.h"

#include <algorithm>
#include <cstring>

#include "3dlib/world.h"
#include "app/lua_bridge.h"
#include "net/replay_mgr.h"
#include "platform/clock.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"
#include "session/session_clock.h"
#include "session/session_ids.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "ui/controls/gauge.h"
#include "ui/window_access.h"
#include "world/game_mode_state.h"
#include "world/world_spawn.h"

int g_aiStateFlags[2] = {0, 0};
int g_aura2Switch = 0;
int g_auraSetting = 1;
int g_bProcessEffects = 1;

namespace {

void PostDelete(UIWindow* window) {
  if (!window) return;
  PostDeleteWnd(window);
}

bool OnEmblemMap() {
  const CGameModeState* state = GetGameModeState();
  return state && state->m_world && state->m_world->m_guildWarFlag != 0;
}

}  // namespace

CGameActor::CGameActor() {
  const uint32_t now = plat::GetTickMs();
  m_motionDelay = 1.0f;
  m_hasShadow = true;
  m_isPickable = true;
  m_isVisible = true;
  m_isScreenSpace = false;
  m_gid = -1;
  m_argb = 0xFFFFFFFFu;
  m_actionStartTime = now;
  m_lastTickTime = now;
  m_lastServerTick = SessionClock().GetServerTick();
  m_gaugeEndTime = now - 5000;
  m_gaugeStartTime = now - 10000;
  SetBodyStyle(0);
}

CGameActor::~CGameActor() {
  // The companion AI objects belong to the actor class that makes them (CNpc).
  m_homunAI = m_mercAI = nullptr;
  for (UIWindow** window : {&m_balloonWnd, &m_titleWnd, &m_shopTitleWnd, &m_shopTitleWnd2}) {
    PostDelete(*window);
    *window = nullptr;
  }
  PostDelete(m_gaugeWnd);
  m_gaugeWnd = nullptr;
  PostDelete(m_hpGage);
  m_hpGage = nullptr;
  std::list<CGameObject*> attached;
  attached.swap(m_attached);
  for (CGameObject* object : attached)
    if (object) object->SendMsg(this, kMsgOverlayOwnerGone, 0, 0, 0, 0);
  if (OnEmblemMap()) {
    PostDelete(m_emblemWnd);
    m_emblemWnd = nullptr;
  }
  PostDelete(m_petWnd);
  m_petWnd = nullptr;
  PostDelete(m_wordWnd);
  m_wordWnd = nullptr;
  m_hitQueue.clear();
  m_path.Clear();
}

void CGameActor::SetAction(int action, int ignored, int playMode) {
  const CActRes* act = GetAct();
  if (m_objectType == kKindPet && act && action >= act->GetActionCount()) return;
  CRenderObject::SetAction(action, ignored, playMode);
  m_lockDirection = 0;
  m_attackMotion = -1.0f;
}

void CGameActor::RegisterPos() {
  CGameModeState* state = GetGameModeState();
  if (!state) return;
  int cx = 0, cy = 0;
  state->WorldToCell(m_pos.x, m_pos.z, &cx, &cy);
  state->SendRequest(kRequestRegisterPos, m_gid, cx, cy);
}

void CGameActor::UnregisterPos() {
  if (CGameModeState* state = GetGameModeState()) state->SendRequest(kRequestUnregisterPos, m_gid);
}

void CGameActor::UpdateWalkMotion() {
  const CActRes* act = GetAct();
  if (!act) return;
  const float delay = m_motionDelay > 0.0f ? m_motionDelay : 1.0f;
  const float t = m_walkedDistance * 0.37f * 4.0f / delay;
  const int frame = t > 0.0f && t < 2.0e9f ? static_cast<int>(t) : 0;
  m_curMotion = frame % act->GetMotionCount(m_curAction);
}

int CGameActor::GetAttackMotion() {
  const CActRes* act = GetAct();
  if (!act) return 0;
  const int count = act->GetMotionCount(m_curAction);
  for (int i = 0; i < count; ++i) {
    const CMotion* motion = act->GetMotion(m_curAction, i);
    if (motion && motion->eventId >= 0 && act->GetEventName(motion->eventId) == "atk") return i;
  }
  return count == 1 ? 0 : count - 2;
}

CRenderObject* CGameActor::CreateCorpse() {
  CWorld* world = RunningWorld();
  if (!world) return nullptr;
  const std::string act = GetAct() ? GetAct()->GetName() : std::string();
  const std::string spr = GetSpr() ? GetSpr()->GetName() : std::string();
  return SpawnCorpse(*world, m_pos, act, spr, m_baseAction, m_curMotion, m_angle, m_job > 0 ? m_job : 0);
}

void CGameActor::SetMoveSpeed(int speed) {
  m_motionSpeed = m_moveSpeedFactor = static_cast<float>(std::min(speed, 432)) / 432.0f;
}

int CGameActor::GetNpcLocationRadius() {
  int radius = 0;
  if (SessionScripts().m_luaBridge)
    CallLuaFunction(SessionScripts().m_luaBridge, "GetNpcLocationRadius", "d>d", GetDisplayJob(), &radius);
  return radius;
}

AIMsgRecord* CGameActor::GetAIMsg(int which) {
  return which == 0 || which == 1 ? &m_aiMsg[static_cast<size_t>(which)] : nullptr;
}

void CGameActor::SetAIMsg(const AIMsgRecord& record, int which) {
  if (which == 0 || which == 1) m_aiMsg[static_cast<size_t>(which)] = record;
}

AIMsgRecord* CGameActor::GetAIResMsg(int which) {
  return which == 0 || which == 1 ? &m_aiResMsg[static_cast<size_t>(which)] : nullptr;
}

void CGameActor::SetAIResMsg(const AIMsgRecord& record, int which) {
  if (which == 0 || which == 1) m_aiResMsg[static_cast<size_t>(which)] = record;
}

bool CGameActor::IsPcJob(int job) { return CSessionIds::IsPcJob(static_cast<uint32_t>(job)); }

void CGameActor::SetMotionDelay(float delay) {
  if (g_replayPlaying)
    if (CReplayMgr* replay = CReplayMgr::GetInstance()) delay *= replay->GetActionSpeedFactor();
  if (delay > 0.0f) m_motionDelay = delay;
}

void CGameActor::ForgetOverlay(const CGameObject* overlay) {
  for (CGameObject*& slot : m_overlays)
    if (slot == overlay) slot = nullptr;
}

CGameActor* CGameActor::FindActorById(int id) const {
  const CGameModeState* state = GetGameModeState();
  const CWorld* world = state ? state->m_world : nullptr;
  if (!world) return nullptr;
  if (id == SessionStatus().m_accountId && m_gid != id) return world->GetPlayer<CGameActor>();
  return world->GetGameActor(static_cast<uint32_t>(id));
}
