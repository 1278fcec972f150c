#include "mode/packets/mail_packets.h"

#include <algorithm>
#include <span>
#include <string>

#include "mode/packets/item_records.h"
#include "mode/packets/packet_util.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/item_data.h"
#include "session/session_records.h"
#include "ui/chat_line.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/mail/mail_wnds.h"
#include "windows/mail_data_mgr.h"
#include "world/game_mode_state.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;

int64_t LoadLeI64(const uint8_t* p) { return static_cast<int64_t>(plat::LoadLeU64(p)); }

constexpr size_t kNameBytes = 24;
constexpr size_t kListHeader = 7;      // id, length, box, count, received flag
constexpr size_t kListEntryHead = 44;  // an entry without its title
constexpr size_t kNewEntryHead = 41;
constexpr size_t kReadHeader = 24;

// A mail result is a plain line: it does not open a chat window the player
// has hidden.
void ResultLine(int msgId) { ShowChatLine(GetMsgStr(msgId), kChatLightYellow); }

template <class T>
T* Open(int id) {
  return dynamic_cast<T*>(GetWnd(id));
}

// The header of a mail in a list entry; the title length is checked by the
// caller against the bytes held.
CMailInfo MailHeader(const uint8_t* flags, const uint8_t* sender, int32_t remaining, std::string title) {
  CMailInfo mail;
  mail.opened = flags[0] != 0;
  mail.attachFlags = flags[1];
  mail.sender.assign(reinterpret_cast<const char*>(sender), kNameBytes);
  mail.expiryTime = static_cast<int32_t>(static_cast<int64_t>(plat::GetTimeSeconds()) + remaining);
  mail.title = std::move(title);
  return mail;
}

// The title of length n at p when it lies within end; false otherwise.
bool ReadTitle(const uint8_t* p, const uint8_t* end, int n, std::string* out) {
  if (n < 0 || n > end - p) return false;
  out->assign(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
  return true;
}

// The item of an attached item record (49 bytes).
CItemData MailItem(const uint8_t* p) {
  CItemData item;
  item.m_count = LoadLeU16(p);
  item.SetItemId(LoadLeU16(p + 2));
  item.m_identified = p[4];
  item.m_damaged = p[5];
  item.m_refine = p[6];
  for (int i = 0; i < kItemCardSlots; ++i) item.m_cards[i] = LoadLeU16(p + 7 + 2 * i);
  item.m_location = LoadLeI32(p + 15);
  item.m_type = p[19];
  item.m_listWord = LoadLeU16(p + 20);  // the view number
  item.m_wearState = LoadLeI16(p + 22);
  ReadItemOptions(p + 24, &item);
  return item;
}

}  // namespace

std::span<const PacketRoute<CMailPackets>> CMailPackets::Routes() {
  using C = CMailPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x09F0, &C::OnListNext},         {0x0A7D, &C::OnListFirst},
                                               {0x0AC2, &C::OnNewMails},         {0x09EB, &C::OnReadAnswer},
                                               {0x09ED, &C::OnMailResultNotice}, {0x09F6, &C::OnDeleted},
                                               {0x09F2, &C::OnZizuTaken},        {0x09F4, &C::OnItemsTaken},
                                               {0x0A12, &C::OnComposeAllowed},   {0x0A51, &C::OnReceiverInfo}};
  return kRoutes;
}

void CMailPackets::ReadList(const uint8_t* packet, size_t length, bool firstPage) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, kListHeader);
  CMailDataMgr* data = MailData();
  if (body.empty() || !data) return;
  const uint8_t box = packet[4];
  const int count = packet[5];
  data->m_currentBox = box;
  data->m_listReceived = packet[6] != 0;
  if (firstPage) {
    if (CMailDataMgr::Box* held = data->GetBox(box)) held->clear();
  }
  // Entries are read while they lie wholly in the packet; a count that
  // promises more than came ends the list at the last whole entry.
  const uint8_t* p = body.data() + kListHeader;
  const uint8_t* end = body.data() + body.size();
  for (int i = 0; i < count; ++i) {
    if (end - p < static_cast<ptrdiff_t>(kListEntryHead)) break;
    std::string title;
    if (!ReadTitle(p + kListEntryHead, end, LoadLeI16(p + 42), &title)) break;
    data->Insert(box, LoadLeI64(p), MailHeader(p + 8, p + 10, LoadLeI32(p + 38), std::move(title)));
    p += kListEntryHead + static_cast<size_t>(LoadLeI16(p + 42));
  }
  if (auto* inbox = Open<UITqdexInboxWnd>(kWndMailInbox)) {
    if (firstPage) {
      inbox->ResetPage();
      inbox->EnableButtons(0);
    } else {
      inbox->EnableButtons(0);
      inbox->NextPage();
    }
  }
}

void CMailPackets::OnListNext(const uint8_t* packet, size_t length) { ReadList(packet, length, false); }
void CMailPackets::OnListFirst(const uint8_t* packet, size_t length) { ReadList(packet, length, true); }

void CMailPackets::OnNewMails(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, 5);
  CMailDataMgr* data = MailData();
  if (body.empty() || !data) return;
  const uint8_t* p = body.data() + 5;
  const uint8_t* end = body.data() + body.size();
  while (end - p >= static_cast<ptrdiff_t>(kNewEntryHead)) {
    std::string title;
    if (!ReadTitle(p + kNewEntryHead, end, LoadLeI16(p + 39), &title)) break;
    data->Insert(p[0], LoadLeI64(p + 1), MailHeader(p + 9, p + 11, LoadLeI32(p + 35), std::move(title)));
    p += kNewEntryHead + static_cast<size_t>(LoadLeI16(p + 39));
  }
  if (packet[4] == 1) {
    data->m_listReceived = true;
    if (UIWindow* inbox = GetWnd(kWndMailInbox)) inbox->SendMsg(nullptr, kMailMsgRefresh);
  }
}

