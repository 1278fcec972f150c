// The NPC and monster actor: appear handling, the per-step work, drawing by
// display job, the state actions of monsters and companions, the cell
// bookkeeping and the sprite folders by class id.

#include "world/npc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "platform/clock.h"
#include "platform/host_file.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_option_switches.h"
#include "ui/controls/gauge.h"
#include "ui/window_access.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/game_mode_state.h"
#include "world/mercenary_ai.h"
#include "world/mode_marks.h"
#include "world/mode_picking.h"
#include "world/msg_effect.h"
#include "world/overlay_maker.h"
#include "world/script_sandbox.h"

namespace {

constexpr int kActorMsgShowGauge = 34;
constexpr int kEffectPortal = 321;
constexpr int kStatusRevealMonsters = 184;
constexpr uint32_t kHitFlashMs = 100;
constexpr int kJobNoStandAction = 565;
constexpr int kJobHomunAlwaysFirstAttack = 6052;
constexpr int kGaugeWidth = 60, kGaugeHeight = 5;
constexpr int kRequestPetTalk = 148;  // a pet talk number for the server
constexpr size_t kPetFullnessWord = 2;
constexpr size_t kMercAiSwitch = 4;  // of the mercenary's counters

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

int GaugeRows() { return g_renderer ? g_renderer->GetHeight() * 12 / 480 : 12; }

// The companion gauges show fullness out of this.
int g_fullnessMax = 100;

// The script files of a companion: the default one and the user's copy.
struct AIScriptFiles {
  const char* defaultPath;
  const char* userPath;
};
constexpr char kUserAIFolder[] = "./AI/USER_AI";
constexpr AIScriptFiles kHomunScripts = {"./AI/AI.lua", "./AI/USER_AI/AI.lua"};
constexpr AIScriptFiles kMercScripts = {"./AI/AI_M.lua", "./AI/USER_AI/AI_M.lua"};

// Copies the default script into the user's folder (made when missing) unless
// something already has the copy's name; a folder that cannot be made or
// written leaves the copy out. A downloaded AI folder can plant links to
// make the copy write anywhere, so the copy is created exclusively, never
// through a link, and nothing is read or written through a link below the
// AI folder. The user's copy is loaded when it exists (a link there is
// refused by the load, which reports it), else the default one.
const char* UserScript(const AIScriptFiles& files) {
  if (!companion_ai::ScriptFileName(files.userPath, nullptr)) return files.userPath;
  if (!plat::FileExists(kUserAIFolder)) plat::CreateDirectory(kUserAIFolder);
  plat::HostFile to;
  if (plat::IsDirectory(kUserAIFolder) && companion_ai::ScriptFileName(files.defaultPath, nullptr) &&
      to.Open(files.userPath, plat::HostFile::Mode::CreateNew)) {
    plat::HostFile from;
    std::string bytes;
    bool copied = false;
    if (from.Open(files.defaultPath, plat::HostFile::Mode::Read, plat::HostFile::Links::Refuse)) {
      bytes.resize(static_cast<size_t>(std::max<int64_t>(0, from.Size())));
      const int64_t got = bytes.empty() ? 0 : from.Read(bytes.data(), bytes.size());
      copied = got == static_cast<int64_t>(bytes.size()) && to.Write(bytes.data(), bytes.size());
    }
    if (!copied) {
      to.Close();
      plat::DeleteFile(files.userPath);
    }
  }
  return plat::IsRegularFile(files.userPath) ? files.userPath : files.defaultPath;
}

}  // namespace

bool IsNpcActor(const CGameActor& actor) {
  const int job = actor.GetDisplayJob();
  if (CGameActor::IsPcJob(job)) return actor.m_objectType == CGameActor::kKindNpc || actor.m_objectType == 6;
  return In(job, 45, 999) || In(job, 10001, 19998);
}

bool IsHiddenNpcClass(int job) {
  return job == CNpc::kJobPortal || job == CNpc::kJobEffectSource || job == CNpc::kJobPickArea;
}

bool IsMonsterDisplayJob(int job) { return In(job, 1001, 3998) || In(job, 20021, 31999); }

CNpc::CNpc() { m_lastEffectTime = plat::GetTickMs(); }

CNpc::~CNpc() {
  delete m_homunAI;
  delete m_mercAI;
  m_homunAI = m_mercAI = nullptr;
  if (m_companionGage) {
    PostDeleteWnd(m_companionGage);
    m_companionGage = nullptr;
  }
}

