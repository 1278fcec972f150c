#include "world/skill_unit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "3dlib/actor.h"
#include "3dlib/ground15.h"
#include "3dlib/model_res.h"
#include "3dlib/picking.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "3dlib/world.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "resource/res_mgr.h"
#include "session/session_option_switches.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "ui/balloon_text.h"
#include "ui/window_access.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/effect_router.h"
#include "world/game_mode_state.h"
#include "world/ground_scope.h"
#include "world/pc.h"
#include "world/world_spawn.h"

namespace {

constexpr int kMaxTextBytes = 255;
// A kept effect's limit grows by this every tick, so it lasts while the unit lives.
constexpr int kKeptGrowthFrames = 21;
// The largest radius a rain unit covers. Its grid of drops grows with the
// square of the radius, which the server gives in a signed byte: at 127 that
// is 65,025 object effects of some 16 KB each launched in one logic step,
// about a gigabyte a period with two periods' drops alive at once. A radius
// of 20 already gives a square 240 units (48 cells) across, wider than the
// ground the camera shows, and 1,681 drops (some 27 MB) a period.
constexpr int kMaxRainRadius = 20;
// What all rain units together launch a period: one grid of the widest
// radius. Each packet of a server lays a rain, and every one of them at the
// widest would add its 27 MB a period: fifty froze a frame for seconds and
// took gigabytes. One rain, however wide, and many narrow ones show whole;
// a rain that finds the grid taken by the others covers a smaller square
// around its centre, or none, until they go.
constexpr int kRainSide = 2 * kMaxRainRadius + 1;
constexpr int kMaxRainDrops = kRainSide * kRainSide;
constexpr int kHitSpacingMs = 200;
constexpr int kUnitHitCode = 26;
constexpr int kShieldEffect = 145;
constexpr int kSprungTrapType = 140;
constexpr int kPortalType = 128;

CWorld* World() {
  CGameModeState* mode = GetGameModeState();
  return mode ? mode->m_world : nullptr;
}

IEffectRouter* Router() { return GetEffectRouter(); }

int FrameCount(int effectId) {
  IEffectRouter* router = Router();
  return router ? router->GetTableLifetime(effectId) : 0;
}

// The traps and other set-ups by unit type: pickable, a trigger effect for
// the sprung trap.
struct SetUpRow {
  int type;
  bool pickable;
  int trigger;  // -1 none
  bool model;   // the trap model is shown
};
constexpr SetUpRow kSetUps[] = {
    {138, true, -1, true},    {141, true, -1, false},   {143, true, 106, true},  {144, true, -1, true},
    {145, true, -1, true},    {147, true, -1, true},    {153, true, -1, true},   {148, true, -1, true},
    {149, true, 139, true},   {150, true, 99, true},    {151, true, 108, true},  {152, true, 107, true},
    {190, false, 107, false}, {191, false, 99, false},  {194, false, 99, false}, {264, false, 99, false},
    {192, false, 139, false}, {193, false, 108, false}, {210, false, 139, true}, {211, false, 139, true},
    {212, false, 139, true},  {213, false, 139, true},  {214, false, 107, true}, {217, false, 107, true},
    {215, false, 108, true},  {216, false, 107, true},  {218, true, 464, false}, {222, true, 464, false},
    {228, false, 106, false}, {229, true, -1, true},    {230, true, 106, false},
};

// The trap models by unit type ("외부소품\트랩..." and "event\3차트랩_...",
// code page 949).
struct ModelRow {
  int type;
  const char* file;
};
constexpr ModelRow kModels[] = {
    {143,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "03_3.rsm"},
    {218,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "03_3.rsm"},
    {222,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "03_3.rsm"},
    {230,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "03_3.rsm"},
    {144,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "02.rsm"},
    {145,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "01.rsm"},
    {203,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "01.rsm"},
    {147,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "03.rsm"},
    {148,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "03_6.rsm"},
    {149,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "03_4.rsm"},
    {150,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "03_5.rsm"},
    {151,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "03_2.rsm"},
    {152,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "04.rsm"},
    {153,
     "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
     "05.rsm"},
    {210,
     "event\\3\xC2\xF7\xC6\xAE\xB7\xA6_"
     "\xBA\xAF\xC8\xAD"
     "01.rsm"},  // 변화
    {211,
     "event\\3\xC2\xF7\xC6\xAE\xB7\xA6_"
     "\xBA\xAF\xBC\xF6"
     "01.rsm"},  // 변수
    {212,
     "event\\3\xC2\xF7\xC6\xAE\xB7\xA6_"
     "\xBA\xAF\xC1\xF6"
     "01.rsm"},  // 변지
    {213,
     "event\\3\xC2\xF7\xC6\xAE\xB7\xA6_"
     "\xBA\xAF\xC7\xB3"
     "01.rsm"},  // 변풍
    {214,
     "event\\3\xC2\xF7\xC6\xAE\xB7\xA6_"
     "\xC8\xAD"
     "01.rsm"},  // 화
    {215,
     "event\\3\xC2\xF7\xC6\xAE\xB7\xA6_"
     "\xBC\xF6"
     "01.rsm"},  // 수
    {216,
     "event\\3\xC2\xF7\xC6\xAE\xB7\xA6_"
     "\xC7\xB3"
     "01.rsm"},  // 풍
    {217,
     "event\\3\xC2\xF7\xC6\xAE\xB7\xA6_"
     "\xC1\xF6"
     "01.rsm"},  // 지
    {229,
     "event\\3\xC2\xF7\xC6\xAE\xB7\xA6_"
     "\xB0\xA1\xBD\xC3"
     "01.rsm"},  // 가시
};

// How a trap model is lit, and the frame it stands on until it goes off.
constexpr float kModelAnimSpeed = 1.0f / 3.0f;
constexpr int kModelRestFrame = 3;
constexpr int kModelStill = 0, kModelPlayOnce = 1;
// The pick box of a unit: at least this many UI units on each side, and
// behind the actors at the same depth.
constexpr float kPickMinimum = 34.0f;
constexpr float kPickDepthBias = 350.0f;
constexpr int kPickKindUnit = 2;
// The talk balloon: wrap width and colours (GDI order).
constexpr int kBalloonWrap = 35;
constexpr uint32_t kBalloonColour = 0xFF8080;
// The creator's copy that some units show.
constexpr int kCopyAlpha = 180;

// Effects relaunched every (frame count - n) ticks, some with a sound.
struct PeriodRow {
  int type, effect, n;
  const char* wave;
};
constexpr PeriodRow kPeriods[] = {
    {126, 315, 7, nullptr},
    {127, 25, 7, nullptr},
    {237, 25, 7, nullptr},
    {128, 317, 8, nullptr},
    {129, 316, 8, nullptr},
    {130, 91, 8, nullptr},
    {136, 97, 8, nullptr},
    {178, 341, 8, nullptr},
    {189, 634, 1, nullptr},
    {190, 638, 1, nullptr},
    {191, 639, 1, nullptr},
    {192, 640, 1, nullptr},
    {193, 641, 1, nullptr},
    {194, 642, 1, nullptr},
    {202, 883, 7, nullptr},
    {205, 825, 8, nullptr},
    {206, 827, 8, nullptr},
    {207, 828, 8, nullptr},
    {208, 829, 8, nullptr},
    {220, 920, 7, nullptr},
    {221, 926, 7, nullptr},
    {230, 912, 1, nullptr},
    {239, 465, 1, nullptr},
    {254, 1026, 1, nullptr},
    {255, 25, 1, nullptr},
    {256, 25, 1, nullptr},
    {257, 1050, 1, nullptr},
    {258, 1051, 1, nullptr},
    {264, 1120, 1, nullptr},
    {218, 856, 8, "effect\\REVERBERATION.wav"},
    {219, 857, 8, "effect\\rainstorm.wav"},
    {222, 860, 8, "effect\\POEMOFNETHERWORLD.wav"},
    {228, 929, 1, "effect\\S\xBF\xF6\xB8\xD3.wav"},
    {231, 916, 1, "effect\\EF_FireWall.wav"},
    {232, 917, 1, "effect\\EF_FireWall.wav"},
    {233, 918, 1, "effect\\EF_FireWall.wav"},
    {241, 916, 1, "effect\\EF_FireWall.wav"},
    {234, 919, 1, "effect\\G\xB0\xA1\xBD\xC3\xB3\xAA\xB9\xAB\xB5\xA3.wav"},
    {235, 921, 1, "effect\\S\xBD\xBA\xC6\xE7\xC7\xC7\xBD\xBA\xC6\xAE.wav"},
    {242, 916, 1, "effect\\EF_FireWall.wav"},
    {243, 916, 1, "effect\\EF_FireWall.wav"},
    {244, 916, 1, "effect\\EF_FireWall.wav"},
};

// The fire walls of types 242, 243 and 244: the red, green and blue their
// flames are tinted with (the object effect's colour message).
constexpr int kEffectMsgColour = 127;
constexpr int kFireWallTints[][4] = {{242, 20, 20, 180}, {243, 20, 180, 20}, {244, 40, 40, 40}};

// Effects kept alive for the unit's whole life.
constexpr int kKept[][2] = {
    {131, 319}, {132, 318}, {135, 138}, {197, 138}, {141, 74},  {195, 74},  {196, 74},  {146, 171},
    {154, 239}, {155, 240}, {156, 241}, {157, 242}, {158, 278}, {159, 279}, {160, 280}, {161, 281},
    {162, 282}, {163, 283}, {164, 284}, {165, 285}, {166, 290}, {171, 290}, {167, 286}, {168, 287},
    {169, 288}, {170, 289}, {172, 291}, {173, 292}, {174, 293}, {175, 294}, {177, 302}, {179, 370},
    {180, 374}, {182, 405}, {183, 404}, {184, 522}, {185, 517}, {187, 620}, {188, 631}, {199, 674},
    {200, 671}, {201, 672}, {204, 822}, {225, 772}, {226, 783}, {227, 784}, {238, 939}, {203, 142},
};

// The rain units and their effect.
constexpr int kRain[][2] = {{245, 959}, {246, 964}, {247, 975},  {248, 992}, {249, 993},
                            {250, 994}, {251, 995}, {252, 1007}, {253, 1020}};

}  // namespace