void CMailPackets::OnReadAnswer(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, kReadHeader);
  CMailDataMgr* data = MailData();
  if (body.empty() || !data) return;
  const uint8_t box = packet[4];
  const int64_t id = LoadLeI64(packet + 5);
  const int textLength = LoadLeI16(packet + 13);
  const uint8_t itemCount = packet[23];
  // The text and the item records must both lie within the packet; a text
  // longer than the packet or more items than came drop the answer.
  if (textLength < 0 || body.size() < kReadHeader + static_cast<size_t>(textLength) + itemCount * kMailItemRecordSize)
    return;
  data->m_currentMailId = id;
  data->m_currentBox = box;
  SessionRecords().ClearPendingItems();
  CMailInfo* mail = data->Find(box, id);
  if (!mail) return;
  const uint8_t* text = packet + kReadHeader;
  mail->text.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(textLength));
  if (const size_t zero = mail->text.find('\0'); zero != std::string::npos) mail->text.resize(zero);
  mail->zizu = LoadLeI64(packet + 15);
  // A record has room for five items; more are not expected and are left out.
  mail->itemCount = static_cast<uint8_t>(std::min<int>(itemCount, kMailItemSlots));
  mail->opened = true;
  const uint8_t* items = text + textLength;
  for (int i = 0; i < mail->itemCount; ++i) {
    const uint8_t* record = items + i * kMailItemRecordSize;
    std::copy(record, record + kMailItemRecordSize, mail->items[static_cast<size_t>(i)].begin());
    SessionRecords().AddPendingItem(MailItem(record));
  }
  if (GetWnd(kWndMailRead)) {
    DeleteWnd(kWndMailRead);
  } else if (UIWindow* read = MakeWnd(kWndMailRead)) {
    read->SendMsg(nullptr, kMailMsgRefresh);
  }
}

void CMailPackets::OnMailResultNotice(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  const uint8_t result = packet[2];
  if (result == 0) {
    ResultLine(2587);
  } else if (result <= 4) {
    m_game.SendRequest(kReqMailCancel, 0, 0, 0, 0);
    static constexpr int kTexts[] = {2597, 2603, 2598, 2599};
    ResultLine(kTexts[result - 1]);
  }
  if (UIWindow* inbox = GetWnd(kWndMailInbox)) inbox->SendMsg(nullptr, kMailMsgChanged);
}

void CMailPackets::OnDeleted(const uint8_t* packet, size_t length) {
  CMailDataMgr* data = MailData();
  if (length < 11 || !data) return;
  const uint8_t box = packet[2];
  const int64_t id = LoadLeI64(packet + 3);
  if (box == kMailBoxDefault) {
    data->GetBox(box)->erase(id);
  } else if (CMailInfo* mail = data->Find(box, id)) {
    mail->deleted = true;
  }
  if (UIWindow* inbox = GetWnd(kWndMailInbox)) inbox->Invalidate();
}

void CMailPackets::OnTaken(const uint8_t* packet, size_t length, bool items) {
  if (length < 12) return;
  const int64_t id = LoadLeI64(packet + 2);
  const uint8_t box = packet[10];
  const uint8_t result = packet[11];
  auto* read = Open<UITqdexContentsWnd>(kWndMailRead);
  if (read) {
    if (items) {
      read->SetItemButtonDisabled(false);
    } else {
      read->SetZizuButtonDisabled(false);
    }
  }
  if (result == 1 || result == 2) {
    ResultLine(items ? 2588 + result : 2591 + result);
    return;
  }
  if (result != 0) return;
  ResultLine(items ? 2588 : 2591);
  if (items) SessionRecords().ClearPendingItems();
  if (CMailDataMgr* data = MailData()) {
    if (CMailInfo* mail = data->Find(box, id))
      mail->attachFlags = static_cast<uint8_t>(mail->attachFlags - (items ? kMailHasItems : kMailHasZizu));
  }
  if (!items) {
    if (read) read->OnZizuReceived();
    return;
  }
  if (read) {
    read->SendMsg(nullptr, kMailMsgRefresh);
    read->OnItemsReceived();
  }
  if (UIWindow* inbox = GetWnd(kWndMailInbox)) inbox->SendMsg(nullptr, kMailMsgChanged);
}

void CMailPackets::OnZizuTaken(const uint8_t* packet, size_t length) { OnTaken(packet, length, false); }
void CMailPackets::OnItemsTaken(const uint8_t* packet, size_t length) { OnTaken(packet, length, true); }

void CMailPackets::OnComposeAllowed(const uint8_t* packet, size_t length) {
  if (length < 27) return;
  if (packet[26] != 1) {
    ResultLine(2604);
    return;
  }
  if (GetWnd(kWndMailCompose)) return;
  SessionRecords().ReturnPendingItems();
  SessionRecords().ClearPendingItems();
  if (auto* compose = dynamic_cast<UITqdexComposeWnd*>(MakeWnd(kWndMailCompose)))
    compose->SetReceiverName(std::string(plat::FixedTextView(packet + 2, kNameBytes)));
}

void CMailPackets::OnReceiverInfo(const uint8_t* packet, size_t length) {
  if (length < 34) return;
  const int32_t charId = LoadLeI32(packet + 2);
  if (charId == 0) {
    ResultLine(2615);
    return;
  }
  if (auto* compose = Open<UITqdexComposeWnd>(kWndMailCompose))
    compose->SetReceiverInfo(charId, LoadLeU16(packet + 6), LoadLeU16(packet + 8),
                             std::string(plat::FixedTextView(packet + 10, kNameBytes)));
}