int CNpc::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  if (msg == kActorMsgAppear) {
    CGameActor::SendMsg(sender, msg, p1, p2, p3, p4);
    const auto* record = reinterpret_cast<const StandingAppearRecord*>(p1);
    if (!record) return 0;
    if (m_objectType == kKindHomun || m_objectType == kKindMerc || m_objectType == kKindCompanion4)
      m_ownerValue = record->ownerValue;
    m_isVisible = !IsHiddenNpcClass(record->job);
    SetGuildEmblem(record->guildId, record->emblemVersion);
    return 0;
  }
  if (msg == kActorMsgShowGauge) {
    ShowGauge(static_cast<int>(p1), static_cast<int>(p2));
    return 0;
  }
  return CGameActor::SendMsg(sender, msg, p1, p2, p3, p4);
}

void CNpc::ShowCompanionGauge() {
  if (!m_companionGage) {
    CSessionCompanions& c = SessionCompanions();
    using HW = CSessionCompanions::HomunSlot;
    using MW = CSessionCompanions::MercSlot;
    auto* gauge = new UIPlayerGage;
    int height = 9;
    switch (m_objectType) {
      case kKindHomun:
        gauge->SetHpSource(&c.HomunWord(HW::kHomunHp), &c.HomunWord(HW::kHomunMaxHp));
        gauge->SetSpSource(&c.HomunWord(HW::kHomunSp), &c.HomunWord(HW::kHomunMaxSp));
        gauge->SetThirdSource(&c.HomunWord(HW::kHomunFullness), &g_fullnessMax);
        gauge->m_mode = kKindHomun;
        height = 13;
        break;
      case kKindPet:
        gauge->SetThirdSource(&c.PetStateWords()[2], &g_fullnessMax);
        gauge->m_mode = kKindPet;
        height = 5;
        break;
      case kKindMerc:
        gauge->SetHpSource(&c.MercWord(MW::kMercHp), &c.MercWord(MW::kMercMaxHp));
        gauge->SetSpSource(&c.MercWord(MW::kMercSp), &c.MercWord(MW::kMercMaxSp));
        break;
      default:
        // The fourth companion's values are not kept: an empty two-bar gauge.
        break;
    }
    gauge->Create(kGaugeWidth, height);
    AddWndToBottom(gauge);
    m_companionGage = gauge;
  }
  m_companionGage->Move(m_screenX - 30, m_screenY + GaugeRows());
}

void CNpc::ShowGauge(int hp, int maxHp) {
  if (SessionCompanions().IsOwnCompanionActor(m_gid)) {
    ShowCompanionGauge();
    return;
  }
  if (!m_hpGage) {
    auto* gauge = new UIPcGage;
    gauge->Create(kGaugeWidth, kGaugeHeight);
    AddWndToBottom(gauge);
    m_hpGage = gauge;
  }
  m_hpGage->SetHp(hp, maxHp);
  m_hpGage->SetSp(0, 0);
  m_hpGage->Move(m_screenX - 30, m_screenY + GaugeRows());
}

bool CNpc::OnProcess() {
  if (!CheckFadeOut()) return false;
  const uint32_t now = plat::GetTickMs();
  if (m_useFixedColor && now - m_lastHitTime > kHitFlashMs) {
    m_fixedColor = kNoFixedColor;
    m_useFixedColor = false;
  }
  bool alive = true;
  switch (GetDisplayJob()) {
    case kJobPortal:
    case kJobHidden:
      break;
    case kJobEffectSource:
      if (now - m_lastEffectTime >= static_cast<uint32_t>(std::max(0, XSize())) * 1000u) {
        m_lastEffectTime = now;
        LaunchEffect(EffectId());
      }
      break;
    case kJobPickArea:
      ProcessQueuedHits();
      PlaceAttachedWindows();
      alive = ProcessState();
      break;
    default:
      HoldIdleMotion();
      ProcessIdleEffects();
      ProcessQueuedHits();
      if (m_argb != 0xFFFFFFFFu) AddArgb(8, 8, 8, 8);
      PlaceAttachedWindows();
      alive = ProcessState();
      break;
  }
  if (m_objectType != kKindPet) PlayMotionSounds();
  CSessionCompanions& companions = SessionCompanions();
  if (companions.IsHomunActor(m_gid)) StepCompanionAI(m_homunAI, CMercenaryAI::kKindHomun);
  if (companions.IsMercActor(m_gid)) StepCompanionAI(m_mercAI, CMercenaryAI::kKindMerc);
  if (companions.IsPetActor(m_gid)) SendMsg(this, kActorMsgShowGauge, 0, 0, 0, 0);
  UpdateGauges();
  // The target cursor over what the player marked for the homunculus or
  // the mercenary.
  const CGameModeState* mode = GetGameModeState();
  const bool marked =
      (companions.m_homunId != -1 && mode && mode->m_world &&
       mode->m_world->IsMarkedTarget(static_cast<uint32_t>(m_gid))) ||
      (companions.MercCounters()[kMercAiSwitch] != 0 && mode && mode->Picking().m_mercMarkedTargetId == m_gid);
  SendMsg(this, marked ? kActorMsgCursorOn : kActorMsgCursorOff, 0, 0, 0, 0);
  UpdateMarkEffect();
  return alive;
}

