#include "ui/chat_line.h"

#include "ui/ui_msgs.h"
#include "ui/window_mgr.h"

void ShowChatLine(const std::string& text, uint32_t colour, int kind, const char* extra) {
  WindowMgr().SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(text.c_str()), static_cast<intptr_t>(colour), kind,
                      reinterpret_cast<intptr_t>(extra));
}

void RaiseChatWindow() { WindowMgr().SendMsg(kMgrMsgRaiseChat); }