int RainShare::s_total = 0;

int RainShare::Claim(int radius) {
  Release();
  const int room = kMaxRainDrops - s_total;
  int r = radius;
  while (r >= 0 && (2 * r + 1) * (2 * r + 1) > room) --r;
  if (r < 0) return -1;
  m_drops = (2 * r + 1) * (2 * r + 1);
  s_total += m_drops;
  return r;
}

void RainShare::Release() {
  s_total -= m_drops;
  m_drops = 0;
}

CSkill::CSkill(int unitId) { Init(unitId); }

CSkill::~CSkill() {
  // The balloon goes with the actor base.
  RemoveVisuals();
  // Objects tied to the unit learn that it goes.
  if (CWorld* world = World())
    for (const uint64_t id : m_linkedObjectIds) world->SendMsgToObject(this, id, kMsgOwnerGone, 0, 0, 0, 0);
}

void CSkill::Init(int unitId) {
  m_unitId = unitId;
  SetJob(kInitialType);
  m_tick = kTickRestart;
  m_isPickable = false;
  m_isBodyVisible = false;
  m_keptEffect = nullptr;
  m_model = nullptr;
  m_creatorId = 0;
  m_level = 0;
  m_pooledStarted = 0;
  m_linkedObjectIds.clear();
  m_rainShare.Release();
}

