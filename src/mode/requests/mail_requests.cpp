#include "mode/requests/mail_requests.h"

#include <string>

#include "mode/game_mode.h"
#include "net/packet_writer.h"
#include "session/session.h"
#include "ui/forbidden_word_filter.h"
#include "ui/msg_str.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"
#include "windows/mail/mail_wnds.h"
#include "windows/windows_host.h"

namespace {

constexpr size_t kNameField = 24;
constexpr int kMsgForbiddenWord = 3028;

void ReturnPendingItems() {
  if (!g_session) return;
  g_session->ReturnPendingItems();
  g_session->ClearPendingItems();
}

// Read and delete: the box, then the mail id.
std::vector<uint8_t> MailIdPacket(uint16_t id, intptr_t mailId, intptr_t box) {
  return PacketWriter(id).U8(static_cast<uint32_t>(box)).U64(static_cast<uint64_t>(static_cast<int64_t>(mailId))).Finish();
}

}  // namespace

const std::vector<int>& CMailRequests::Codes() {
  static const std::vector<int> codes = {kReqMailSend,   kReqMailRead,   kReqMailAttachItem,
                                         kReqMailDelete, kReqMailCancel, kReqMailDetachItem};
  return codes;
}

int CMailRequests::Handle(int code, intptr_t a1, intptr_t a2, intptr_t, intptr_t) {
  switch (code) {
    case kReqMailSend: SendMail(a1); break;
    case kReqMailRead: m_send(MailIdPacket(0x09EA, a1, a2)); break;
    case kReqMailDelete: m_send(MailIdPacket(0x09F5, a1, a2)); break;
    case kReqMailAttachItem:
      m_send(PacketWriter(0x0A04).U16(static_cast<uint32_t>(a1)).U16(static_cast<uint32_t>(a2)).Finish());
      break;
    case kReqMailDetachItem:
      m_send(PacketWriter(0x0A06).U16(static_cast<uint32_t>(a1)).U16(static_cast<uint32_t>(a2)).Finish());
      break;
    case kReqMailCancel:
      m_send(PacketWriter(0x0A03).Finish());
      ReturnPendingItems();
      break;
    default: break;
  }
  return 0;
}

void CMailRequests::SendMail(intptr_t record) {
  const auto* mail = reinterpret_cast<const MailSendRecord*>(record);
  if (!mail) return;
  if (g_forbiddenWordFilter.HasForbiddenWord(mail->title) || g_forbiddenWordFilter.HasForbiddenWord(mail->text)) {
    ShowWindowsMessageBox(GetMsgStr(kMsgForbiddenWord), kMessageBoxCaption, false, 280, 120);
    return;
  }
  ReturnPendingItems();
  const std::string sender = g_session ? std::string(g_session->m_charName) : std::string();
  PacketWriter p = PacketWriter::Variable(0x0A6E);
  p.Fixed(mail->receiverName, kNameField).Fixed(sender, kNameField);
  p.U64(static_cast<uint64_t>(static_cast<int64_t>(mail->zizu)));
  p.U16(static_cast<uint32_t>(mail->title.size() + 1)).U16(static_cast<uint32_t>(mail->text.size() + 1));
  p.I32(mail->receiverId);
  p.Text(mail->title).U8(0).Text(mail->text).U8(0);
  m_send(p.Finish());
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) mgr->DeleteWindow(kWndMailCompose);
}

int CGameMode::OnMailRequest(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  CMailRequests requests(*this, [this](const std::vector<uint8_t>& packet) { SendPacket(packet.data(), packet.size()); });
  return requests.Handle(code, a1, a2, a3, a4);
}
