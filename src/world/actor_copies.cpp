#include "world/actor_copies.h"

#include <map>
#include <utility>

#include "3dlib/world.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "platform/clock.h"
#include "resource/act_res.h"
#include "session/session_status.h"
#include "world/mode_services.h"

namespace {

constexpr uint32_t kTintedFadeStep = 0x08000000u;
constexpr int kFullSteps = 105;
constexpr int kFadeEvery = 4;
constexpr int kLateEffectStep = 110;
constexpr int kLateEffect = 793;
constexpr uint8_t kShrinkIndex = 45;
// Option bits of the hiding states: a hidden copy draws nothing at all.
constexpr uint32_t kHidingBits = (1u << 1) | (1u << 2) | (1u << 6);

// Messages 0 to 3 of every copy; false for any other message.
bool CopyMessage(CRenderObject& copy, CopyFade& fade, bool fixedRed, int msg, intptr_t p1, intptr_t p2, intptr_t p3) {
  switch (msg) {
    case 0:
      if (fixedRed)
        copy.SetArgb(180, 255, 55, 55);
      else
        copy.SetArgb(180, static_cast<int>(p1), static_cast<int>(p2), static_cast<int>(p3));
      fade.step = kTintedFadeStep;
      return true;
    case 1:
      copy.m_argb &= (static_cast<uint32_t>(p1) << 24) | 0xFFFFFFu;
      fade.step = static_cast<uint32_t>(p2) << 24;
      return true;
    case 2:
      return true;
    case 3:
      copy.m_holdMotion = true;
      return true;
    default:
      return false;
  }
}

// The look and place fields every copy takes from its source.
void CopyRenderFields(CRenderObject& copy, const CRenderObject& source) {
  copy.m_pos = source.m_pos;
  copy.m_perspScale = source.m_perspScale;
  copy.m_xOffset = source.m_xOffset;
  copy.m_scale = source.m_scale;
  copy.m_baseAction = source.m_baseAction;
  copy.m_curAction = source.m_curAction;
  copy.m_curMotion = source.m_curMotion;
  if (const CActRes* act = source.GetAct()) copy.SetAct(act->GetName().c_str());
  copy.m_isScreenSpace = source.m_isScreenSpace;
  copy.m_depthLevel = source.m_depthLevel;
  copy.m_altDepth = source.m_altDepth;
  copy.m_useFixedColor = source.m_useFixedColor;
  copy.m_rotation = source.m_rotation;
}

// Per process: the live player copies by kind and source id, entered by
// the constructor and left by the destructor.
std::map<std::pair<int, int>, int>& LiveCopies() {
  static std::map<std::pair<int, int>, int> counts;
  return counts;
}

}  // namespace

int CPcCopy::LiveCount(Kind kind, int sourceId) {
  const auto it = LiveCopies().find({kind, sourceId});
  return it == LiveCopies().end() ? 0 : it->second;
}

CPcCopy::CPcCopy(Kind kind, CPc& source) : m_kind(kind), m_sourceId(source.m_gid) {
  ++LiveCopies()[{kind, m_sourceId}];
  m_isVisible = true;
  m_hasShadow = false;
  m_actionStartTime = plat::GetTickMs();
  SetSex(source.m_sex);
  SetJob(source.GetDisplayJob());
  SetBodyStyle(source.m_bodyStyle);
  SetForcedSpriteOverride(source.GetSpriteOverrideId());
  CopyRenderFields(*this, source);
  m_headPalette = source.m_headPalette;
  m_options = source.m_options;
  m_headPalName = source.m_headPalName;
  SetLayerSprs(source.GetLayerSprNames());
  SetLayerActs(source.GetLayerActNames());
  m_imfName = source.m_imfName;
  m_guildId = source.GetGuildId();
  SetGid(source.m_gid);
  m_robe = source.m_robe;
  m_usePalName = source.m_usePalName;
  m_palName = source.m_palName;
  if (kind == kHallu) m_noPickBox = 1;
}

CPcCopy::~CPcCopy() {
  const auto it = LiveCopies().find({m_kind, m_sourceId});
  if (it != LiveCopies().end() && --it->second == 0) LiveCopies().erase(it);
}

int CPcCopy::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  if (CopyMessage(*this, m_fade, m_kind == kHallu2, msg, p1, p2, p3)) return 0;
  return CPc::SendMsg(sender, msg, p1, p2, p3, p4);
}