void CNpc::StepCompanionAI(CMercenaryAI*& ai, int kind) {
  // Made on the first step, loaded on the next, run from then on.
  if (!ai) {
    ai = new CMercenaryAI(kind);
    return;
  }
  if (ai->m_lua) {
    ai->Run(static_cast<uint32_t>(m_gid));
    return;
  }
  const AIScriptFiles& files = kind == CMercenaryAI::kKindHomun ? kHomunScripts : kMercScripts;
  const bool custom = kind == CMercenaryAI::kKindHomun ? SessionOptions().m_onHoUserAI != 0
                                                       : SessionCompanions().MercCounters()[kMercAiSwitch] != 0;
  ai->LoadScript(custom ? UserScript(files) : files.defaultPath);
  SendMsg(this, kActorMsgShowGauge, 0, 0, 0, 0);
}

void CNpc::UpdateGauges() {
  const int rows = ToScreenInt(static_cast<float>(GaugeRows()) * m_perspScale);
  if (m_companionGage) {
    m_companionGage->Move(m_screenX - 30, m_screenY + rows);
    m_companionGage->Invalidate();
  }
  PlaceHpGauge();
}

void CNpc::UpdateMarkEffect() {
  if (!IsNpcActor(*this)) return;
  CGameModeState* mode = GetGameModeState();
  if (!mode) return;
  const auto it = mode->Marks().m_questMarks.find(m_gid);
  if (it == mode->Marks().m_questMarks.end() || it->second.kind == kNoMark) {
    if (m_markEffect) {
      m_markEffect->SendMsg(this, CMsgEffect::kMsgEnd, 0, 0, 0, 0);
      m_markEffect = nullptr;
      m_markKind = kNoMark;
    }
    return;
  }
  const QuestMark& mark = it->second;
  if (m_markEffect && m_markKind == mark.kind && m_markSubKind == mark.icon) return;
  const int effectKind = mark.kind < 6 ? mark.kind + 36 : mark.kind + 54;
  CGameObject* effect = MakeOverlay(mode->m_world, effectKind, m_pos, m_gid, 1);
  if (!effect) return;
  // An earlier mark stays in the attached list, which ends it with the actor.
  m_attached.push_back(effect);
  effect->SendMsg(this, kActorMsgAttached, 0, 0, 0, 0);
  m_markEffect = effect;
  m_markKind = mark.kind;
  m_markSubKind = mark.icon;
}

