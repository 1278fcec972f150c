#include "windows/chat/chat_logs.h"

#include <cstdio>

#include "app/chat_colour.h"
#include "app/globals.h"
#include "platform/host_file.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/list_box.h"
#include "ui/markup.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/window_mgr.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/chat/sub_chat_wnds.h"

namespace {

constexpr size_t kMaxNamePartBytes = 100;
constexpr int kMaxCounter = 9999;

std::string LogText(const UIListBox& box, LogLines lines) {
  std::string text;
  std::string line;
  for (const std::string& item : box.m_items) {
    if (lines == LogLines::WithoutColourCodes) {
      StripColorCodes(line, item);
    } else {
      line = item;
    }
    text += line;
    text += "\r\n";  // the line ends of text-mode files, as the logs were always read
  }
  return text;
}

}  // namespace

std::string ChatLogNamePart(std::string_view tabName) {
  std::string name = StripColorCodes(tabName);
  MakeValidFileName(name);
  // A run of dots becomes one '_', so no part of the name reads as a folder
  // above.
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '.' && i + 1 < name.size() && name[i + 1] == '.') {
      while (i + 1 < name.size() && name[i + 1] == '.') ++i;
      out += '_';
    } else {
      out += name[i];
    }
  }
  return CutTextToBytes(out, kMaxNamePartBytes);
}

std::string ProgramSubFolder(std::string_view name) {
  // Without a recorded program folder the working folder holds the logs
  // (never the root of the disk).
  const std::string base = g_programFolder.substr(0, kProgramFolderMaxLen);
  return base.empty() ? std::string(name) : base + "\\" + std::string(name);
}

std::string ChatLogFolder() { return ProgramSubFolder("Chat"); }

std::string WriteChatLog(const std::string& folder, std::string_view tabName, const UIListBox& box) {
  return WriteNumberedLog(folder + "\\Chat_" + ChatLogNamePart(tabName), "_", box, LogLines::WithoutColourCodes);
}

std::string WriteWhisperLog(const std::string& folder, std::string_view partnerName, const UIListBox& box) {
  std::string name(partnerName);
  MakeValidFileName(name);
  return WriteNumberedLog(folder + "\\" + name, "", box, LogLines::AsTheyStand);
}

std::string WriteNumberedLog(const std::string& stem, std::string_view counterSeparator, const UIListBox& box,
                             LogLines lines) {
  const std::string text = LogText(box, lines);
  for (int counter = 0; counter <= kMaxCounter; ++counter) {
    std::string path = stem;
    if (counter > 0) {
      char number[16];
      std::snprintf(number, sizeof number, "%03d", counter);
      path += std::string(counterSeparator) + number;
    }
    path += ".txt";
    switch (plat::WriteNewFile(path, text)) {
      case plat::NewFile::kWritten:
        return path;
      case plat::NewFile::kTaken:
        break;
      case plat::NewFile::kFailed:
        return {};
    }
  }
  return {};
}

bool UINewChatWnd::SaveChatLog(const std::string& folder, const std::string& tabName, const UIChatHisBox& box) {
  const std::string path = WriteChatLog(folder, tabName, box);
  if (path.empty()) return false;
  SendWndMgrMsg(kMgrMsgRaiseChat);
  const std::string line = path + " is Saved.";
  SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(line.c_str()), kChatGreen, 0, 0);
  return true;
}

void UINewChatWnd::SaveChatLogs() {
  const std::string folder = ChatLogFolder();
  bool failed = !plat::IsDirectory(folder) && !plat::CreateDirectory(folder);
  if (!failed) {
    size_t index = 0;
    for (const auto& [key, tab] : GetChatTabs().attached) {
      if (index >= m_boxes.size()) break;
      const UIChatHisBox* box = m_boxes[index++];
      if (!tab.name.empty() && !SaveChatLog(folder, tab.name, *box)) failed = true;
    }
    // Copied: a printed line may reach these windows, never close them.
    const auto windows = WindowMgr().GetSubChatWnds();
    for (const auto& [windowIndex, window] : windows) {
      const auto* sub = dynamic_cast<const UISubChatHisWnd*>(window);
      if (sub && !SaveChatLog(folder, sub->GetTabName(), *sub->m_box)) failed = true;
    }
  }
  // Once per save, however many tabs failed; the lines stay in the boxes.
  if (failed)
    plat::WriteLog(plat::LogLevel::kWarning, "chat", "chat logs: could not write every tab to %s", folder.c_str());
}
