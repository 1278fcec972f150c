#include "mode/packets/packet_body.h"

#include "ui/ui_ids.h"
#include "ui/window_mgr.h"

void PacketChatLine(const std::string& text, uint32_t colour, int kind) {
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance())
    mgr->SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, kind, 0);
}