void CNpc::Render(const C3dMatrix& view) {
  const int job = GetDisplayJob();
  if (job == kJobPortal || job == kJobPickArea) {
    if (job == kJobPortal && !m_isBodyVisible) {
      SetScreenPosFromWorld(view);
      return;
    }
    if (!g_renderer) return;
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, &x, &y, &rhw);
    m_perspScale = g_renderer->GetSpriteScale(rhw) / 1.34f;
    const float halfW = job == kJobPortal ? 50.0f : static_cast<float>(XSize() / 2);
    const float halfH = job == kJobPortal ? 50.0f : static_cast<float>(YSize() / 2);
    SpriteRect rect;
    rect.left = x - halfW * m_perspScale * g_renderer->GetScaleX();
    rect.right = x + halfW * m_perspScale * g_renderer->GetScaleX();
    rect.top = y - halfH * m_perspScale * g_renderer->GetScaleY();
    rect.bottom = y + halfH * m_perspScale * g_renderer->GetScaleY();
    m_screenRhw = rhw;
    SetRenderedRect(rect, ToScreenInt(x), ToScreenInt(y));
    if (job == kJobPortal && SessionOptions().m_isEffectOn == 0) RenderShadow(view, m_scale * 3.0f);
    return;
  }
  if (job == kJobEffectSource || job == kJobHidden) return;
  const bool monster = IsMonsterDisplayJob(job);
  if (!IsMercenaryJob(job) && m_objectType == kKindMonster && CSessionIds::HasStatusIcon(kStatusRevealMonsters) &&
      !(m_isVisible && m_isBodyVisible)) {
    SetArgb(-1, 0, 0, 0);
    RenderBody(view, monster ? 1 : 0);
    return;
  }
  if (!m_isVisible) return;
  if ((m_argb >> 24) == 0xFF) RenderShadow(view, m_scale);
  if (!m_isBodyVisible)
    SetScreenPosFromWorld(view);
  else if (IsMercenaryJob(job))
    RenderMercenaryBody(view, job);
  else
    RenderBody(view, monster ? 1 : 0);
}

void CNpc::SetState(int state, bool flag) {
  if (state == -1) return;
  const int job = GetDisplayJob();
  switch (job) {
    case kJobPortal:
      XSize() = std::max(XSize(), 10);
      YSize() = std::max(YSize(), 10);
      m_portalRect[0] = m_pos.x - static_cast<float>(XSize() / 2);
      m_portalRect[1] = m_pos.z - static_cast<float>(YSize() / 2);
      m_portalRect[2] = m_pos.x + static_cast<float>(XSize() / 2);
      m_portalRect[3] = m_pos.z + static_cast<float>(YSize() / 2);
      if (!m_portalEffectLaunched && m_isBodyVisible) {
        m_portalEffectLaunched = 1;
        LaunchEffect(kEffectPortal);
      }
      return;
    case kJobEffectSource:
      m_pos.y -= static_cast<float>(YSize() * 5);
      return;
    case kJobPickArea:
      XSize() *= 2;
      YSize() *= 2;
      return;
    case kJobHidden:
      return;
    default:
      break;
  }
  int base = m_baseAction;
  // An NPC keeps its standing action whatever it is told; it still takes the
  // state, so one the server moves follows its path.
  const bool npc = IsNpcActor(*this) && job != kJobNoStandAction;
  if (npc) {
    base = 0;
    SetAction(0, 0, 0);
    RegisterPos();
  } else if (m_state == kStateHit) {
    m_pos.x = m_slideTargetX;
    m_pos.z = m_slideTargetZ;
  }
  const bool merc = IsMercenaryJob(job);
  const auto once = [this](int action) { SetAction(action, 0, 1); };
  if (!npc) {
    switch (state) {
      case kStateStand:
        m_altDepth = false;
        m_isPickable = true;
        if (m_petActValue != 0) {
          // A pet's trick plays once; the player's own pet tells the server
          // which one by its talk number (none for a word outside 1..4).
          static constexpr int kTrickKinds[4] = {7, 8, 9, 5};
          intptr_t talk = -1;
          base = 40;
          if (In(m_petActValue, 1, 4)) {
            CSessionCompanions& companions = SessionCompanions();
            const int band = CSessionCompanions::GetPetFullnessBand(
                static_cast<uint32_t>(companions.PetStateWords()[kPetFullnessWord]));
            talk = companions.GetPetTalkRecord(job, kTrickKinds[m_petActValue - 1], band);
            base = 32 + 8 * m_petActValue;
          }
          once(base);
          CGameModeState* mode = GetGameModeState();
          if (mode && talk != -1 && SessionCompanions().IsPetActor(m_gid)) mode->SendRequest(kRequestPetTalk, talk);
          m_petActValue = 0;
          m_motionFinished = false;
          RegisterPos();
          break;
        }
        base = 0;
        SetAction(0, 0, 0);
        if (m_prevState != kStateStand) m_petTalkTime = plat::GetTickMs();
        ClearCompanionPendingMoves();
        RegisterPos();
        break;
      case kStateWalk:
        ReleaseHoldUnlessStiff();
        base = 8;
        SetAction(8, 0, 0);
        UnregisterPos();
        break;
      case kStateAttack: {
        ReleaseHoldUnlessStiff();
        base = 16;
        if (m_objectType == kKindHomun && job != kJobHomunAlwaysFirstAttack && plat::Rand() % 2 == 0) base = 48;
        if (merc) base = 80;
        once(base);
        m_attackMotion = static_cast<float>(GetAttackMotion());
        RegisterPos();
        // Archers and casters loose their missile, timed to the attack's hit.
        LaunchMonsterMissile(m_targetId, m_motionDelay * m_attackMotion);
        break;
      }
      case kStateDead:
        ClearSequences();
        m_holdMotion = false;
        BreakIce();
        m_altDepth = true;
        m_isPickable = false;
        base = merc ? 64 : 32;
        once(base);
        UnregisterPos();
        break;
      case kStateHit:
        if (AnySequenceOn()) return;
        if (merc) {
          base = 48;
          once(base);
        } else if (m_curAction < 40) {
          base = 24;
          once(base);
          RegisterPos();
        } else {
          ProcessMotion();
          return;
        }
        break;
      case 7:
        if (m_objectType == kKindHomun || m_objectType == kKindCompanion4)
          base = 40;
        else if (m_objectType == kKindMerc)
          base = 16;
        if (merc) base = 96;
        once(base);
        break;
      case kStateSleep:
        BreakIce();
        m_altDepth = false;
        m_motionFinished = true;
        m_holdMotion = true;
        base = 0;
        once(0);
        break;
      default:
        break;
    }
  }
  m_baseAction = base;
  m_curAction = base + GetDirection(m_angle);
  m_prevState = m_state;
  m_state = state;
  m_actionStartTime = plat::GetTickMs();
  (void)flag;
}