int CSkill::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  switch (msg) {
    case kMsgDescribe:
      if (const auto* record = reinterpret_cast<const SkillUnitRecord*>(p1)) Describe(*record);
      return 0;
    case kMsgTypeChange:
      ChangeType(static_cast<int>(p1));
      return 0;
    case kMsgReveal:
      Reveal();
      return 0;
    case kMsgUnitHit:
      if (const auto* record = reinterpret_cast<const SkillHitRecord*>(p1)) DealHits(*record);
      PlayModelOnce();
      return 0;
    case kActorMsgTalk:
      ShowBalloon(reinterpret_cast<const char*>(p1));
      return 0;
    default:
      return CGameActor::SendMsg(sender, msg, p1, p2, p3, p4);
  }
}

void CSkill::Describe(const SkillUnitRecord& record) {
  // The appear record's range word is the unit's radius; its level word picks
  // the look of some units.
  m_level = record.range;
  const int extra = record.level;
  m_unitId = m_gid = record.unitId;
  m_creatorId = record.creatorId;
  SetJob(record.type);
  const int account = SessionStatus().m_accountId;
  const bool partyMember = SessionSocial().GetPartyMemberById(record.creatorId).m_accountId != 0;
  m_isBodyVisible = record.visible != 0 || record.creatorId == account || partyMember;
  if (CGameModeState* mode = GetGameModeState()) mode->CellToWorld(record.x, record.y, &m_pos.x, &m_pos.z);
  CWorld* world = World();
  m_pos.y = world && world->m_attr ? world->m_attr->GetHeight(m_pos.x, m_pos.z) : 0.0f;
  m_triggerEffectId = -1;
  const int type = GetDisplayJob();
  bool model = false;
  for (const SetUpRow& row : kSetUps) {
    if (row.type != type) continue;
    m_isPickable = row.pickable;
    m_triggerEffectId = row.trigger;
    model = row.model;
  }
  switch (type) {
    case 127:
    case 237:
      PlayAtUnit("effect\\EF_FireWall.wav");
      break;
    case 133:
      StartPooled(141);
      break;
    case 148:
      if (m_isBodyVisible && !HasEffect(kShieldEffect)) LaunchEffect(kShieldEffect);
      break;
    case 189:
      if (std::rand() % 8 == 0) PlayAtUnit("effect\\\xC8\xAD\xBF\xB0\xC1\xF8.wav");
      break;
    case 216:
      if (!HasEffect(kShieldEffect)) LaunchEffect(kShieldEffect);
      break;
    case 209:
      CopyCreator();
      break;
    case 257:
      PlayAtUnit("effect\\NC_MAGMA_ERUPTION.wav");
      break;
    case 258:
      PlayAtUnit("effect\\lg_kings_grace.wav");
      break;
    case 260:
      if (extra == 1)
        StartPooled(1069);
      else if (extra == 2 || extra == 3)
        StartPooled(1070);
      else if (extra == 4 || extra == 5)
        StartPooled(1071);
      break;
    case 262:
      StartPooled(1104, extra);
      break;
    case 263:
      PlayAtUnit("effect\\su_nyanggrass.wav");
      StartPooled(1125, extra);
      break;
    default:
      break;
  }
  if (model) ShowModel();
}

