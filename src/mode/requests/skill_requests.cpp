#include "mode/requests/skill_requests.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "3dlib/world.h"
#include "app/globals.h"
#include "app/schedule_host.h"
#include "mode/game_mode.h"
#include "mode/replay_events.h"
#include "net/replay_mgr.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "session/character_numbers.h"
#include "session/session_ids.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "session/skill_data.h"
#include "ui/chat_line.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/actor_msgs.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world/mode_social.h"
#include "world/player.h"

namespace {

constexpr uint16_t kPacketSkillOnActor = 0x083C;
constexpr uint16_t kPacketSkillOnCell = 0x0438;
constexpr uint16_t kPacketSkillOnCellText = 0x0366;
constexpr uint16_t kPacketSkill20000 = 0x01E5;
constexpr uint16_t kPacketSkill20001 = 0x01F9;
constexpr size_t kCellTextField = 80;

// Skill ids the request treats apart.
constexpr int kSkillPetTaming = 10000;  // opens the taming slot machine
constexpr int kSkill20000 = 20000;
constexpr int kSkill20001 = 20001;
constexpr int kSkillCollection = 40000;  // opens the collection slot machine
constexpr int kSkillChangeCart = 154;
constexpr int kSkillVending = 41;
constexpr int kSkillCopiesPair = 2036;
constexpr int kSkillKeepsTarget = 93;
constexpr int kChangeCartSp = 40, kVendingSp = 30;
constexpr uint32_t kMountBit = 0x400000;  // bit 22 of the option bits

// The shout: skills that name their target, the one that names the partner,
// the ones that never shout and the ones that shout only from a monster.
constexpr int kShoutNamesTarget[] = {334, 335};
constexpr int kShoutPartner = 336;
constexpr int kShoutNever[] = {326, 318, 492};
constexpr int kShoutMonsterOnly[] = {389, 2290, 2342};

constexpr int kMsgSkillInStyle = 1886;
constexpr int kMsgMounted = 1462;
constexpr int kMsgNoSp = 202;
constexpr int kMsgNoCart = 660;
constexpr int kMsgForbiddenWord = 50;
constexpr int kMsgShoutPartner = 759;
constexpr int kChatKindSystem = 10;

bool IsCompanionSkill(int id) { return CSessionIds::IsHomunSkill(id) || CSessionIds::IsMercSkill(id); }

bool HasWindow(int id) { return GetWnd(id); }

UIWindow* MakeWindow(int id) { return MakeWnd(id); }

void SystemLine(const std::string& text, uint32_t colour = kChatRed) { ShowChatLine(text, colour, kChatKindSystem); }

// The level the player knows a skill at: the skill list's, else the extra
// list's, else 0.
int KnownSkillLevel(int skillId) {
  const CSkillData info = SessionSkills().GetSkillInfo(skillId);
  if (info.m_skillId != -1) return info.m_level;
  const CSkillData extra = SessionSkills().GetExtraSkillInfo(skillId);
  return extra.m_skillId != -1 ? extra.m_level : 0;
}

template <size_t N>
bool In(const int (&ids)[N], int id) {
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

const CGameActor* PlayerOf(const CGameMode& mode) {
  return mode.m_world ? mode.m_world->GetPlayer<CGameActor>() : nullptr;
}

bool Styled(const CGameActor* player) { return player && player->m_bodyStyle != 0; }

int Send(CGameMode& mode, const plat::ByteWriter& packet) {
  mode.SendPacket(packet.Data().data(), packet.Size());
  return 1;
}

using C = CSkillRequests;
constexpr RequestRoute<C> kRoutes[] = {
    {kReqSkillOnActor, &C::OnSkillOnActor},
    {kReqSkillOnCell, &C::OnSkillOnCell},
    {kReqSkillOnCellText, &C::OnSkillOnCellText},
    {kReqEndAiming, &C::OnEndAiming},
    {kReqSkillAim, &C::OnSkillAim},
    {kReqAimedSkillUp, &C::OnAimedSkillUp},
    {kReqAimedSkillDown, &C::OnAimedSkillDown},
    {kReqSkillTargeting, &C::OnSkillTargeting},
    {kReqAimedSkillLevel, &C::OnAimedSkillLevel},
    {kReqSkillShout, &C::OnSkillShout},
};

}  // namespace

std::span<const RequestRoute<C>> CSkillRequests::Routes() { return kRoutes; }

int CSkillRequests::OnSkillOnActor(const RequestArgs& r) {
  const CGameActor* player = PlayerOf(m_mode);
  const int skill = static_cast<int>(r.a1);
  const bool companion = IsCompanionSkill(skill);
  if (HasWindow(kWndCollection)) return 0;
  if (r.a4 == 0 && Styled(player) && !companion) {
    SystemLine(GetMsgStr(kMsgSkillInStyle));
    return 0;
  }
  if (skill == kSkillPetTaming) m_mode.ReplayEvents().RecordSkillEvent(static_cast<int>(r.a3), static_cast<int>(r.a4));
  const int32_t skipId = SessionSkills().SlotSkillSkipId();
  plat::ByteWriter packet;
  switch (skill) {
    case kSkillPetTaming:
    case kSkillCollection:
      if (r.a2 != skipId)
        if (UIWindow* window = MakeWindow(skill == kSkillPetTaming ? kWndPetTaming : kWndCollection))
          window->SendMsg(nullptr, kMsgSlotMachine, 0, r.a2, 0, 0);
      return 0;
    case kSkill20001:
      SystemLine("[ (val1 == 20001) ]", kChatSalmon);
      [[fallthrough]];
    case kSkill20000:
      packet.U16(skill == kSkill20000 ? kPacketSkill20000 : kPacketSkill20001);
      packet.U32(static_cast<uint32_t>(r.a2));
      return Send(m_mode, packet);
    default:
      break;
  }
  if (HasWindow(kWndMyVendShop)) return 0;
  const int level = r.a3 == 0 ? KnownSkillLevel(skill) : static_cast<int>(r.a3);
  if (!companion && player && player->m_state == CGameActor::kStateRest) return 0;
  if (HasWindow(kWndChatRoom)) return 0;
  if (skill == kSkillChangeCart || skill == kSkillVending) {
    if (skill == kSkillChangeCart && player && (player->m_options & kMountBit) != 0) {
      SystemLine(GetMsgStr(kMsgMounted));
      return 0;
    }
    const int sp = SessionStatus().m_sp;
    if (sp < (skill == kSkillChangeCart ? kChangeCartSp : kVendingSp)) {
      SystemLine(GetMsgStr(kMsgNoSp));
      return 0;
    }
    // Without a cart (the server reports its capacity) neither skill works.
    if (SessionStatus().Numbers().cartMaxCount <= 0) {
      SystemLine(GetMsgStr(kMsgNoCart));
      return 0;
    }
    if (skill == kSkillChangeCart) MakeWindow(kWndSelectCart);
  }
  if (skill == kSkillCopiesPair) SessionSkills().Skill2036Words()[0] = SessionSkills().Skill2036Words()[1];
  if (skill == kSkillKeepsTarget) SessionSkills().SetSkill93Target(static_cast<int32_t>(r.a2));
  packet.U16(kPacketSkillOnActor);
  packet.U16(static_cast<uint16_t>(level));
  packet.U16(static_cast<uint16_t>(skill));
  packet.U32(static_cast<uint32_t>(r.a2));
  return Send(m_mode, packet);
}

int CSkillRequests::OnSkillOnCell(const RequestArgs& r) {
  return UseOnCell(reinterpret_cast<const PlayerGroundSkill*>(r.a1), nullptr);
}

int CSkillRequests::OnSkillOnCellText(const RequestArgs& r) {
  const auto* withText = reinterpret_cast<const PlayerGroundSkillText*>(r.a1);
  return UseOnCell(withText ? &withText->skill : nullptr, withText);
}

int CSkillRequests::UseOnCell(const PlayerGroundSkill* record, const PlayerGroundSkillText* withText) {
  if (!record) return 0;
  // The style refuses only the plain version.
  if (!withText && Styled(PlayerOf(m_mode)) && !IsCompanionSkill(record->skillId)) {
    SystemLine(GetMsgStr(kMsgSkillInStyle));
    return 0;
  }
  const std::string text = withText && withText->text ? withText->text : "";
  if (withText && g_forbiddenWordFilter.HasForbiddenWord(text)) {
    RaiseChatWindow();
    SystemLine(GetMsgStr(kMsgForbiddenWord));
    return 0;
  }
  const int level = record->level == 0 ? KnownSkillLevel(record->skillId) : record->level;
  plat::ByteWriter packet;
  packet.U16(withText ? kPacketSkillOnCellText : kPacketSkillOnCell);
  packet.U16(static_cast<uint16_t>(level));
  packet.U16(static_cast<uint16_t>(record->skillId));
  packet.U16(static_cast<uint16_t>(record->x));
  packet.U16(static_cast<uint16_t>(record->y));
  if (withText) packet.FixedText(text, kCellTextField);
  return Send(m_mode, packet);
}

int CSkillRequests::OnEndAiming(const RequestArgs&) {
  m_mode.Picking().m_targetMode = m_mode.Picking().m_targetSkillId = m_mode.Picking().m_targetLevel = 0;
  g_gameModeGlobals.aimTargetsPlayers = false;
  return 0;
}

int CSkillRequests::OnSkillAim(const RequestArgs& r) {
  if (HasWindow(kWndCollection) || HasWindow(kWndMyVendShop)) return 0;
  m_mode.Picking().m_targetMode = static_cast<int>(r.a1);
  const CSkillData* record = reinterpret_cast<const CSkillData*>(r.a2);
  if (!record) return 0;
  m_mode.Picking().m_targetSkillId = record->m_skillId;
  m_mode.Picking().m_targetValue = record->m_range;
  const int known = std::max(0, SessionSkills().GetSkillInfo(record->m_skillId).m_level);
  m_mode.Picking().m_targetLevel = IsLevelUseSkill(record->m_skillId) ? static_cast<int>(r.a3) : known;
  g_gameModeGlobals.aimTargetsPlayers = IsPlayerTargetSkill(record->m_skillId);
  return 0;
}

int CSkillRequests::OnAimedSkillUp(const RequestArgs& r) {
  StepAimedLevel(static_cast<int>(r.a1));
  return 0;
}

int CSkillRequests::OnAimedSkillDown(const RequestArgs& r) {
  StepAimedLevel(-static_cast<int>(r.a1));
  return 0;
}

void CSkillRequests::StepAimedLevel(int step) {
  if (!IsLevelUseSkill(m_mode.Picking().m_targetSkillId)) return;
  const int maximum = SessionSkills().GetSkillInfo(m_mode.Picking().m_targetSkillId).m_level;
  if (maximum >= 1) m_mode.Picking().m_targetLevel = std::clamp(m_mode.Picking().m_targetLevel + step, 1, maximum);
}

int CSkillRequests::OnSkillTargeting(const RequestArgs&) { return m_mode.Picking().m_targetMode; }

int CSkillRequests::OnAimedSkillLevel(const RequestArgs&) { return m_mode.Picking().m_targetLevel; }

int CSkillRequests::OnSkillShout(const RequestArgs& r) {
  m_mode.m_lastSkillShoutTime = plat::GetTickMs();
  const int skill = static_cast<int>(r.a1);
  CGameActor* actor = reinterpret_cast<CGameActor*>(r.a2);
  if (!actor) return 0;
  const bool monster = CSessionIds::IsMonsterActor(actor);
  const bool allowed = monster || !(r.a3 < 0 || r.a1 < 0 || In(kShoutMonsterOnly, skill));
  if (!allowed) return 0;
  std::string text;
  if (In(kShoutNamesTarget, skill)) {
    text = m_mode.NameCache().GetActorName(static_cast<int>(r.a3)) + " !!  " + GetMsgStr(kMsgShoutPartner);
  } else if (skill == kShoutPartner) {
    const SocialRequest& partner = m_mode.Social().m_socialRequest;
    text = std::string(partner.name, strnlen(partner.name, sizeof partner.name)) + " !!  " + GetSkillName(skill);
    if (g_serviceType == 0) text += " \xA2\xBD";  // the heart
  } else {
    if (In(kShoutNever, skill) || (monster && !actor->m_isVisible)) return 0;
    text = std::string(GetSkillName(skill)) + " !!";
  }
  actor->SendMsg(nullptr, kActorMsgTalk, reinterpret_cast<intptr_t>(text.c_str()), 0, 0, 0);
  return 0;
}
