#include "mode/requests/guild_requests.h"

#include <algorithm>
#include <vector>

#include "3dlib/world.h"
#include "app/globals.h"
#include "app/schedule_host.h"
#include "mode/game_mode.h"
#include "net/packet_writer.h"
#include "net/replay_mgr.h"
#include "session/guild_data.h"
#include "session/guild_records.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "session/session_status.h"
#include "session/skill_data.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/language.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/window_access.h"
#include "world/game_actor.h"
#include "world/mode_requests.h"

namespace {

constexpr uint16_t kPacketSkillUp = 0x0112;
constexpr uint16_t kPacketEmblemUpload = 0x0153;
constexpr uint16_t kPacketMenuBits = 0x014D;
constexpr uint16_t kPacketDisband = 0x015D;
constexpr uint16_t kPacketGuildData = 0x014F;
constexpr uint16_t kPacketEmblemRequest = 0x0151;
constexpr uint16_t kPacketMemberInfo = 0x0157;
constexpr uint16_t kPacketLeave = 0x0159;
constexpr uint16_t kPacketExpel = 0x015B;
constexpr uint16_t kPacketCreate = 0x0165;
constexpr uint16_t kPacketNotice = 0x016E;
constexpr uint16_t kPacketBreakRelation = 0x0183;

// The game mode does not send request packets longer than this.
constexpr size_t kMaxRequestLength = 2048;
constexpr size_t kNameField = 24;
constexpr size_t kReasonField = 40;
constexpr size_t kDisbandField = 40;
constexpr size_t kSubjectField = 60;
constexpr size_t kBodyField = 120;

constexpr int kMsgNameTooLong = 531;
constexpr int kMsgDisbandWrongName = 366;
constexpr int kMsgNameHasSpace = 2427;
constexpr int kMsgNameForbidden = 3335;
constexpr int kMsgNameHasHash = 1124;
constexpr int kMsgCannotCreateNow = 2605;
constexpr int kMsgSkillWhileMounted = 1886;
constexpr int kServiceWithoutHash = 12;

// "　" (the full-width space) in the service code page.
constexpr std::string_view kWideSpace = "\xA1\xA1";
constexpr const char* kCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (CP949)

// A text field of width bytes without the charset marker: the text cut so
// that one zero byte ends the field, then zero-filled.
std::string PlainTextField(std::string_view text, size_t width) {
  std::string field(text.substr(0, width - 1));
  field.resize(width, '\0');
  return field;
}

void Send(CGameMode& mode, const std::vector<uint8_t>& packet) {
  if (packet.size() > kMaxRequestLength) return;
  mode.SendPacket(packet.data(), packet.size());
}

void Box(const std::string& text) { UIMessageBox(text, kBoxKindOk, 0, kCaption, 280, 120); }
void Box(int text) { Box(std::string(GetMsgStr(text))); }

const char* TextArg(intptr_t a) { return a ? reinterpret_cast<const char*>(a) : ""; }

bool IsMaster() { return g_guildData.m_isMaster != 0; }

int32_t OwnCharId() { return SessionStatus().m_charStatus.charId; }
int32_t OwnAccountId() { return SessionStatus().m_accountId; }

void UploadEmblem(CGameMode& mode, const uint8_t* bytes, intptr_t count) {
  if (!IsMaster() || count < 0 || (!bytes && count > 0)) return;
  if (static_cast<size_t>(count) + 4 > kMaxRequestLength) return;
  PacketWriter w = PacketWriter::Variable(kPacketEmblemUpload);
  w.Bytes(bytes, static_cast<size_t>(count));
  Send(mode, w.Finish());
}

void SendMemberPositions(CGameMode& mode) {
  if (!IsMaster()) return;
  const std::vector<uint8_t> packet =
      BuildMemberPositionPacket(g_guildData.m_members, g_guildData.m_pendingMemberPositions);
  if (packet.empty() || packet.size() > kMaxRequestLength) return;
  mode.SendPacket(packet.data(), packet.size());
  g_guildData.m_pendingMemberPositions.clear();
}

void SendPositions(CGameMode& mode) {
  if (!IsMaster()) return;
  const std::vector<uint8_t> packet = BuildPositionChangePacket(g_guildData.m_pendingPositionEdits);
  if (packet.empty() || packet.size() > kMaxRequestLength) return;
  mode.SendPacket(packet.data(), packet.size());
  g_guildData.m_pendingPositionEdits.clear();
}

void Disband(CGameMode& mode, const char* typed) {
  if (!IsMaster()) return;
  if (g_guildData.m_guildName != typed) {
    Box(kMsgDisbandWrongName);
    return;
  }
  std::vector<uint8_t> packet = PacketWriter(kPacketDisband).Finish();
  const std::string field = PlainTextField(typed, kDisbandField);
  packet.insert(packet.end(), field.begin(), field.end());
  Send(mode, packet);
}

void AskForEmblem(CGameMode& mode, int32_t guildId) {
  if (guildId == 0) return;
  // Emblems waiting to be asked again for this guild are asked now (or never).
  mode.PendingRequests().m_resendQueue.remove_if(
      [guildId](const std::array<int, 4>& entry) { return entry[2] == guildId; });
  if (!g_gameModeGlobals.guildEmblemShown) return;
  Send(mode, PacketWriter(kPacketEmblemRequest).I32(guildId).Finish());
}

void SendWithReason(CGameMode& mode, uint16_t id, int32_t guildId, int32_t accountId, int32_t charId,
                    const char* reason) {
  PacketWriter w(id);
  w.I32(guildId).I32(accountId).I32(charId);
  std::vector<uint8_t> packet = w.Finish();
  const std::string field = MarkedTextField(reason, kReasonField);
  packet.insert(packet.end(), field.begin(), field.end());
  Send(mode, packet);
}

void Expel(CGameMode& mode, const int32_t* target, const char* reason) {
  if (!target || (!IsMaster() && g_guildData.m_canExpel == 0)) return;
  SendWithReason(mode, kPacketExpel, target[0], target[1], target[2], reason);
}

bool HasSpaceRule(std::string_view name) {
  if (name.find(' ') != std::string_view::npos) return true;
  return name.starts_with(kWideSpace) || name.ends_with(kWideSpace);
}

// The player's actor carries the clan flag, which the state that forbids
// making a guild sets.
bool PlayerForbidsGuild(const CGameMode& mode) {
  const CGameActor* player = mode.m_world ? mode.m_world->GetPlayer<CGameActor>() : nullptr;
  return player && player->m_clanFlag != 0;
}

void CreateGuild(CGameMode& mode, const char* name) {
  const std::string_view text(name);
  if (HasSpaceRule(text)) {
    const std::string line = GetMsgStr(kMsgNameHasSpace);
    ShowChatLine(line.find("NO MSG") != std::string::npos ? "Can NOT use space in Guild Name !!" : line, kChatSalmon);
    return;
  }
  if (g_forbiddenWordFilter.HasForbiddenWord(text)) {
    ShowChatLine(GetMsgStr(kMsgNameForbidden), kChatSalmon);
    return;
  }
  if (g_serviceType == kServiceWithoutHash && text.find('#') != std::string_view::npos) {
    Box(FormatTableText(GetMsgStr(kMsgNameHasHash), {}));  // a text formatted elsewhere with a time
    return;
  }
  if (text.size() >= kNameField) {
    Box(kMsgNameTooLong);
    return;
  }
  if (PlayerForbidsGuild(mode)) {
    ShowChatLine(GetMsgStr(kMsgCannotCreateNow), kChatSalmon);
    return;
  }
  std::vector<uint8_t> packet = PacketWriter(kPacketCreate).I32(OwnCharId()).Finish();
  const std::string field = PlainTextField(text, kNameField);
  packet.insert(packet.end(), field.begin(), field.end());
  Send(mode, packet);
}

void SendNotice(CGameMode& mode, int32_t guildId, const char* subject, const char* body) {
  std::vector<uint8_t> packet = PacketWriter(kPacketNotice).I32(guildId).Finish();
  const std::string s = MarkedTextField(subject, kSubjectField);
  const std::string b = MarkedTextField(body, kBodyField);
  packet.insert(packet.end(), s.begin(), s.end());
  packet.insert(packet.end(), b.begin(), b.end());
  Send(mode, packet);
}

void UseListSkill(CGameMode& mode, const CSkillData* skill, intptr_t level, intptr_t flag) {
  if (g_replayPlaying || !skill) return;
  const int id = skill->m_skillId;
  const bool companion = CSessionIds::IsHomunSkill(id) || CSessionIds::IsMercSkill(id);
  const CGameActor* player = mode.m_world ? mode.m_world->GetPlayer<CGameActor>() : nullptr;
  if (flag == 0 && player && player->m_bodyStyle != 0 && !companion) {
    ShowChatLine(GetMsgStr(kMsgSkillWhileMounted), kChatRed);
    return;
  }
  mode.SendMsg(kReqEndAiming);
  const intptr_t record = reinterpret_cast<intptr_t>(skill);
  switch (skill->m_targetType) {
    case 1:
      mode.SendMsg(kReqSkillAim, 2, record, level);
      break;
    case 2:
      mode.SendMsg(kReqSkillAim, 1, record, level);
      break;
    case 8:
      mode.SendMsg(kReqSkillAim, 3, record, level);
      break;
    case 16:
      mode.SendMsg(kReqSkillAim, 4, record, level);
      break;
    case 32:
      mode.SendMsg(kReqSkillAim, 5, record, level);
      break;
    case 4: {
      int target = OwnAccountId();
      if (CSessionIds::IsHomunSkill(id)) target = SessionCompanions().m_homunId;
      if (CSessionIds::IsMercSkill(id)) target = SessionCompanions().m_mercId;
      mode.SendMsg(kReqSkillOnActor, id, target, level, flag);
      mode.SendMsg(kReqSkillAim, 0);
      break;
    }
    default:
      break;
  }
}

using C = CGuildRequests;
constexpr RequestRoute<C> kRoutes[] = {
    {kReqGuildSkillUp, &C::OnSkillUp},
    {kReqGuildEmblemUpload, &C::OnEmblemUpload},
    {kReqGuildMemberPositions, &C::OnMemberPositions},
    {kReqGuildPositions, &C::OnPositions},
    {kReqGuildMenuBits, &C::OnMenuBits},
    {kReqGuildDisband, &C::OnDisband},
    {kReqGuildData, &C::OnGuildData},
    {kReqGuildEmblem, &C::OnEmblem},
    {kReqGuildMemberInfo, &C::OnMemberInfo},
    {kReqGuildLeave, &C::OnLeave},
    {kReqGuildExpel, &C::OnExpel},
    {kReqGuildCreate, &C::OnCreate},
    {kReqUseListSkill, &C::OnUseListSkill},
    {kReqGuildNotice, &C::OnNotice},
    {kReqGuildBreakRelation, &C::OnBreakRelation},
};

}  // namespace