void CSkill::ChangeType(int type) {
  SetJob(type);
  const int shown = GetDisplayJob();
  if (shown == kPortalType) PlayAtUnit("effect\\EF_Portal.wav");
  if (shown == kSprungTrapType && m_triggerEffectId != -1) {
    IEffectRouter* router = Router();
    CTolvEffect* effect = LaunchEffect(m_triggerEffectId);
    if (CGameObject* object = effect && router ? router->AsGameObject(effect) : nullptr) {
      const C3dVector at = m_pos;
      object->SendMsg(nullptr, kActorMsgSetPos, reinterpret_cast<intptr_t>(&at), 0, 0, 0);
    }
  }
  m_tick = kTickRestart;
  ShowModel();
  PlayModelOnce();
}

void CSkill::Reveal() {
  if (m_isBodyVisible) return;
  m_isBodyVisible = true;
  ShowModel();
  if (GetDisplayJob() == 148 && !HasEffect(kShieldEffect)) LaunchEffect(kShieldEffect);
}

const char* CSkill::TrapModelFile(int type) {
  for (const ModelRow& row : kModels)
    if (row.type == type) return row.file;
  return nullptr;
}

void CSkill::ShowModel() {
  const char* file = TrapModelFile(GetDisplayJob());
  if (!file || !m_isBodyVisible) return;
  RemoveVisuals();
  const C3dModelRes* res = GetResAs<C3dModelRes>(file);
  CWorld* world = World();
  if (!res || !world) return;
  auto* model = new C3dActor;
  model->m_animSpeed = kModelAnimSpeed;
  model->SetPosition(m_pos.x, m_pos.y, m_pos.z);
  model->CopyVolumes(res->m_volumeList);
  model->SetModel(res);
  std::strncpy(model->m_name, file, sizeof(model->m_name) - 1);
  model->SetAnimFrame(kModelRestFrame);
  model->m_animType = kModelStill;
  model->ComputeBounds(C3dVector(0.5f, 0.7f, 0.5f), C3dVector(1, 1, 1), C3dVector(0.5f, 0.5f, 0.5f));
  world->m_rootNode.InsertModel(model, 0);
  m_model = model;
}