bool CPcCopy::OnProcess() {
  // A shrinking source shrinks its copies too.
  CWorld* world = RunningWorld();
  const CGameObject* found = world ? world->FindActorOrPlayer(static_cast<uint32_t>(m_sourceId)) : nullptr;
  const auto* source = dynamic_cast<const CRenderObject*>(found);
  if (source && source != this && (source->m_fxBits & kFxShrink)) {
    m_fxBits = kFxShrink;
    m_shrinkIndex = kShrinkIndex;
  }
  if (m_kind != kBlur) ++m_age;
  if (m_fade.Spent(m_argb)) return false;
  if (m_kind == kHallu) {
    if (m_age == kLateEffectStep) LaunchEffect(kLateEffect);
    if (m_age > kFullSteps && m_age % kFadeEvery == 0) m_argb -= m_fade.step;
    return true;
  }
  m_argb -= m_fade.step;
  return true;
}

void CPcCopy::Render(const C3dMatrix& view) {
  if (m_options & kHidingBits) return;
  // One service hides the copies of administrators from everyone else.
  if (m_kind != kHallu2 && m_isVisible && g_serviceType == 4 && IsAdminAID(static_cast<uint32_t>(m_gid)) &&
      m_gid != SessionStatus().m_accountId)
    return;
  if (!m_isVisible || !m_isBodyVisible) {
    SetScreenPosFromWorld(view);
    return;
  }
  if (m_kind != kHallu2 && m_state != kStateRest && m_state != kStateDead) RenderShadow(view, m_scale);
  // The copies' weapon glows: it is queued additively.
  if (m_kind != kHallu2 && m_singleSprite)
    RenderBody(view, 0);
  else
    RenderLayers(view, true);
}

CHalluNPC::CHalluNPC(CGameActor& source) {
  m_isVisible = true;
  m_hasShadow = false;
  m_actionStartTime = plat::GetTickMs();
  SetSex(source.m_sex);
  SetJob(source.GetDisplayJob());
  m_bodyStyle = source.m_bodyStyle;
  SetForcedSpriteOverride(source.GetSpriteOverrideId());
  CopyRenderFields(*this, source);
  m_usePalName = 0;
  m_options = source.m_options;
  CNpc::SetJobAndSex(source.GetDisplayJob(), source.m_sex, 0);
  m_guildId = source.GetGuildId();
  SetGid(0);
  m_noPickBox = 1;
}

CHalluNPC::~CHalluNPC() = default;

int CHalluNPC::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  if (CopyMessage(*this, m_fade, false, msg, p1, p2, p3)) return 0;
  return CNpc::SendMsg(sender, msg, p1, p2, p3, p4);
}

bool CHalluNPC::OnProcess() {
  ++m_age;
  if (m_fade.Spent(m_argb)) return false;
  if (m_age == kLateEffectStep) LaunchEffect(kLateEffect);
  if (m_age > kFullSteps && m_age % kFadeEvery == 0) m_argb -= m_fade.step;
  return true;
}

void CHalluNPC::Render(const C3dMatrix& view) {
  if (m_options & kHidingBits) return;
  if (!m_isVisible) {
    SetScreenPosFromWorld(view);
    return;
  }
  const int job = GetDisplayJob();
  if (IsMercenaryJob(job)) {
    if ((m_argb >> 24) == 0xFF) RenderShadow(view, m_scale);
  } else if (m_state != kStateRest && m_state != kStateDead) {
    RenderShadow(view, m_scale);
  }
  if (!m_isBodyVisible)
    SetScreenPosFromWorld(view);
  else if (IsMercenaryJob(job))
    RenderMercenaryBody(view, job);
  else
    RenderBody(view, IsMonsterDisplayJob(job) ? 1 : 0);
}

void CGameActor::SpawnHallucinationCopy(int job, int sex, int head, const C3dVector& pos, int alpha) {
  CWorld* world = RunningWorld();
  if (!world) return;
  // A stand-in character with the look, copied and let go.
  CPc source;
  source.SetAppearance(job, sex, head, 0, 0, 0, 0, 0, 0, 0);
  source.m_pos = pos;
  auto* copy = new CHalluPC(source);
  copy->m_pos = pos;
  copy->SetArgb(alpha, 255, 255, 255);
  world->AddGameObject(copy);
}