void CNpc::ReleaseHoldUnlessStiff() {
  // Stone and ice keep the actor on its frame whatever it is told to do.
  if (m_bodyState != 1 && m_bodyState != 2) m_holdMotion = false;
}

void CNpc::BreakIce() {
  // A frozen actor that dies or sits loses its ice with the breaking sprite.
  if (m_bodyState != 2) return;
  SendMsg(nullptr, kActorMsgIceOff, 0, 0, 0, 0);
  SendMsg(nullptr, kActorMsgIceBreak, 0, 0, 0, 0);
}

void CNpc::RegisterPos() {
  const int job = GetDisplayJob();
  if (job == kJobPortal || job == kJobPickArea || job == kJobHidden) return;
  CGameModeState* mode = GetGameModeState();
  if (!mode) return;
  int x = 0, y = 0;
  mode->WorldToCell(m_pos.x, m_pos.z, &x, &y);
  mode->SendRequest(kRequestRegisterPos, m_gid, x, y);
}

void CNpc::UnregisterPos() {
  const int job = GetDisplayJob();
  if (job == kJobPortal || job == kJobEffectSource || job == kJobPickArea || job == kJobHidden) return;
  if (CGameModeState* mode = GetGameModeState()) mode->SendRequest(kRequestUnregisterPos, m_gid);
}

void CNpc::SetJobAndSex(int job, int sex, int) {
  SetJob(job);
  m_sex = sex & 1;
}

void CNpc::SetBodyJob(int job) { LoadSprAct(job); }

void CNpc::LoadSprAct(int classId) {
  m_shadowScale = SessionNameTables().GetNpcLocationRadius(classId);
  // The drawn class (champion sizes, the corpse's class) is the class id for
  // NPCs and monsters; mercenaries and homunculi draw as no class.
  const bool npcClass = In(classId, 45, 999) || In(classId, 10001, 19998);
  const bool companion = IsMercenaryJob(classId) || In(classId, 6001, 6052);
  m_job = companion ? 0 : classId;
  const std::string name = SessionNameTables().GetJobClassName(classId);
  // A class the table does not know has no files to look for.
  if (name.empty()) return;
  std::string folder;
  if (npcClass) {
    folder = "NPC\\";
  } else if (IsMercenaryJob(classId)) {
    folder = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\";  // 인간족\몸통\ (CP949)
  } else if (In(classId, 6001, 6052)) {
    folder = "homun\\";
  } else {
    folder = "\xB8\xF3\xBD\xBA\xC5\xCD\\";  // 몬스터\ (CP949)
  }
  SetSpr((folder + name + ".spr").c_str());
  SetAct((folder + name + ".act").c_str());
}