void CSkill::RemoveVisuals() {
  if (!m_model) return;
  if (CWorld* world = World()) world->m_rootNode.RemoveModel(m_model, 0);
  delete m_model;
  m_model = nullptr;
  if (m_keptEffect && IsEffectInList(m_keptEffect))
    if (IEffectRouter* router = Router())
      if (CGameObject* object = router->AsGameObject(m_keptEffect)) object->SendMsg(this, kMsgOwnerGone, 0, 0, 0, 0);
  m_keptEffect = nullptr;
  if (m_pooledStarted) {
    // A pooled effect that has run its course ends with the model.
    if (IEffectRouter* router = Router()) router->EndPooledIfFinished(m_unitId, m_triggerEffectId);
    m_pooledStarted = 0;
  }
}

void CSkill::CopyCreator() {
  CWorld* world = World();
  if (!world) return;
  const bool own = m_creatorId == SessionStatus().m_accountId;
  const CGameActor* creator =
      own ? world->GetPlayer<CGameActor>() : world->GetGameActor(static_cast<uint32_t>(m_creatorId));
  if (!creator) return;
  const auto* pc = dynamic_cast<const CPc*>(creator);
  SpawnHallucinationCopy(creator->GetDisplayJob(), creator->m_sex, pc ? pc->m_head : 0, m_pos, kCopyAlpha);
}

void CSkill::PlayModelOnce() {
  if (m_model) m_model->m_animType = kModelPlayOnce;
}

void CSkill::ShowBalloon(const char* text) {
  if (!text || !*text) return;
  m_balloonTime = plat::GetTickMs();
  auto* balloon = static_cast<UITransBalloonText*>(m_balloonWnd);
  if (!balloon) {
    balloon = new UITransBalloonText();
    balloon->Create(8, 8);
    AddWndToBottom(balloon);
    m_balloonWnd = balloon;
  }
  balloon->SetText(text, kBalloonWrap);
  balloon->SetTextColor(kBalloonColour);
  balloon->m_secondColour = 0;
  m_balloonWidth = balloon->m_w;
  m_balloonHeight = balloon->m_h;
  const int screenH = g_renderer ? g_renderer->GetHeight() : 480;
  balloon->Move(m_screenX - m_balloonWidth / 2, m_screenY - screenH * 110 / 480);
}

void CSkill::DealHits(const SkillHitRecord& record) {
  CWorld* world = World();
  if (!world) return;
  CGameActor* target = nullptr;
  if (record.targetId == SessionStatus().m_accountId)
    target = world->GetPlayer<CGameActor>();
  else if (CGameActor* actor = world->GetGameActor(static_cast<uint32_t>(record.targetId)))
    target = actor;
  else
    target = world->GetSkill<CGameActor>(static_cast<uint32_t>(record.targetId));
  const int skill = record.skillId;
  int hitEffect = skill > 492 ? -1 : 0;
  if (skill == 18)
    hitEffect = 49;
  else if (skill == 79)
    hitEffect = 152;
  else if (skill == 85)
    hitEffect = 52;
  else if (skill == 89 || skill == 723)
    hitEffect = 51;
  else if (skill >= 428 && skill <= 430)
    hitEffect = 583;
  if (!target) return;
  // A count of 0 (or a nonsensical negative one) is one hit.
  const int hits = record.hitCount < 1 ? 1 : record.hitCount;
  const int perHit = record.damage / hits;
  const uint32_t now = plat::GetTickMs();
  int total = 0;
  for (int i = 0; i < hits; ++i) {
    total += perHit;
    HitRecord r;
    r.targetId = m_targetId;
    r.msgCode = kUnitHitCode;
    r.damage = perHit;
    r.showTime = now + static_cast<uint32_t>(i * kHitSpacingMs);
    r.attackerId = m_unitId;
    r.cellX = record.cellX;
    r.cellY = record.cellY;
    r.effectId = hitEffect;
    r.secondEffectId = -1;
    r.secondDamage = record.level;
    r.motionFactor = static_cast<float>(record.hurtMotionMs) / 288.0f;
    target->SendMsg(this, kActorMsgQueueHit, reinterpret_cast<intptr_t>(&r), total, 0, 0);
  }
}