std::string MarkedTextField(std::string_view text, size_t width) {
  std::string field;
  if (width == 0) return field;
  if (const CLanguage* lang = g_currentLanguage) field = lang->GetCharsetMarker(0);
  if (field.size() >= width) field.clear();
  field.append(text.substr(0, width - 1 - field.size()));
  field.resize(width, '\0');
  return field;
}

std::span<const RequestRoute<C>> CGuildRequests::Routes() { return kRoutes; }

int CGuildRequests::OnSkillUp(const RequestArgs& r) {
  m_mode.PendingRequests().m_bSkillUpPending = 1;
  Send(m_mode, PacketWriter(kPacketSkillUp).U16(static_cast<uint32_t>(r.a1)).Finish());
  return 0;
}

int CGuildRequests::OnEmblemUpload(const RequestArgs& r) {
  UploadEmblem(m_mode, reinterpret_cast<const uint8_t*>(r.a1), r.a2);
  return 0;
}

int CGuildRequests::OnMemberPositions(const RequestArgs&) {
  SendMemberPositions(m_mode);
  return 0;
}

int CGuildRequests::OnPositions(const RequestArgs&) {
  SendPositions(m_mode);
  return 0;
}

int CGuildRequests::OnMenuBits(const RequestArgs&) {
  Send(m_mode, PacketWriter(kPacketMenuBits).Finish());
  return 0;
}

