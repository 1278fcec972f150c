#include "mode/packets/packet_util.h"

#include "platform/byte_reader.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"

int ListRecordCount(const uint8_t* packet, size_t length, size_t header, size_t recordSize) {
  if (!packet || length < 4 || recordSize == 0) return -1;
  const size_t declared = plat::LoadLeU16(packet + 2);
  if (declared < header || declared > length) return -1;
  return static_cast<int>((declared - header) / recordSize);
}

void PacketChatLine(const std::string& text, uint32_t colour, int kind) {
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance())
    mgr->SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, kind, 0);
}

void RaiseChatWindow() {
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) mgr->SendMsg(kMgrMsgRaiseChat);
}