void CSkill::PlayAtUnit(const char* wave) const {
  const CWorld* world = World();
  const CGameObject* player = world ? world->m_player : nullptr;
  const C3dVector p = player ? player->GetPos() : m_pos;
  CSoundMgr::PlayWave(wave, m_pos.x - p.x, 0.0f, m_pos.z - p.z, 250, 40, 1.0f);
}

void CSkill::StartPooled(int effectId, int lastFrame) {
  if (IEffectRouter* router = Router())
    router->LaunchPooled(m_gid, effectId, m_pos.x, m_pos.y, m_pos.z, 0, lastFrame, 0);
}

bool CSkill::Due(int frames) {
  if (m_tick < frames) {
    ++m_tick;
    return false;
  }
  m_tick = 1;  // restarts at 0 and counts this tick
  return true;
}

CGameObject* CSkill::Period(int effectId, int n) {
  if (!Due(FrameCount(effectId) - n)) return nullptr;
  IEffectRouter* router = Router();
  CTolvEffect* effect = LaunchEffect(effectId);
  return effect && router ? router->AsGameObject(effect) : nullptr;
}

void CSkill::Keep(int effectId) {
  IEffectRouter* router = Router();
  // The kept effect may have ended and been deleted by the world: only one
  // still in the list is used; otherwise it is launched again.
  if (m_keptEffect && !IsEffectInList(m_keptEffect)) m_keptEffect = nullptr;
  if (!m_keptEffect) m_keptEffect = LaunchEffect(effectId);
  if (m_keptEffect && router)
    router->SetEffectLifetime(m_keptEffect, router->GetEffectLifetime(m_keptEffect) + kKeptGrowthFrames);
  ++m_tick;
}

void CSkill::Rain(int effectId) {
  IEffectRouter* router = Router();
  if (router && router->IsRegistered(effectId)) router->LaunchPooled(m_gid, effectId, 0, 0, 0, 0, -1, 1);
  const int period = FrameCount(effectId) - 20;
  if (!Due(period)) return;
  CWorld* world = World();
  if (!world) return;
  const int r = m_rainShare.Claim(std::clamp(m_level, 0, kMaxRainRadius));
  if (r < 0) return;
  for (int i = -r; i <= r; ++i)
    for (int j = -r; j <= r; ++j) {
      C3dVector at;
      at.x = m_pos.x + 6.0f * i + static_cast<float>(std::rand() % 11) * 0.2f - 1.0f;
      at.z = m_pos.z + 6.0f * j + static_cast<float>(std::rand() % 11) * 0.2f - 1.0f;
      at.y = world->m_attr ? world->m_attr->GetHeight(at.x, at.z) : 0.0f;
      if (effectId == 959 || effectId == 975) at.y += 20.0f;
      at.y -= static_cast<float>(std::rand() % 11) * 0.4f;
      LaunchEffectAt(*world, at, effectId, period + 20, 0.0f);
    }
}

