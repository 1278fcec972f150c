#include "session/guild_records.h"

#include "platform/byte_writer.h"
#include "ui/msg_str.h"

namespace {

constexpr int kUnknownNameMsg = 581;
constexpr size_t kPositionTitleField = 24;

}  // namespace

uint32_t PositionModeWord(const CGuildPositionInfo& position) {
  uint32_t word = 0;
  if (position.m_canInvite) word |= kPositionRightInvite;
  if (position.m_canExpel) word |= kPositionRightExpel;
  if (position.m_extraRight) word |= kPositionRightExtra;
  return word;
}

void SetPositionRights(CGuildPositionInfo& position, uint32_t modeWord) {
  position.m_canInvite = (modeWord & kPositionRightInvite) ? 1 : 0;
  position.m_canExpel = (modeWord & kPositionRightExpel) ? 1 : 0;
  position.m_extraRight = (modeWord & kPositionRightExtra) ? 1 : 0;
}

std::string CutNamelessMarker(const std::string& name) {
  const size_t at = name.find(kNamelessMarker);
  return at == std::string::npos ? name : name.substr(0, at);
}

bool IsNamelessName(const std::string& name) { return name.find(kNamelessMarker) != std::string::npos; }

std::string NamelessName() { return std::string(GetMsgStr(kUnknownNameMsg)) + kNamelessMarker; }

std::vector<uint8_t> BuildMemberPositionPacket(const std::list<CGuildMemberInfo>& members,
                                               const std::map<int32_t, int32_t>& pending) {
  std::vector<uint8_t> out;
  plat::ByteWriter w(out);
  w.U16(kPacketGuildMemberPositionChange);
  w.U16(0);
  for (const auto& [charId, positionId] : pending) {
    for (const CGuildMemberInfo& member : members) {
      if (member.m_gid != static_cast<uint32_t>(charId)) continue;
      w.U32(member.m_aid);
      w.U32(member.m_gid);
      w.I32(positionId);
      break;
    }
  }
  // The length field is 16 bits: entries past what it can count are not sent.
  if (out.size() == 4 || out.size() > 0xFFFF) return {};
  w.PatchU16(2, static_cast<uint16_t>(out.size()));
  return out;
}

std::vector<uint8_t> BuildPositionChangePacket(const std::map<int32_t, CGuildPositionInfo>& pending) {
  if (pending.empty()) return {};
  std::vector<uint8_t> out;
  plat::ByteWriter w(out);
  w.U16(kPacketGuildPositionChange);
  w.U16(0);
  for (const auto& entry : pending) {
    const CGuildPositionInfo& position = entry.second;
    w.I32(position.m_positionId);
    w.U32(PositionModeWord(position));
    w.I32(position.m_rank);
    w.I32(position.m_payRate);
    w.FixedText(position.m_positionName, kPositionTitleField);
  }
  if (out.size() > 0xFFFF) return {};
  w.PatchU16(2, static_cast<uint16_t>(out.size()));
  return out;
}
