#include "mode/requests/mail_requests.h"

#include <string>

#include "mode/game_mode.h"
#include "net/packet_writer.h"
#include "session/session_records.h"
#include "session/session_status.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/mail/mail_wnds.h"
#include "windows/windows_host.h"

namespace {

constexpr size_t kNameField = 24;
constexpr int kMsgForbiddenWord = 3028;

void ReturnPendingItems() {
  SessionRecords().ReturnPendingItems();
  SessionRecords().ClearPendingItems();
}

// Read and delete: the box, then the mail id.
std::vector<uint8_t> MailIdPacket(uint16_t id, intptr_t mailId, intptr_t box) {
  return PacketWriter(id)
      .U8(static_cast<uint32_t>(box))
      .U64(static_cast<uint64_t>(static_cast<int64_t>(mailId)))
      .Finish();
}

using C = CMailRequests;
constexpr RequestRoute<C> kRoutes[] = {
    {kReqMailSend, &C::OnSend},
    {kReqMailRead, &C::OnRead},
    {kReqMailDelete, &C::OnDelete},
    {kReqMailAttachItem, &C::OnAttachItem},
    {kReqMailDetachItem, &C::OnDetachItem},
    {kReqMailCancel, &C::OnCancel},
};

}  // namespace

CMailRequests::CMailRequests(CGameMode& mode)
    : CMailRequests([&mode](const std::vector<uint8_t>& packet) { mode.SendPacket(packet.data(), packet.size()); }) {}

std::span<const RequestRoute<C>> CMailRequests::Routes() { return kRoutes; }

int CMailRequests::OnRead(const RequestArgs& r) {
  m_send(MailIdPacket(0x09EA, r.a1, r.a2));
  return 0;
}

int CMailRequests::OnDelete(const RequestArgs& r) {
  m_send(MailIdPacket(0x09F5, r.a1, r.a2));
  return 0;
}

int CMailRequests::OnAttachItem(const RequestArgs& r) {
  m_send(PacketWriter(0x0A04).U16(static_cast<uint32_t>(r.a1)).U16(static_cast<uint32_t>(r.a2)).Finish());
  return 0;
}

int CMailRequests::OnDetachItem(const RequestArgs& r) {
  m_send(PacketWriter(0x0A06).U16(static_cast<uint32_t>(r.a1)).U16(static_cast<uint32_t>(r.a2)).Finish());
  return 0;
}

int CMailRequests::OnCancel(const RequestArgs&) {
  m_send(PacketWriter(0x0A03).Finish());
  ReturnPendingItems();
  return 0;
}

int CMailRequests::OnSend(const RequestArgs& r) {
  const auto* mail = reinterpret_cast<const MailSendRecord*>(r.a1);
  if (!mail) return 0;
  if (g_forbiddenWordFilter.HasForbiddenWord(mail->title) || g_forbiddenWordFilter.HasForbiddenWord(mail->text)) {
    ShowWindowsMessageBox(GetMsgStr(kMsgForbiddenWord), kMessageBoxCaption, false, 280, 120);
    return 0;
  }
  ReturnPendingItems();
  const std::string sender = std::string(SessionStatus().GetCharacterName());
  PacketWriter p = PacketWriter::Variable(0x0A6E);
  p.Fixed(mail->receiverName, kNameField).Fixed(sender, kNameField);
  p.U64(static_cast<uint64_t>(static_cast<int64_t>(mail->zizu)));
  p.U16(static_cast<uint32_t>(mail->title.size() + 1)).U16(static_cast<uint32_t>(mail->text.size() + 1));
  p.I32(mail->receiverId);
  p.Text(mail->title).U8(0).Text(mail->text).U8(0);
  m_send(p.Finish());
  DeleteWnd(kWndMailCompose);
  return 0;
}