bool CSkill::OnProcess() {
  PlaceAttachedWindows();
  ProcessQueuedHits();
  const int type = GetDisplayJob();
  const auto* rain =
      std::find_if(std::begin(kRain), std::end(kRain), [type](const auto& row) { return row[0] == type; });
  // A unit that rains no more gives its part of the drops back.
  if (rain == std::end(kRain)) m_rainShare.Release();
  for (const PeriodRow& row : kPeriods) {
    if (row.type != type) continue;
    CGameObject* effect = Period(row.effect, row.n);
    if (effect && row.wave) CSoundMgr::PlayWave(row.wave, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    // The coloured fire walls tint their flames.
    for (const auto& tint : kFireWallTints)
      if (effect && tint[0] == type) effect->SendMsg(nullptr, kEffectMsgColour, tint[1], tint[2], tint[3], 0);
    return true;
  }
  for (const auto& kept : kKept) {
    if (kept[0] != type) continue;
    Keep(kept[1]);
    if (type == 203)
      if (CGameModeState* mode = GetGameModeState()) mode->SendRequest(kRequestQuake);
    return true;
  }
  if (rain != std::end(kRain)) {
    Rain((*rain)[1]);
    return true;
  }
  IEffectRouter* router = Router();
  switch (type) {
    case 142:
      // The lighter-effects switch shows the storm as a pooled effect.
      if (!Due(FrameCount(95) - 20)) break;
      if (SessionOptions().GetMinEffectWord() != 0) {
        if (router) router->LaunchPooled(0, 1161, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
      } else {
        LaunchEffect(95);
      }
      break;
    case 240:
      if (Due(FrameCount(1088) - 1) && router) router->LaunchPooled(m_gid, 1088, 0, 0, 0, 0, -1, 0);
      break;
    case 261:
      if (Due(FrameCount(1064) - 1) && router) router->LaunchPooled(0, 1064, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
      break;
    case 224:
      if (!m_pooledStarted && router && router->LaunchPooled(m_unitId, 1080, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0)) {
        m_pooledStarted = 1;
        m_triggerEffectId = 1080;
      }
      ++m_tick;
      break;
    default:
      if (type >= 210 && type <= 217) {
        const int cycle = FrameCount(type <= 213 ? 739 + (type - 210) : 743) - 1;
        m_tick = m_tick >= cycle ? 0 : m_tick + 1;
      } else {
        ++m_tick;
      }
      break;
  }
  return true;
}

void CSkill::Render(const C3dMatrix& view) {
  if (!m_isBodyVisible || !g_renderer) {
    SetScreenPosFromWorld(view);
    return;
  }
  float x = 0, y = 0, rhw = 0;
  g_renderer->ProjectPoint(m_pos, view, &x, &y, &rhw);
  m_screenRhw = rhw;
  const float scale = g_renderer->GetSpriteScale(rhw) / 1.34f;
  m_perspScale = scale;
  const float a = static_cast<float>(g_renderer->GetWidth()) / 640.0f;
  const float b = static_cast<float>(g_renderer->GetHeight()) / 480.0f;
  SpriteRect rect;
  rect.left = x - 2 * a * scale;
  rect.top = y - 2 * b * scale;
  rect.right = x + 2 * a * scale;
  rect.bottom = y;
  SetRenderedRect(rect, ToScreenInt(x), ToScreenInt(y));
}

void CSkill::SetRenderedRect(const SpriteRect& rect, int screenX, int screenY) {
  if (m_isPickable && g_renderer) {
    const float minimum = kPickMinimum * g_renderer->GetScaleX();
    auto box = MakePickBox(rect.left, rect.top, rect.right, rect.bottom, m_screenRhw + kPickDepthBias, minimum);
    box->id = m_unitId;
    box->type = GetDisplayJob();
    box->kind = kPickKindUnit;
    box->value = 0;
    g_actorPickNode.Insert(std::move(box));
  }
  SetScreenPos(static_cast<float>(screenX), static_cast<float>(screenY));
}

CGraffiSkill::CGraffiSkill() : CSkill(0) {}
CGraffiSkill::~CGraffiSkill() = default;

std::vector<CGraffiSkill::Glyph> CGraffiSkill::LayOut(std::string_view text, int* cursorX, int* cursorY) {
  constexpr int kWide = 32, kNarrow = 16, kLine = 36, kRight = 352;
  std::vector<Glyph> glyphs;
  int x = 0;
  // Short texts start lower, so that the text sits in the middle.
  int y = (144 - static_cast<int>(text.size())) / 24 * kLine;
  // A leading space advances as a character that is not drawn.
  int previous = kNarrow;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') {
      // Break before a word that would not fit on this line.
      int end = x;
      for (size_t j = i + 1; j < text.size() && text[j] != ' '; ++j) end += kWide;
      if (end >= kRight) {
        y += kLine;
        x = 0;
      }
      x += previous;
      continue;
    }
    int cell = -1, width = kNarrow;
    if (c >= 'A' && c <= 'Z') {
      cell = c - 'A', width = kWide;
    } else if (c >= 'a' && c <= 'z') {
      cell = 26 + (c - 'a'), width = kWide;
    } else if (c >= '0' && c <= '9') {
      cell = 54 + (c - '0'), width = kWide;
    } else if (c == '?') {
      cell = 53;
    } else if (c == '!') {
      cell = 54;  // drawn from the zero's cell, narrow
    }
    if (cell >= 0) {
      if (x + width >= kRight) {
        y += kLine;
        x = 0;
      }
      glyphs.push_back(Glyph{cell, x, y, width});
    }
    x += width;
    previous = width;
  }
  if (cursorX) *cursorX = x;
  if (cursorY) *cursorY = y;
  return glyphs;
}

void CGraffiSkill::BuildTexture() {
  ReleaseTexture();
  CTexMgr* textures = CTexMgr::Instance();
  if (!textures) return;
  m_atlas = textures->GetTexture(kAtlasName, false, false);
  // An empty texture of the unit's own (as the texture manager makes them).
  m_groundTexture = std::make_unique<CTexture>(kTextureSize, kTextureSize, 0);
  if (!m_groundTexture->HasSurface()) m_groundTexture.reset();
  constexpr int kCell = 32;
  for (const Glyph& g : LayOut(m_text, &m_cursorX, &m_cursorY))
    if (m_groundTexture && m_atlas)
      m_groundTexture->CopyRect(m_atlas, g.x, g.y, g.width, kCell, g.cell % 8 * kCell, g.cell / 8 * kCell, kCell,
                                kCell);
  const CWorld* world = World();
  const CGameObject* player = world ? world->m_player : nullptr;
  const auto* drawn = dynamic_cast<const CRenderObject*>(player);
  m_rotation = drawn ? drawn->m_angle : 0.0f;
}

void CGraffiSkill::ReleaseTexture() { m_groundTexture.reset(); }

void CGraffiSkill::Render(const C3dMatrix& view) {
  CWorld* world = World();
  C3dGround15* ground = world ? world->m_ground : nullptr;
  if (!ground || !m_groundTexture) return;
  const float theta = m_rotation / 180.0f * 3.141592f;
  const int half = kBlockCells / 2;
  float uv[8];
  for (int g = 0; g < kBlockCells; ++g)
    for (int i = 0; i < kBlockCells; ++i) {
      // The block's texture turned about its centre, read from the high-x side.
      CGroundScope::CellUv(i, g, kBlockCells, theta, uv);
      for (int k = 0; k < 8; k += 2) uv[k] = 1.0f - uv[k];
      ground->DrawCellQuad(view, m_textCellX - half + i, m_textCellY - half + g, 0xFFFFFFFFu, m_groundTexture.get(),
                           uv);
    }
}

int CGraffiSkill::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  switch (msg) {
    case kMsgSetId:
      m_unitId = static_cast<int>(p1);
      m_gid = m_unitId;
      return 0;
    case kMsgValue:
      m_value = static_cast<int>(p1);
      return 0;
    case kMsgText:
      if (const char* text = reinterpret_cast<const char*>(p1)) m_text.assign(text, strnlen(text, kMaxTextBytes));
      m_textCellX = static_cast<int>(p2);
      m_textCellY = static_cast<int>(p3);
      BuildTexture();
      return 0;
    default:
      return CSkill::SendMsg(sender, msg, p1, p2, p3, p4);
  }
}