int CGuildRequests::OnDisband(const RequestArgs& r) {
  Disband(m_mode, TextArg(r.a1));
  return 0;
}

int CGuildRequests::OnGuildData(const RequestArgs& r) {
  Send(m_mode, PacketWriter(kPacketGuildData).I32(static_cast<int32_t>(r.a1)).Finish());
  return 0;
}

int CGuildRequests::OnEmblem(const RequestArgs& r) {
  AskForEmblem(m_mode, static_cast<int32_t>(r.a1));
  return 0;
}

int CGuildRequests::OnMemberInfo(const RequestArgs& r) {
  Send(m_mode, PacketWriter(kPacketMemberInfo).I32(static_cast<int32_t>(r.a1)).Finish());
  return 0;
}

int CGuildRequests::OnLeave(const RequestArgs& r) {
  SendWithReason(m_mode, kPacketLeave, g_guildData.m_guildId, OwnAccountId(), OwnCharId(), TextArg(r.a1));
  return 0;
}

int CGuildRequests::OnExpel(const RequestArgs& r) {
  Expel(m_mode, reinterpret_cast<const int32_t*>(r.a1), TextArg(r.a2));
  return 0;
}

int CGuildRequests::OnCreate(const RequestArgs& r) {
  CreateGuild(m_mode, TextArg(r.a1));
  return 0;
}

int CGuildRequests::OnUseListSkill(const RequestArgs& r) {
  UseListSkill(m_mode, reinterpret_cast<const CSkillData*>(r.a1), r.a2, r.a3);
  return 0;
}

int CGuildRequests::OnNotice(const RequestArgs& r) {
  SendNotice(m_mode, static_cast<int32_t>(r.a1), TextArg(r.a2), TextArg(r.a3));
  return 0;
}

int CGuildRequests::OnBreakRelation(const RequestArgs& r) {
  Send(m_mode,
       PacketWriter(kPacketBreakRelation).I32(static_cast<int32_t>(r.a1)).I32(static_cast<int32_t>(r.a2)).Finish());
  return 0;
}
