#include "mode/packets/notice_lines.h"

#include "platform/byte_reader.h"
#include "platform/codepage.h"
#include "session/item_data.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"

void NoticeLine(const std::string& text, uint32_t colour, int kind, unsigned how) {
  if (how & kNoticeRaise) RaiseChatWindow();
  ShowChatLine(text, colour, kind);
  if (how & kNoticeTwice)
    SendWndMgrMsg(kMgrMsgBroadcastLine, reinterpret_cast<intptr_t>(text.c_str()), colour, kind, 0);
}

void NoticeMsg(int msgId, uint32_t colour, int kind, unsigned how) {
  if (msgId < 0 || msgId >= kMsgStringCount) return;
  NoticeLine(GetMsgStr(msgId), colour, kind, how);
}

std::string NoticeFormat(int msgId, std::initializer_list<std::string> values) {
  if (msgId < 0 || msgId >= kMsgStringCount) return {};
  return FormatTableText(GetMsgStr(msgId), values);
}

std::string NoticeText(const uint8_t* field, size_t width) {
  return CutTextToBytes(plat::FixedTextView(field, width), kNoticeTextMax);
}

std::string NoticeItemName(int itemId) {
  CItemData item;
  item.SetItemId(itemId);
  item.m_identified = 1;
  return item.GetItemName();
}

std::string NoticeLocal(std::string_view utf8) { return plat::FromUtf8(utf8, plat::GetServiceCodePage()); }
